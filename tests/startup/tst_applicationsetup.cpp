#include "AppIcon.h"
#include "ApplicationSetup.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

// What the application is given before its first window: the desktop entry's
// name at once, and the window icon once the first window has been painted.
class tst_ApplicationSetup : public QObject {
    Q_OBJECT

private slots:
    void windowIconFollowsTheFirstPaint();
};

void tst_ApplicationSetup::windowIconFollowsTheFirstPaint()
{
    prepareApplication();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("orvalith"));

    QLabel window(QStringLiteral("Enter your name"));
    int paints = 0;
    bool iconBeforeFirstPaint = true;
    struct PaintCounter final : QObject {
        int& paints;
        bool& iconBefore;
        PaintCounter(int& count, bool& before)
            : paints(count)
            , iconBefore(before)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && paints++ == 0)
                iconBefore = !QApplication::windowIcon().isNull();
            return false;
        }
    } counter(paints, iconBeforeFirstPaint);
    window.installEventFilter(&counter);
    giveIconAfterFirstPaintOf(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The first picture does not wait for the icon; the icon follows it, on
    // the window that was painted too.
    QTRY_VERIFY(paints > 0);
    QVERIFY(!iconBeforeFirstPaint);
    QTRY_VERIFY(!window.windowIcon().isNull());
    const QImage expected = programIcon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(window.windowIcon().pixmap(QSize(32, 32)).toImage(), expected);
    QCOMPARE(QApplication::windowIcon().pixmap(QSize(32, 32)).toImage(), expected);
}

QTEST_MAIN(tst_ApplicationSetup)
#include "tst_applicationsetup.moc"
