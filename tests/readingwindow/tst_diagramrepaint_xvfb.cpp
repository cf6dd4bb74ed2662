#include "ReadingWindowFixture.h"
#include "RequiredTool.h"
#include "TreeDiagram.h"
#include "frmDisplay.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

// The diagram as the X server shows it while what it shows changes: the
// reading's marks from one window to the next in the same program, the hint
// that goes at the first pass over a sphere label and is back in a fresh
// window, the keyboard's ring that follows the keys and goes with the focus.
// Run at several scales. Every place below is in twips of the diagram
// (Frame2), converted here; none is taken from the program.

namespace {

// 1440 twips to the inch, 96 pixels to the inch.
constexpr double kTwipsPerScreenPixel = 15.0;

const QColor kMark(236, 28, 210);
const QColor kGrey(64, 64, 64);
const QColor kDarkBlue(0, 0, 64);

struct Box {
    int left;
    int top;
    int width;
    int height;
};

QRectF pixels(const Box& box)
{
    return QRectF(box.left / kTwipsPerScreenPixel, box.top / kTwipsPerScreenPixel, box.width / kTwipsPerScreenPixel,
        box.height / kTwipsPerScreenPixel);
}

// Circles by circle index, each 735 x 615.
Box circle(int index)
{
    constexpr QPoint topLeft[] = { { 1560, 120 }, { 2760, 1080 }, { 360, 1080 }, { 2760, 2520 }, { 360, 2520 },
        { 1560, 3600 }, { 2760, 4560 }, { 360, 4560 }, { 1560, 5520 }, { 1560, 6600 }, { 1560, 1560 } };
    return { topLeft[index].x(), topLeft[index].y(), 735, 615 };
}
constexpr int kCircleCount = 11;

// The palm of the hint's white hand, and the caption under it.
constexpr Box kHintPalm { 420, 5460, 150, 90 };
constexpr Box kHintCaption { 0, 5640, 1215, 375 };
// Keter's label, where the pointer passes.
constexpr Box kKeterLabel { 1560, 120, 735, 615 };

// A point of a circle (or round it) at `degrees` clockwise from the right,
// `offset` pixels outside its edge.
QPointF onEllipse(const Box& box, double degrees, double offset)
{
    const QRectF r = pixels(box);
    const double angle = qDegreesToRadians(degrees);
    return r.center()
        + QPointF((r.width() / 2 + offset) * std::cos(angle), (r.height() / 2 + offset) * std::sin(angle));
}

bool yellowish(const QColor& colour) { return colour.red() >= 200 && colour.green() >= 200 && colour.blue() <= 80; }
bool whitish(const QColor& colour) { return colour.red() >= 200 && colour.green() >= 200 && colour.blue() >= 200; }

// The reading window shown on its own, its diagram as the screen shows it.
class ShownReading {
public:
    ShownReading(int day, const char* month)
        : m_window(readingWindowFor(day, month))
    {
        // At scale 2 the window is taller than the screen; the diagram fits.
        m_window->move(0, 0);
        m_window->show();
    }

    frmDisplay& window() { return *m_window; }
    TreeDiagram& diagram() { return *m_window->findChild<TreeDiagram*>(); }

    // The screen's pixels of the diagram, in device pixels.
    QImage shot()
    {
        const QPoint origin = diagram().mapTo(m_window.get(), QPoint(0, 0));
        const QImage whole = m_window->windowHandle()->screen()->grabWindow(m_window->winId()).toImage();
        const qreal ratio = m_window->devicePixelRatio();
        return whole.copy(QRectF(QPointF(origin) * ratio, QSizeF(diagram().size()) * ratio).toAlignedRect());
    }

    // The colour of the device pixel in the middle of a logical point.
    static QColor colourAt(const QImage& shot, const QPointF& logical, qreal ratio)
    {
        return shot.pixelColor(int(std::floor(logical.x() * ratio)), int(std::floor(logical.y() * ratio)));
    }

    QColor colourAt(const QImage& shot, const QPointF& logical)
    {
        return colourAt(shot, logical, m_window->devicePixelRatio());
    }

    int countIn(const QImage& shot, const Box& box, bool (*kind)(const QColor&))
    {
        const QRectF area = pixels(box);
        int count = 0;
        for (double y = area.top() + 0.5; y < area.bottom(); y += 1) {
            for (double x = area.left() + 0.5; x < area.right(); x += 1)
                count += kind(colourAt(shot, QPointF(x, y))) ? 1 : 0;
        }
        return count;
    }

    // How many points round the lower half of a circle, three pixels out
    // (where the ring runs), have the ring's yellow within a pixel.
    int ringPoints(const QImage& shot, int index)
    {
        int count = 0;
        for (double degrees = 30; degrees <= 150; degrees += 10) {
            const QPointF point = onEllipse(circle(index), degrees, 3.0);
            bool yellow = false;
            for (const double dy : { -1.0, 0.0, 1.0 }) {
                for (const double dx : { -1.0, 0.0, 1.0 })
                    yellow = yellow || yellowish(colourAt(shot, point + QPointF(dx, dy)));
            }
            count += yellow ? 1 : 0;
        }
        return count;
    }

    // Whether the screen shows the hint: the white palm, the yellow caption.
    bool hintShown()
    {
        const QImage image = shot();
        return countIn(image, kHintPalm, whitish) > 0 && countIn(image, kHintCaption, yellowish) > 20;
    }

