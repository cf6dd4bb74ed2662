/*
 * Checks the Tree diagram widget and the geometry tables behind it. The checks cover these points:
 * each named item exists exactly once; each path line's ends sit on the two spheres it joins; each
 * leader line runs from its path to its label; a Pisces reading paints the mark colour only where
 * expected; sphere labels and captions wrap as intended; and the panel chevrons are round and
 * mirrored. The geometry tests read the twip tables (kPathLineFigures, kSphereFigures,
 * kPathNameFigures) directly. The drawing and item tests go through TreeDiagramProbe, whose boxes
 * are in widget pixels. So nearBox and distanceToSegment work in twips, while the other helpers
 * work in pixels.
 */
#include "ChevronButton.h"
#include "DisplayStyle.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"
#include "TreeLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>

// The diagram's tables, drawing and lookups, and the panels' chevron pictures.

namespace {

// Unmarked and marked fill colours. Pixels are compared with them exactly, so each sample point
// must lie inside a shape, away from text and antialiased edges.
const QColor kGrey(64, 64, 64);
const QColor kMark(236, 28, 210);

// The twenty-two lines and the tree positions of the spheres each one joins.
const struct {
    // The item name the probe reports for the line, which is also the name pathLineName gives its
    // id.
    const char* name;
    // Tree positions count from 1, so kSphereFigures is indexed by position minus 1: ln710 joins
    // kSphereFigures[6] and kSphereFigures[9].
    int first;
    int second;
} kLines[] = {
    { "ln12", 1, 2 },
    { "ln13", 1, 3 },
    { "ln16", 1, 6 },
    { "ln23", 2, 3 },
    { "ln24", 2, 4 },
    { "ln26", 2, 6 },
    { "ln35", 3, 5 },
    { "ln36", 3, 6 },
    { "ln45", 4, 5 },
    { "ln46", 4, 6 },
    { "ln47", 4, 7 },
    { "ln56", 5, 6 },
    { "ln58", 5, 8 },
    { "ln67", 6, 7 },
    { "ln68", 6, 8 },
    { "ln69", 6, 9 },
    { "ln78", 7, 8 },
    { "ln79", 7, 9 },
    { "ln89", 8, 9 },
    { "ln710", 7, 10 },
    { "ln810", 8, 10 },
    { "ln910", 9, 10 },
};

// True when (x, y) lies inside the box grown by margin on every side, edges included, with all
// values in twips. With margin 60, a box at left 100 and 200 wide accepts x from 40 to 360.
bool nearBox(int x, int y, const TwipsRect& box, int margin)
{
    return x >= box.left - margin && x <= box.left + box.width + margin && y >= box.top - margin
        && y <= box.top + box.height + margin;
}

// Shortest distance in twips from the point to the segment. The projection parameter is clamped to
// 0..1, so a point beyond an end is measured to that end. For segment (0,0)-(100,0) and point
// (150,30), along is 1.5, clamped to 1, which gives hypot(50, 30), about 58.3.
double distanceToSegment(double x, double y, const TwipsSegment& segment)
{
    const double dx = segment.x2 - segment.x1;
    const double dy = segment.y2 - segment.y1;
    const double along = std::clamp(((x - segment.x1) * dx + (y - segment.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (segment.x1 + along * dx), y - (segment.y1 + along * dy));
}

// A point of a circle clear of its label's two text lines: low in the circle.
QPoint lowInCircle(const TreeDiagramProbe::Item& circle)
{
    // The point is 0.82 of the height down from the top, on the vertical centre line. For a box 60
    // high at top 100, that is y 149.2, which toPoint rounds to 149.
    return QPointF(circle.box.center().x(), circle.box.top() + 0.82 * circle.box.height()).toPoint();
}

// How many pixels of two images of one size differ by more than a quarter
// of the range in any channel.
int clearlyDifferentPixels(const QImage& one, const QImage& two)
{
    // Walks the first image's size and reads the second at the same places, so the second must be
    // at least as large. The worst channel, alpha included, decides for each pixel.
    int count = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = two.pixel(x, y);
            const int largest = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
            // 64 of 255 is about a quarter of the range. A difference of exactly 64 is not
            // counted.
            count += largest > 64 ? 1 : 0;
        }
    }
    return count;
}

QColor colourAt(const QImage& image, QPoint logical)
{
    // Probe boxes are in logical pixels, but grab() may return an image at the screen's ratio. At
    // ratio 2, the logical point (10, 7) is read at (20, 14).
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor((QPointF(logical) * ratio).toPoint());
}

} // namespace

