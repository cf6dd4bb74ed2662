// Every window of the program on the screen it opens on: never placed or
// sized past the screen's available area, and on a screen too small for its
// client area, that area scrolls so that every control is still reachable.
// Run on the default screen and again on small and scaled ones.
#include "AppContext.h"
#include "RecordingUiServices.h"
#include "WindowTestSupport.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <memory>

namespace {

// The client areas the windows are laid out for, in pixels at scale 1.
constexpr QSize kBirthDetailsClient { 496, 388 }; // 7440 x 5820 twips
constexpr QSize kReportClient { 512, 512 }; // 7680 x 7680 twips
constexpr QSize kAboutClient { 404, 342 }; // 6060 x 5130 twips
// Title bar and borders a window manager may add round a client area.
constexpr QSize kFrameRoom { 16, 64 };

bool fits(const QSize& client, int menuHeight, const QRect& available)
{
    return client.width() + kFrameRoom.width() <= available.width()
        && client.height() + menuHeight + kFrameRoom.height() <= available.height();
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class tst_WindowsFitTheScreen final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { WindowTest::deletePostedWindows(); }

    void birthDetailsWindow();
    void reportWindow();
    void aboutWindow();
    void frameRestoredFromMaximized();

private:
    // The window's frame lies inside the available area; when the client
    // area fits there with room for a frame, it shows whole and unscrolled;
    // otherwise it scrolls, and each of `controls` can be scrolled into sight.
    void checkFitsAndReaches(
        QWidget& window, const QSize& client, int menuHeight, const QString& firstFocus, const QStringList& controls)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Scrolling or not, the keyboard starts where it always does.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), firstFocus);
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(window.frameGeometry()),
            qPrintable(QStringLiteral("%1 lies at %2, past the available %3")
                           .arg(window.objectName(), describe(window.frameGeometry()), describe(available))));
        auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("clientScroll"));
        if (fits(client, menuHeight, available)) {
            QVERIFY2(!scroll, qPrintable(window.objectName() + QStringLiteral(" scrolls on a screen it fits")));
            QCOMPARE(window.size(), client + QSize(0, menuHeight));
            return;
        }
        QVERIFY2(scroll, qPrintable(window.objectName() + QStringLiteral(" is too big and does not scroll")));
        QCOMPARE(scroll->widget()->size(), client);
        for (const QString& name : controls) {
            auto* control = window.findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            scroll->ensureWidgetVisible(control, 0, 0);
            const QRect shown(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(scroll->viewport()->rect().contains(shown),
                qPrintable(QStringLiteral("%1 at %2 cannot be scrolled into %3")
                               .arg(name, describe(shown), describe(scroll->viewport()->rect()))));
        }
    }
};

void tst_WindowsFitTheScreen::birthDetailsWindow()
{
    RecordingUiServices services;
    AppContext context(services, [](UiServices&) {});
    frmMain& window = context.mainWindow();
    window.show();
    checkFitsAndReaches(window, kBirthDetailsClient, window.menuWidget()->sizeHint().height(),
        QStringLiteral("txtName"),
        { QStringLiteral("txtName"), QStringLiteral("cmdProceed"), QStringLiteral("cmdExit") });
}

void tst_WindowsFitTheScreen::reportWindow()
{
    RecordingUiServices services;
    const BirthDetails details { "ANNA MARIA", 5, "March", 1980 };
    const std::optional<Reading> reading = ComputeReading(details);
    QVERIFY(reading);
    frmSave window(services, *reading, details);
    window.show();
    checkFitsAndReaches(
        window, kReportClient, 0, QStringLiteral("RTB"), { QStringLiteral("cmdSave"), QStringLiteral("cmdPrint") });
}

void tst_WindowsFitTheScreen::aboutWindow()
{
    RecordingUiServices services;
    frmAbout window(services);
    window.show();
    checkFitsAndReaches(window, kAboutClient, 0, QStringLiteral("cmdOK"), { QStringLiteral("cmdOK") });
}

// A frame restored from maximized gets the available area as its client
// area; with the frame round it, it would reach past the edges. It comes
// back inside.
void tst_WindowsFitTheScreen::frameRestoredFromMaximized()
{
    RecordingUiServices services;
    AppContext context(services, [](UiServices&) {});
    frmMain& main = context.mainWindow();
    main.show();
    main.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("ANNA MARIA"));
    main.findChild<QPushButton*>(QStringLiteral("cmdProceed"))->click();
    frmMdi* frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(frame);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    const QRect available = frame->screen()->availableGeometry();
    QVERIFY(available.contains(frame->frameGeometry()));

    frame->showNormal();
    frame->setGeometry(available); // a client area as big as the screen, as a manager may restore it
    QTRY_VERIFY2(available.contains(frame->frameGeometry()),
        qPrintable(QStringLiteral("the frame lies at %1, past %2")
                       .arg(describe(frame->frameGeometry()), describe(available))));
}

QTEST_MAIN(tst_WindowsFitTheScreen)
#include "tst_windowsfitthescreen.moc"
