#include "ReadingWindowFixture.h"
#include "RequiredTool.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <optional>

// One reading per sun sign, shown in a real window on an X server: the
// screenshot of the diagram (Frame2) must carry the two marked circles, the
// marked path line and the one visible sign label where the diagram's twips
// put them, and nothing of the other eleven signs. Every position below is in
// twips, converted to pixels here; none is taken from the program.

namespace {

// 1440 twips to the inch, 96 pixels to the inch.
constexpr double kTwipsPerScreenPixel = 15.0;

double pixels(int twips) { return twips / kTwipsPerScreenPixel; }

struct Box {
    int left;
    int top;
    int width;
    int height;

    QRectF inPixels() const { return QRectF(pixels(left), pixels(top), pixels(width), pixels(height)); }
};

struct Segment {
    int x1;
    int y1;
    int x2;
    int y2;

    QPointF p1() const { return QPointF(pixels(x1), pixels(y1)); }
    QPointF p2() const { return QPointF(pixels(x2), pixels(y2)); }
};

const QColor kMark(236, 28, 210);
const QColor kGrey(64, 64, 64);
const QColor kLeaderGreen(139, 193, 119);

// The diagram, in twips relative to Frame2.

// Circles by circle index (tree position - 1, Daat 10), each 735 x 615.
constexpr QPoint kCircleTopLeft[] = { { 1560, 120 }, { 2760, 1080 }, { 360, 1080 }, { 2760, 2520 }, { 360, 2520 },
    { 1560, 3600 }, { 2760, 4560 }, { 360, 4560 }, { 1560, 5520 }, { 1560, 6600 }, { 1560, 1560 } };
constexpr int kCircleCount = 11;

Box circleBox(int index) { return { kCircleTopLeft[index].x(), kCircleTopLeft[index].y(), 735, 615 }; }

constexpr Box kSphereLabelBoxes[] = { { 1560, 120, 735, 615 }, { 2640, 1080, 975, 615 }, { 360, 1080, 735, 615 },
    { 2760, 2520, 735, 615 }, { 240, 2520, 855, 615 }, { 1440, 3600, 975, 615 }, { 2640, 4560, 975, 615 },
    { 360, 4560, 735, 615 }, { 1560, 5520, 735, 615 }, { 1440, 6600, 945, 615 }, { 1560, 1560, 735, 615 } };

struct NamedSegment {
    const char* name;
    Segment segment;
};

constexpr NamedSegment kPathLines[] = {
    { "ln12", { 2160, 600, 3000, 1080 } },
    { "ln13", { 1800, 480, 720, 1200 } },
    { "ln16", { 1920, 720, 1920, 3600 } },
    { "ln23", { 960, 1440, 2760, 1440 } },
    { "ln24", { 3240, 1680, 3240, 2640 } },
    { "ln26", { 3000, 1560, 1920, 3840 } },
    { "ln35", { 600, 1560, 600, 2640 } },
    { "ln36", { 840, 1560, 1800, 3600 } },
    { "ln45", { 960, 2760, 2760, 2760 } },
    { "ln46", { 2880, 2880, 2040, 3720 } },
    { "ln47", { 3240, 3120, 3240, 4680 } },
    { "ln56", { 960, 2880, 1800, 3720 } },
    { "ln58", { 600, 3000, 600, 4680 } },
    { "ln67", { 2160, 4080, 2880, 4800 } },
    { "ln68", { 1680, 4080, 960, 4800 } },
    { "ln69", { 1920, 4200, 1920, 5520 } },
    { "ln78", { 1080, 4800, 2880, 4800 } },
    { "ln79", { 2880, 5040, 2160, 5640 } },
    { "ln89", { 960, 5040, 1680, 5760 } },
    { "ln710", { 3120, 5040, 2160, 6720 } },
    { "ln810", { 720, 5040, 1680, 6720 } },
    { "ln910", { 1920, 6120, 1920, 6600 } },
};

constexpr Segment kLeaderLines[] = { { 2880, 1800, 4080, 1800 }, { 3240, 2520, 4080, 2520 }, { 1080, 2040, 2760, 600 },
    { 600, 2280, 4080, 2280 }, { 1560, 4200, 4080, 4200 }, { 1680, 3600, 4080, 3600 }, { 2400, 3360, 4080, 3360 },
    { 2640, 4560, 4080, 4560 }, { 2280, 5520, 4080, 5520 }, { 1920, 5280, 4080, 5280 }, { 2520, 6120, 4080, 6120 },
    { 1560, 2760, 4080, 3840 } };

constexpr Box kPathNameBoxes[]
    = { { 4160, 1680, 1005, 195 }, { 4160, 2400, 1110, 195 }, { 2880, 360, 1170, 195 }, { 4160, 2160, 1305, 195 },
          { 4160, 4080, 1185, 195 }, { 4155, 3480, 1395, 195 }, { 4155, 3240, 1110, 195 }, { 4160, 4440, 1125, 195 },
          { 4160, 5400, 1395, 195 }, { 4160, 5160, 1530, 195 }, { 4160, 6000, 1245, 195 }, { 4160, 3720, 1185, 195 } };

// Sign labels in zodiac order.
constexpr Box kSignBoxes[]
    = { { 2280, 2040, 510, 195 }, { 2880, 2040, 675, 195 }, { 960, 2040, 675, 195 }, { 240, 1920, 675, 195 },
          { 1800, 2640, 345, 195 }, { 2400, 3000, 510, 195 }, { 1080, 3120, 495, 195 }, { 2160, 4320, 735, 195 },
          { 1440, 5040, 1065, 195 }, { 960, 4320, 945, 195 }, { 2040, 5280, 870, 195 }, { 2160, 6120, 615, 195 } };
constexpr int kSignCount = 12;
const char* const kSignNames[] = { "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
    "Sagittarius", "Capricorn", "Aquarius", "Pisces" };

// The hint: a white hand and a yellow caption.
constexpr Box kHintPicture { 240, 5160, 480, 480 };
constexpr Box kHintCaptionArea { 0, 5640, 1215, 375 };

// Texts are drawn from the left of their box and may run past its right edge
// with another font than the one the layout was measured in.
QRectF textArea(const Box& box) { return box.inPixels().adjusted(-2, -2, 20, 2); }

double distanceToSegment(const QPointF& point, const Segment& segment)
{
    const QPointF a = segment.p1();
    const QPointF d = segment.p2() - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double along = std::clamp(QPointF::dotProduct(point - a, d) / length2, 0.0, 1.0);
    const QPointF nearest = a + along * d;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

// The ellipse inscribed in a box, grown (or shrunk) by `margin` pixels.
bool insideEllipse(const QPointF& point, const Box& box, double margin)
{
    const QRectF r = box.inPixels();
    const double a = r.width() / 2 + margin;
    const double b = r.height() / 2 + margin;
    const double dx = (point.x() - r.center().x()) / a;
    const double dy = (point.y() - r.center().y()) / b;
    return dx * dx + dy * dy <= 1.0;
}

// A point on a circle's edge, `offset` pixels outside it (inside when
// negative), at `degrees` clockwise from the right (the y axis points down).
QPointF onEllipse(const Box& box, double degrees, double offset)
{
    const QRectF r = box.inPixels();
    const double angle = qDegreesToRadians(degrees);
    return r.center()
        + QPointF((r.width() / 2 + offset) * std::cos(angle), (r.height() / 2 + offset) * std::sin(angle));
}

QColor colourAt(const QImage& image, const QPointF& point)
{
    return image.pixelColor(int(std::floor(point.x())), int(std::floor(point.y())));
}

QString where(const QPointF& point)
{
    return QStringLiteral("(%1, %2)").arg(point.x(), 0, 'f', 1).arg(point.y(), 0, 'f', 1);
}

// White text: only the sign labels and the hint's hand are near white; the
// other texts are cyan, green or yellow.
bool whitish(QRgb pixel) { return qRed(pixel) >= 200 && qGreen(pixel) >= 200 && qBlue(pixel) >= 200; }

struct SignReading {
    int sign;
    int day;
    const char* month;
    int circleOne;
    int circleTwo;
    const char* line;
};

} // namespace

class tst_DiagramGeometryXvfb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void marksWhereTheTwipsPutThem_data();
    void marksWhereTheTwipsPutThem();
};