// Each slot either builds its own TreeDiagram or reads the static tables, so no slot depends on
// another having run first.
class tst_TreeDiagram : public QObject {
    Q_OBJECT

private slots:
    void everyItemHasItsOwnName();
    void pathLinesJoinTheirSpheres_data();
    void pathLinesJoinTheirSpheres();
    void leaderLinesTieLabelsToTheirPaths();
    void paintsTheMarks();
    void sphereLabelsPutNameOnSecondLine_data();
    void sphereLabelsPutNameOnSecondLine();
    void wrapsCaptions_data();
    void wrapsCaptions();
    void chevronPicturesAreRoundAndMirrored_data();
    void chevronPicturesAreRoundAndMirrored();
};

// Two checks. First, no name appears twice in itemNames. Second, all 22 + 22 + 24 + 12 + 2 = 82
// expected names are present, and the final count comparison then rules out any extra item.
void tst_TreeDiagram::everyItemHasItsOwnName()
{
    const TreeDiagram diagram;
    const QStringList names = TreeDiagramProbe::itemNames(diagram);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());

    QStringList expected;
    // Eleven circles, indexes 0 to 10, each with its click label. Index 10 is the sphere with no
    // tree number (see the sphere label rows).
    for (int i = 0; i <= 10; ++i)
        expected << QStringLiteral("ShpCircle(%1)").arg(i) << QStringLiteral("lblClick(%1)").arg(i);
    for (const auto& line : kLines)
        expected << QString::fromLatin1(line.name);
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("Line%1").arg(i) << QStringLiteral("lblPathLabel%1").arg(i);
    for (const char* sign : { "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
             "Capricorn", "Aquarius", "Pisces" })
        expected << QStringLiteral("lbl") + QLatin1String(sign);
    expected << QStringLiteral("picHint") << QStringLiteral("lblHint");

    for (const QString& name : expected)
        QVERIFY2(TreeDiagramProbe::item(diagram, name).has_value(), qPrintable(name));
    QCOMPARE(names.size(), expected.size());
}

void tst_TreeDiagram::pathLinesJoinTheirSpheres_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // One row per line, tagged with its name so a failure names the line.
    for (const auto& line : kLines)
        QTest::newRow(line.name) << QString::fromLatin1(line.name) << line.first << line.second;
}

void tst_TreeDiagram::pathLinesJoinTheirSpheres()
{
    QFETCH(QString, name);
    QFETCH(int, first);
    QFETCH(int, second);

    // Each line runs between the edges of the two circles its name gives:
    // one end at each circle (allowing for a line's half width).
    const PathLineFigure* figure = nullptr;
    // A linear search that keeps the last match. The figure stays null when no path line id maps
    // to this name.
    for (const PathLineFigure& candidate : kPathLineFigures) {
        if (TreeDiagramProbe::pathLineName(candidate.id) == name)
            figure = &candidate;
    }
    QVERIFY(figure);
    // first and second are tree positions counted from 1.
    const TwipsRect one = kSphereFigures[std::size_t(first - 1)].circleBox();
    const TwipsRect two = kSphereFigures[std::size_t(second - 1)].circleBox();
    const TwipsSegment& s = figure->segment;
    // 60 twips is 4 pixels at 15 twips a pixel, which leaves room for the line's half width and
    // its antialiasing.
    constexpr int margin = 60;
    // The table does not fix which end is which, so either order is accepted.
    const bool forwards = nearBox(s.x1, s.y1, one, margin) && nearBox(s.x2, s.y2, two, margin);
    const bool backwards = nearBox(s.x1, s.y1, two, margin) && nearBox(s.x2, s.y2, one, margin);
    QVERIFY(forwards || backwards);
}