    bool hintGone()
    {
        const QImage image = shot();
        return countIn(image, kHintPalm, whitish) == 0 && countIn(image, kHintCaption, yellowish) == 0;
    }

private:
    std::unique_ptr<frmDisplay> m_window;
};

} // namespace

class tst_DiagramRepaintXvfb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void eachWindowShowsItsOwnMarks();
    void hintGoesAtFirstPassAndIsBackInFreshWindow();
    void ringFollowsKeyboardAndGoesWithFocus_data();
    void ringFollowsKeyboardAndGoesWithFocus();
};

void tst_DiagramRepaintXvfb::initTestCase()
{
    if (qEnvironmentVariableIsSet("ORVALITH_NO_XVFB") || QGuiApplication::platformName() != QLatin1String("xcb"))
        ORVALITH_SKIP_WITHOUT_TOOL("needs an X server (Xvfb)");
}

void tst_DiagramRepaintXvfb::init()
{
    // The pointer stays away from the diagram, whose hint hides on a pass.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(5, 5));
}

void tst_DiagramRepaintXvfb::eachWindowShowsItsOwnMarks()
{
    // Pisces marks Netzach (6) and Malkhuth (9), Aries Chokmah (1) and
    // Gevurah (5); each window, one after the other and back again, shows
    // its own, both with the hint and once it is gone.
    const struct {
        int day;
        const char* month;
        int one;
        int two;
    } readings[] = { { 5, "March", 6, 9 }, { 25, "March", 1, 5 }, { 5, "March", 6, 9 } };
    for (const bool pointed : { false, true }) {
        for (const auto& reading : readings) {
            ShownReading shown(reading.day, reading.month);
            QVERIFY(QTest::qWaitForWindowExposed(&shown.window()));
            if (pointed) {
                const QPointF label = pixels(kKeterLabel).center();
                QMouseEvent move(QEvent::MouseMove, label, shown.diagram().mapToGlobal(label), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(&shown.diagram(), &move);
                QTRY_VERIFY(shown.hintGone());
            } else {
                QTRY_VERIFY(shown.hintShown());
            }
            const QImage image = shown.shot();
            for (int index = 0; index < kCircleCount; ++index) {
                const QColor fill = index == reading.one || index == reading.two ? kMark : kGrey;
                const QPointF low = onEllipse(circle(index), 90, -3.0);
                QVERIFY2(shown.colourAt(image, low) == fill,
                    qPrintable(QStringLiteral("%1 %2: circle %3 is %4")
                                   .arg(reading.day)
                                   .arg(QLatin1String(reading.month))
                                   .arg(index)
                                   .arg(shown.colourAt(image, low).name())));
            }
        }
    }
}

void tst_DiagramRepaintXvfb::hintGoesAtFirstPassAndIsBackInFreshWindow()
{
    {
        ShownReading shown(5, "March");
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window()));
        QTRY_VERIFY(shown.hintShown());
        const QPointF label = pixels(kKeterLabel).center();
        QMouseEvent move(
            QEvent::MouseMove, label, shown.diagram().mapToGlobal(label), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&shown.diagram(), &move);
        QTRY_VERIFY(shown.hintGone());
        // Where the hand was, the diagram's ground shows.
        QCOMPARE(shown.colourAt(shown.shot(), pixels(kHintPalm).center()), kDarkBlue);
    }
    ShownReading fresh(5, "March");
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.window()));
    QTRY_VERIFY(fresh.hintShown());
}

void tst_DiagramRepaintXvfb::ringFollowsKeyboardAndGoesWithFocus_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("ringOn");

    QTest::newRow("Tab alone: Keter") << QList<int> {} << 0;
    QTest::newRow("End: Malkhuth") << QList<int> { Qt::Key_End } << 9;
    QTest::newRow("End, Home: Keter again") << QList<int> { Qt::Key_End, Qt::Key_Home } << 0;
    QTest::newRow("End, Up: Yesod") << QList<int> { Qt::Key_End, Qt::Key_Up } << 8;
}

void tst_DiagramRepaintXvfb::ringFollowsKeyboardAndGoesWithFocus()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, ringOn);

    ShownReading shown(5, "March");
    shown.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window()));
    // The focus the window brings shows no ring.
    shown.diagram().setFocus(Qt::ActiveWindowFocusReason);
    QTRY_VERIFY(shown.hintShown());
    for (int index = 0; index < kCircleCount; ++index)
        QCOMPARE(shown.ringPoints(shown.shot(), index), 0);

    shown.diagram().clearFocus();
    shown.diagram().setFocus(Qt::TabFocusReason);
    for (const int key : keys)
        QTest::keyClick(&shown.diagram(), Qt::Key(key));
    QTRY_VERIFY(shown.ringPoints(shown.shot(), ringOn) >= 10);
    const QImage ringed = shown.shot();
    for (int index = 0; index < kCircleCount; ++index) {
        if (index != ringOn)
            QVERIFY2(shown.ringPoints(ringed, index) == 0, qPrintable(QString::number(index)));
    }

    shown.diagram().clearFocus();
    QTRY_COMPARE(shown.ringPoints(shown.shot(), ringOn), 0);
}

QTEST_MAIN(tst_DiagramRepaintXvfb)
#include "tst_diagramrepaint_xvfb.moc"