void tst_DiagramGeometryXvfb::initTestCase()
{
    if (qEnvironmentVariableIsSet("ORVALITH_NO_XVFB") || QGuiApplication::platformName() != QLatin1String("xcb"))
        ORVALITH_SKIP_WITHOUT_TOOL("needs an X server (Xvfb)");
    // Keep the pointer away from the diagram, whose hint hides on a pass.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(5, 5));
}

void tst_DiagramGeometryXvfb::marksWhereTheTwipsPutThem_data()
{
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("circleOne");
    QTest::addColumn<int>("circleTwo");
    QTest::addColumn<QString>("line");

    // The first day of each sign.
    const SignReading readings[] = {
        { 0, 21, "March", 1, 5, "ln26" },
        { 1, 21, "April", 1, 3, "ln24" },
        { 2, 21, "May", 2, 5, "ln36" },
        { 3, 21, "June", 2, 4, "ln35" },
        { 4, 21, "July", 3, 4, "ln45" },
        { 5, 21, "August", 3, 5, "ln46" },
        { 6, 21, "September", 4, 5, "ln56" },
        { 7, 21, "October", 5, 6, "ln67" },
        { 8, 21, "November", 5, 8, "ln69" },
        { 9, 21, "December", 5, 7, "ln68" },
        { 10, 20, "January", 6, 8, "ln79" },
        { 11, 19, "February", 6, 9, "ln710" },
    };
    for (const SignReading& r : readings) {
        QTest::newRow(kSignNames[r.sign]) << r.sign << r.day << QString::fromLatin1(r.month) << r.circleOne
                                          << r.circleTwo << QString::fromLatin1(r.line);
    }
}