void tst_TreeDiagram::leaderLinesTieLabelsToTheirPaths()
{
    const TreeDiagram diagram;
    // label.path indexes kPathLineFigures. Each leader starts at (x1, y1) on the path and ends at
    // (x2, y2) beside the label.
    for (std::size_t i = 0; i < kPathNameFigures.size(); ++i) {
        const PathNameFigure& label = kPathNameFigures[i];
        const TwipsSegment& leader = label.leader;
        const TwipsSegment& path = kPathLineFigures[static_cast<std::size_t>(label.path)].segment;
        const QString which = TreeDiagramProbe::leaderLineName(i);

        // Starts on the path it names (within the path line's 6-pixel width)...
        QVERIFY2(distanceToSegment(leader.x1, leader.y1, path) <= 45, qPrintable(which));
        // ...and ends just left of its label, at about the label's height.
        QVERIFY2(label.left - leader.x2 >= 0 && label.left - leader.x2 <= 120, qPrintable(which));
        // The leader's end must lie between the label's top and its top plus 195 twips, widened by
        // 60 twips either way.
        QVERIFY2(leader.y2 >= label.top - 60 && leader.y2 <= label.top + 195 + 60, qPrintable(which));
        // Leader lines keep this one green whether or not a reading is shown.
        QCOMPARE(TreeDiagramProbe::item(diagram, which)->color, QColor(139, 193, 119));
    }
}

void tst_TreeDiagram::paintsTheMarks()
{
    // No reading is set until showReading, so until then every circle and line would be grey.
    TreeDiagram diagram;
    // 5680 x 7455 twips at 15 twips a pixel; integer division gives 378 x 497 pixels.
    diagram.resize(5680 / 15, 7455 / 15);
    // A Pisces reading marks Netzach (ShpCircle(6)), Malkhuth (ShpCircle(9)) and the path ln710
    // between them. Keter (0), Tiphereth (5) and ln69 are expected to stay grey.
    diagram.showReading(TreeHighlight { SunSign::Pisces, SphereId::Netzach, SphereId::Malkhuth, PathLineId::ln710 });

    const QImage image = diagram.grab().toImage();
    QCOMPARE(colourAt(image, lowInCircle(*TreeDiagramProbe::item(diagram, QStringLiteral("ShpCircle(6)")))), kMark);
    QCOMPARE(colourAt(image, lowInCircle(*TreeDiagramProbe::item(diagram, QStringLiteral("ShpCircle(9)")))), kMark);
    QCOMPARE(colourAt(image, lowInCircle(*TreeDiagramProbe::item(diagram, QStringLiteral("ShpCircle(0)")))), kGrey);
    QCOMPARE(colourAt(image, lowInCircle(*TreeDiagramProbe::item(diagram, QStringLiteral("ShpCircle(5)")))), kGrey);
    // For a straight line, the centre of its bounding box is the line's midpoint, so the sample
    // falls on the stroke.
    QCOMPARE(colourAt(image, TreeDiagramProbe::item(diagram, QStringLiteral("ln710"))->box.center().toPoint()), kMark);
    QCOMPARE(colourAt(image, TreeDiagramProbe::item(diagram, QStringLiteral("ln69"))->box.center().toPoint()), kGrey);

    // A visible sign label puts white text inside its box.
    const QRect pisces = TreeDiagramProbe::item(diagram, QStringLiteral("lblPisces"))->box.toAlignedRect();
    // Stops at the first white pixel. toAlignedRect rounds the box outwards, so partly covered
    // edge pixels are searched too.
    bool white = false;
    for (int y = pisces.top(); y <= pisces.bottom() && !white; ++y) {
        for (int x = pisces.left(); x <= pisces.right() && !white; ++x)
            white = colourAt(image, QPoint(x, y)) == QColor(255, 255, 255);
    }
    QVERIFY(white);
}

void tst_TreeDiagram::sphereLabelsPutNameOnSecondLine_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    const char* const names[] = { "Keter", "Chokmah", "Binah", "Chesed", "Gevurah", "Tiphereth", "Netzach", "Hod",
        "Yesod", "Malkhuth", "Daat" };
    for (int index = 0; index < 11; ++index) {
        // Daat, index 10, has no tree number, so its first line is expected to be blank.
        const QString number = index == 10 ? QString() : QString::number(index + 1);
        QTest::newRow(names[index]) << index << number << QString::fromLatin1(names[index]);
    }
}

void tst_TreeDiagram::sphereLabelsPutNameOnSecondLine()
{
    QFETCH(int, index);
    QFETCH(QString, number);
    QFETCH(QString, name);

    const TreeDiagram diagram;
    const TreeDiagramProbe::Item label = *TreeDiagramProbe::item(diagram, TreeDiagramProbe::sphereLabelName(index));
    // The font and point size used to draw the labels, so the wrap here matches the wrap on
    // screen.
    const QFontMetricsF metrics(display::displayFont(display::kNormalPoints));
    const QStringList lines = wrapLabelCaption(label.caption, metrics, label.box.width());
    QCOMPARE(lines.size(), 2);
    // The number line may carry padding blanks, so it is trimmed before comparing. The name line
    // must match exactly.
    QCOMPARE(lines[0].trimmed(), number);
    QCOMPARE(lines[1], name);
}

