#include "ReadingWindowFixture.h"
#include "RequiredTool.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QtTest/QtTest>

// A Pisces reading shown in a real window on an X server: the screenshot must
// carry the marks where the diagram draws them.

namespace {

const QColor kMark(236, 28, 210);
const QColor kGrey(64, 64, 64);

// The sphere labels' text lies over the circles' centres; the colour of a
// circle is read in a 9 x 9 square around the centre, where the pixels
// between the letters are the circle's own, and at a point low in the circle
// below the text.
int countInSquare(const QImage& image, QPoint centre, int radius, const QColor& colour)
{
    int count = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

class tst_ReadingWindowXvfb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void piscesReadingOnScreen();
};

void tst_ReadingWindowXvfb::initTestCase()
{
    if (qEnvironmentVariableIsSet("ORVALITH_NO_XVFB"))
        ORVALITH_SKIP_WITHOUT_TOOL("needs an X server (Xvfb)");
}

void tst_ReadingWindowXvfb::piscesReadingOnScreen()
{
    const std::unique_ptr<frmDisplay> shown = readingWindowFor(5, "March");
    frmDisplay& window = *shown;
    window.move(40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    QScreen* screen = window.windowHandle()->screen();
    QTRY_VERIFY(!screen->grabWindow(window.winId()).isNull());
    const QImage shot = screen->grabWindow(window.winId()).toImage();
    QCOMPARE(shot.size(), window.size() * window.devicePixelRatio());
    QCOMPARE(window.devicePixelRatio(), 1.0);

    const TreeDiagram* diagram = TreeDiagramProbe::diagramIn(window);
    const auto onScreen = [&](const QPointF& inDiagram) { return diagram->mapTo(&window, inDiagram.toPoint()); };
    const auto circle
        = [&](int index) { return TreeDiagramProbe::item(*diagram, TreeDiagramProbe::circleName(index))->box; };
    const auto lowInCircle
        = [&](const QRectF& box) { return onScreen(QPointF(box.center().x(), box.top() + 0.82 * box.height())); };

    for (const int marked : { 6, 9 }) { // Netzach, Malkhuth
        const QRectF box = circle(marked);
        QCOMPARE(shot.pixelColor(lowInCircle(box)), kMark);
        QVERIFY2(countInSquare(shot, onScreen(box.center()), 4, kMark) >= 20, qPrintable(QString::number(marked)));
        QCOMPARE(countInSquare(shot, onScreen(box.center()), 4, kGrey), 0);
    }

    // A point on ln710 half-way between Netzach and Malkhuth.
    const QRectF line = TreeDiagramProbe::item(*diagram, QStringLiteral("ln710"))->box;
    QCOMPARE(shot.pixelColor(onScreen(line.center())), kMark);

    const QRectF keter = circle(0);
    QCOMPARE(shot.pixelColor(lowInCircle(keter)), kGrey);
    QVERIFY(countInSquare(shot, onScreen(keter.center()), 4, kGrey) >= 20);
    QCOMPARE(countInSquare(shot, onScreen(keter.center()), 4, kMark), 0);
}

QTEST_MAIN(tst_ReadingWindowXvfb)
#include "tst_readingwindow_xvfb.moc"