void tst_DiagramGeometryXvfb::marksWhereTheTwipsPutThem()
{
    QFETCH(int, sign);
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(int, circleOne);
    QFETCH(int, circleTwo);
    QFETCH(QString, line);

    const std::unique_ptr<frmDisplay> shown = readingWindowFor(day, qPrintable(month));
    frmDisplay& window = *shown;
    window.move(40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatio(), 1.0);

    // Frame1 lies at 120, -30 in the window and Frame2 at 60, 480 in Frame1:
    // Frame2 starts 180, 450 twips into the window, 5680 x 7455 twips large.
    const QWidget* frame2 = window.findChild<QWidget*>(QStringLiteral("Frame2"));
    QVERIFY(frame2);
    const QPoint origin = frame2->mapTo(&window, QPoint(0, 0));
    QVERIFY2(
        std::abs(origin.x() - pixels(180)) <= 1 && std::abs(origin.y() - pixels(450)) <= 1, qPrintable(where(origin)));
    QVERIFY2(std::abs(frame2->width() - pixels(5680)) <= 1 && std::abs(frame2->height() - pixels(7455)) <= 1,
        qPrintable(where(QPointF(frame2->width(), frame2->height()))));

    // The diagram as the X server shows it, once it is there: the middle of
    // the leader line of "Path of Vau", which no reading changes, is drawn.
    QScreen* screen = window.windowHandle()->screen();
    const QRect area(origin, frame2->size());
    const QPointF leaderMiddle(pixels(3660), pixels(2520));
    QImage diagram;
    const auto grabbed = [&] {
        diagram = screen->grabWindow(window.winId()).toImage().copy(area);
        return !diagram.isNull() && colourAt(diagram, leaderMiddle) == kLeaderGreen;
    };
    QTRY_VERIFY(grabbed());

    const NamedSegment* marked = nullptr;
    for (const NamedSegment& candidate : kPathLines) {
        if (line == QLatin1String(candidate.name))
            marked = &candidate;
    }
    QVERIFY(marked);
    const Box& signBox = kSignBoxes[sign];

    // Circles: the lower half of every circle, clear of its label's two
    // lines of text, is filled; marked ones in the mark colour, the others grey.
    // Just outside a marked circle there is no mark, but where the marked line
    // leaves it.
    for (int index = 0; index < kCircleCount; ++index) {
        const bool isMarked = index == circleOne || index == circleTwo;
        const QColor fill = isMarked ? kMark : kGrey;
        for (const double degrees : { 45.0, 60.0, 75.0, 90.0, 105.0, 120.0, 135.0 }) {
            const QPointF inside = onEllipse(circleBox(index), degrees, -2.5);
            QVERIFY2(colourAt(diagram, inside) == fill,
                qPrintable(QStringLiteral("circle %1 at %2 is %3")
                               .arg(index)
                               .arg(where(inside), colourAt(diagram, inside).name())));
        }
        if (!isMarked)
            continue;
        int outsideChecked = 0;
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const QPointF outside = onEllipse(circleBox(index), degrees, 2.5);
            if (distanceToSegment(outside, marked->segment) <= 5.0)
                continue;
            ++outsideChecked;
            QVERIFY2(colourAt(diagram, outside) != kMark,
                qPrintable(QStringLiteral("marked circle %1 reaches %2").arg(index).arg(where(outside))));
        }
        QVERIFY(outsideChecked >= 16);
    }

    // Sign labels: white text inside the reading's own box, starting at its
    // left edge, and none anywhere else but in the hint's hand.
    const QRectF visibleArea = textArea(signBox);
    const QRectF hand = kHintPicture.inPixels().adjusted(-2, -2, 2, 2);
    QRect whiteBounds;
    int whiteInBox = 0;
    for (int y = 0; y < diagram.height(); ++y) {
        for (int x = 0; x < diagram.width(); ++x) {
            if (!whitish(diagram.pixel(x, y)))
                continue;
            const QPointF centre(x + 0.5, y + 0.5);
            if (visibleArea.contains(centre)) {
                ++whiteInBox;
                whiteBounds |= QRect(x, y, 1, 1);
                continue;
            }
            if (hand.contains(centre))
                continue;
            for (int other = 0; other < kSignCount; ++other) {
                QVERIFY2(!kSignBoxes[other].inPixels().contains(centre),
                    qPrintable(QStringLiteral("white at %1 in the box of %2")
                                   .arg(where(centre), QLatin1String(kSignNames[other]))));
            }
            QFAIL(qPrintable(QStringLiteral("white at %1, outside every sign label").arg(where(centre))));
        }
    }
    QVERIFY2(whiteInBox >= 15, qPrintable(QString::number(whiteInBox)));
    const QRectF signArea = signBox.inPixels();
    QVERIFY2(whiteBounds.left() >= signArea.left() - 1 && whiteBounds.left() <= signArea.left() + 3,
        qPrintable(QStringLiteral("text starts at x %1, box at %2").arg(whiteBounds.left()).arg(signArea.left())));
    QVERIFY2(whiteBounds.top() >= signArea.top() && whiteBounds.bottom() <= signArea.bottom() + 2,
        qPrintable(QStringLiteral("text spans y %1..%2, box %3..%4")
                       .arg(whiteBounds.top())
                       .arg(whiteBounds.bottom())
                       .arg(signArea.top())
                       .arg(signArea.bottom())));

    // Lines: along each line, pixel by pixel, where no circle, text, leader
    // line or line of the other colour lies over it, the marked line is in
    // the mark colour and every other line grey.
    // Seven pixels to either side of the marked line there is no mark.
    const auto coveredAt = [&](const QPointF& point) {
        for (int index = 0; index < kCircleCount; ++index) {
            if (insideEllipse(point, circleBox(index), 2.0))
                return true;
        }
        // A sphere label's two lines of text fill the top 30 pixels of its box.
        for (const Box& box : kSphereLabelBoxes) {
            const QRectF text = box.inPixels();
            if (QRectF(text.left() - 1, text.top() - 1, text.width() + 2, 32).contains(point))
                return true;
        }
        for (const Box& box : kPathNameBoxes) {
            if (textArea(box).contains(point))
                return true;
        }
        for (const Segment& leader : kLeaderLines) {
            if (distanceToSegment(point, leader) <= 3.0)
                return true;
        }
        return textArea(signBox).contains(point) || kHintPicture.inPixels().adjusted(-1, -1, 1, 1).contains(point)
            || kHintCaptionArea.inPixels().adjusted(-1, -1, 1, 1).contains(point);
    };
    for (const NamedSegment& pathLine : kPathLines) {
        const bool isMarked = &pathLine == marked;
        const QPointF a = pathLine.segment.p1();
        const QPointF b = pathLine.segment.p2();
        const QPointF along = b - a;
        const QPointF across = QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y()); // unit normal
        // Lines are drawn in the order of the table, each over those before
        // it; where two cross, the colour of the one on top shows.
        const auto crossedAt = [&](const QPointF& point) {
            for (const NamedSegment& other : kPathLines) {
                const bool mayCover = isMarked || &other == marked;
                if (&other != &pathLine && mayCover && distanceToSegment(point, other.segment) <= 5.0)
                    return true;
            }
            return false;
        };
        const int steps = int(std::hypot(along.x(), along.y()));
        int checked = 0;
        for (int step = 1; step < steps; ++step) {
            const QPointF point = a + along * (double(step) / steps);
            if (coveredAt(point) || crossedAt(point))
                continue;
            ++checked;
            const QColor expected = isMarked ? kMark : kGrey;
            QVERIFY2(colourAt(diagram, point) == expected,
                qPrintable(QStringLiteral("%1 at %2 is %3")
                               .arg(QLatin1String(pathLine.name), where(point), colourAt(diagram, point).name())));
            if (!isMarked)
                continue;
            for (const double side : { -7.0, 7.0 }) {
                const QPointF beside = point + across * side;
                if (insideEllipse(beside, circleBox(circleOne), 2.0)
                    || insideEllipse(beside, circleBox(circleTwo), 2.0))
                    continue;
                QVERIFY2(colourAt(diagram, beside) != kMark,
                    qPrintable(QStringLiteral("%1 reaches %2").arg(QLatin1String(pathLine.name), where(beside))));
            }
        }
        QVERIFY2(checked >= 4, pathLine.name);
    }
}

QTEST_MAIN(tst_DiagramGeometryXvfb)
#include "tst_diagramgeometry_xvfb.moc"