void tst_TreeDiagram::wrapsCaptions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("widthOf"); // the box is as wide as this text
    QTest::addColumn<QStringList>("lines");

    // Each box is exactly as wide as the widthOf text in this font, so "alpha beta" fits and a
    // third word cannot.
    QTest::newRow("fits on one line") << "alpha beta"
                                      << "alpha beta" << QStringList { "alpha beta" };
    QTest::newRow("breaks before the word that does not fit") << "alpha beta gamma"
                                                              << "alpha beta" << QStringList { "alpha beta", "gamma" };
    // The box holds "alpha" and two blanks. The four blanks between the words are dropped at the
    // break and do not start the second line.
    QTest::newRow("blanks at the break are dropped") << "alpha    beta"
                                                     << "alpha  " << QStringList { "alpha", "beta" };
    QTest::newRow("leading blanks count") << "   alpha beta"
                                          << "alpha beta" << QStringList { "   alpha", "beta" };
    QTest::newRow("blanks alone make an empty first line") << "      alpha"
                                                           << "alpha" << QStringList { "", "alpha" };
    // The long word is wider than the box but is never split; it gets a line of its own.
    QTest::newRow("a word wider than the box keeps its own line") << "a extraordinary b"
                                                                  << "a b" << QStringList { "a", "extraordinary", "b" };
    // An empty caption still gives one empty line, not an empty list.
    QTest::newRow("empty caption") << ""
                                   << "a" << QStringList { "" };
}

void tst_TreeDiagram::wrapsCaptions()
{
    QFETCH(QString, caption);
    QFETCH(QString, widthOf);
    QFETCH(QStringList, lines);

    const QFontMetricsF metrics(display::displayFont(display::kNormalPoints));
    // The width is the advance of widthOf, so every row's break points follow the font in use
    // rather than fixed pixel numbers.
    QCOMPARE(wrapLabelCaption(caption, metrics, metrics.horizontalAdvance(widthOf)), lines);
}

void tst_TreeDiagram::chevronPicturesAreRoundAndMirrored_data()
{
    QTest::addColumn<qreal>("ratio");
    // Ratio 1 gives a 24 x 24 image and ratio 2 gives 48 x 48.
    QTest::newRow("96 dpi") << qreal(1.0);
    QTest::newRow("high dpi") << qreal(2.0);
}

void tst_TreeDiagram::chevronPicturesAreRoundAndMirrored()
{
    QFETCH(qreal, ratio);
    // Converting to ARGB32 makes pixel() return plain ARGB values whatever format chevronPixmap
    // produced, so qAlpha can be read directly.
    const QImage down = chevronPixmap(ChevronDirection::Down, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage up = chevronPixmap(ChevronDirection::Up, ratio).toImage().convertToFormat(QImage::Format_ARGB32);

    // 24 x 24 logical pixels, drawn at the device's full resolution.
    QCOMPARE(down.size(), QSize(qRound(24 * ratio), qRound(24 * ratio)));
    QCOMPARE(down.devicePixelRatio(), ratio);

    // Round: the corners are clear, the middle is painted.
    const int last = down.width() - 1;
    // All four corner pixels must be fully transparent.
    for (const QPoint corner : { QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last) })
        QCOMPARE(qAlpha(down.pixel(corner)), 0);
    // The centre pixel must be fully opaque.
    QCOMPARE(qAlpha(down.pixel(down.width() / 2, down.height() / 2)), 255);

    // The up picture is the down picture turned over, but for a few pixels
    // where antialiasing rounds differently; the two pictures differ widely.
    const int pixels = down.width() * down.height();
    // mirrored(false, true) flips the down picture top to bottom. At most one pixel in a hundred
    // may then differ clearly from up; at ratio 2 that is 23 of 48 x 48 = 2304 pixels.
    const int mirrorMismatches = clearlyDifferentPixels(up, down.mirrored(false, true));
    QVERIFY2(mirrorMismatches * 100 <= pixels, qPrintable(QString::number(mirrorMismatches)));
    // Up and down must differ in at least a tenth of their pixels (231 at ratio 2), so a picture
    // that looks the same both ways up fails.
    QVERIFY(clearlyDifferentPixels(up, down) * 100 >= 10 * pixels);
}

QTEST_MAIN(tst_TreeDiagram)
#include "tst_treediagram.moc"
