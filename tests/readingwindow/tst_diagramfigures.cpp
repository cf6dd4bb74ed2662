/*
 * Each data function lists the expected rows, and the matching test fetches one row, finds the
 * table entry by position or by name, and compares it. Small converters turn the engine's
 * TwipsRect, TwipsSegment and Rgb values into QRect, QPoint and QColor, so QCOMPARE prints both
 * sides on failure. Table sizes are checked inside each row's test, so a table with an extra or a
 * missing entry fails every row. For boxes whose width follows their text, only the position and
 * height are compared. Widths of lines are given in pixels, and everything else is given in twips.
 */
#include "DisplayLayout.h"
#include "EngineNames.h"
#include "PanelAnimation.h"
#include "TreeLayout.h"

#include <QLine>
#include <QRect>
#include <QtTest/QtTest>

#include <optional>
#include <string_view>

// The reading window's layout tables, every figure's twips against rows
// written out here: the diagram (circles, sphere labels, path lines, path-name
// labels and their leader lines, sign labels, the hint), the window and its
// groups, the sphere browser and the three detail panels with their contents.

namespace {

// The text is built from data and size because a string_view need not end in a terminator. Reading
// it as UTF-8 keeps the accented path caption intact.
QString text(std::string_view value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }

// TwipsRect stores left, top, width and height, which map directly onto the QRect constructor.
QRect rect(const TwipsRect& box) { return QRect(box.left, box.top, box.width, box.height); }

QColor colour(Rgb value) { return QColor(value.red, value.green, value.blue); }

QPoint from(const TwipsSegment& segment) { return QPoint(segment.x1, segment.y1); }
QPoint to(const TwipsSegment& segment) { return QPoint(segment.x2, segment.y2); }

// The tree positions of the spheres by name, for the lines' "joins" column.
int treePositionOf(const QString& sphere)
{
    const char* const names[]
        = { "Keter", "Chokmah", "Binah", "Chesed", "Gevurah", "Tiphereth", "Netzach", "Hod", "Yesod", "Malkhuth" };
    for (int i = 0; i < 10; ++i) {
        if (sphere == QLatin1String(names[i]))
            return i + 1;
    }
    qFatal("no sphere %s", qPrintable(sphere));
}

const PathLineFigure* lineFigureNamed(const QString& name)
{
    // The search runs through every figure and does not stop at the first match, so a second
    // figure with the same name stops the run. It returns null when no figure has the name, which
    // the caller's QVERIFY reports as a failure.
    const PathLineFigure* found = nullptr;
    for (const PathLineFigure& figure : kPathLineFigures) {
        if (text(pathLineName(figure.id)) == name) {
            if (found)
                qFatal("two lines named %s", qPrintable(name));
            found = &figure;
        }
    }
    return found;
}

// A single-line text's box: the given left, top and width, 195 high.
QRect singleLine(int left, int top, int width) { return QRect(left, top, width, 195); }

// A look as the window's tables describe one: size, underline, colour, and
// whether the text sits on white.
struct Look {
    double points;
    bool underlined;
    QColor color;
    bool onWhite;
};

void compareLook(display::TextRole role, const Look& expected)
{
    // Each part of the style is compared separately, so a failure names the part that differs. The
    // underline and background enums are reduced to booleans to match Look.
    const display::TextStyle& style = display::textStyle(role);
    QCOMPARE(style.points, expected.points);
    QCOMPARE(style.underline == display::Underline::Yes, expected.underlined);
    QCOMPARE(colour(style.color), expected.color);
    QCOMPARE(style.background == display::TextBackground::White, expected.onWhite);
}

// These colours are shared by several rows of textLooks_data.
const QColor kOrange(255, 128, 0);
const QColor kCaptionBlue(128, 128, 255);
const QColor kDarkRed(64, 0, 0);

} // namespace

// Registers TextRole with the meta-type system so that it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(display::TextRole)

class tst_DiagramFigures : public QObject {
    Q_OBJECT

private slots:
    void sphereFigures_data();
    void sphereFigures();
    void pathLines_data();
    void pathLines();
    void pathNameLabels_data();
    void pathNameLabels();
    void signLabels_data();
    void signLabels();
    void diagramColoursAndWidths();
    void hint();
    void windowAndGroups();
    void sphereBrowser();
    void panels_data();
    void panels();
    void sharedPanelFigures();
    void sphereContentRows_data();
    void sphereContentRows();
    void pathAttributeRows_data();
    void pathAttributeRows();
    void sunSignContent_data();
    void sunSignContent();
    void textLooks_data();
    void textLooks();
};

void tst_DiagramFigures::sphereFigures_data()
{
    // There are eleven rows: the ten tree spheres in position order, followed by Daat at index 10.
    // Each row's tag is the sphere name, which the test compares with the engine's sphere record.
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("circleTopLeft");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("labelBox");

    QTest::newRow("Keter") << 0 << QPoint(1560, 120) << "   1   Keter" << QRect(1560, 120, 735, 615);
    // Some label boxes are wider than their circle. Chokmah's label starts 120 twips left of the
    // circle at 2760 and is 975 wide, so it overhangs the 735-wide circle by 120 on each side.
    QTest::newRow("Chokmah") << 1 << QPoint(2760, 1080) << " 2 Chokmah" << QRect(2640, 1080, 975, 615);
    QTest::newRow("Binah") << 2 << QPoint(360, 1080) << "     3     Binah" << QRect(360, 1080, 735, 615);
    QTest::newRow("Chesed") << 3 << QPoint(2760, 2520) << " 4 Chesed" << QRect(2760, 2520, 735, 615);
    QTest::newRow("Gevurah") << 4 << QPoint(360, 2520) << "5 Gevurah" << QRect(240, 2520, 855, 615);
    QTest::newRow("Tiphereth") << 5 << QPoint(1560, 3600) << "6 Tiphereth" << QRect(1440, 3600, 975, 615);
    QTest::newRow("Netzach") << 6 << QPoint(2760, 4560) << " 7 Netzach" << QRect(2640, 4560, 975, 615);
    QTest::newRow("Hod") << 7 << QPoint(360, 4560) << "    8    Hod" << QRect(360, 4560, 735, 615);
    QTest::newRow("Yesod") << 8 << QPoint(1560, 5520) << " 9  Yesod" << QRect(1560, 5520, 735, 615);
    QTest::newRow("Malkhuth") << 9 << QPoint(1560, 6600) << " 10 Malkhuth" << QRect(1440, 6600, 945, 615);
    // Daat sits between Keter (top 120) and Tiphereth (top 3600) and has no number in its caption.
    QTest::newRow("Daat") << 10 << QPoint(1560, 1560) << "         Daat" << QRect(1560, 1560, 735, 615);
}

void tst_DiagramFigures::sphereFigures()
{
    QFETCH(int, index);
    QFETCH(QPoint, circleTopLeft);
    QFETCH(QString, caption);
    QFETCH(QRect, labelBox);

    // The size check is repeated in every row, so a missing or extra figure fails each row instead
    // of only one.
    QCOMPARE(kSphereFigures.size(), std::size_t(11));
    const SphereFigure& figure = kSphereFigures[std::size_t(index)];
    // The figure's position in the table must equal its SphereId value, so the table order cannot
    // drift from the enum.
    QCOMPARE(static_cast<int>(figure.sphere), index);
    QCOMPARE(text(sphereRecord(figure.sphere).sphereName), QString::fromLatin1(QTest::currentDataTag()));
    // Every circle is 735 x 615.
    QCOMPARE(rect(figure.circleBox()), QRect(circleTopLeft, QSize(735, 615)));
    // Captions are compared character for character, including their leading spaces.
    QCOMPARE(text(figure.caption), caption);
    QCOMPARE(rect(figure.labelBox), labelBox);
}

void tst_DiagramFigures::pathLines_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    // Each tag is the engine's line name, and its digits match the tree positions of the two
    // spheres that follow it, smaller first. Segment ends are given in stored order, which does
    // not follow position: ln13 runs right to left, from x 1800 to 720.
    const auto row = [](const char* name, const char* first, const char* second, QPoint from, QPoint to) {
        QTest::newRow(name) << QString::fromLatin1(first) << QString::fromLatin1(second) << from << to;
    };
    row("ln12", "Keter", "Chokmah", { 2160, 600 }, { 3000, 1080 });
    row("ln13", "Keter", "Binah", { 1800, 480 }, { 720, 1200 });
    row("ln16", "Keter", "Tiphereth", { 1920, 720 }, { 1920, 3600 });
    row("ln23", "Chokmah", "Binah", { 960, 1440 }, { 2760, 1440 });
    row("ln24", "Chokmah", "Chesed", { 3240, 1680 }, { 3240, 2640 });
    row("ln26", "Chokmah", "Tiphereth", { 3000, 1560 }, { 1920, 3840 });
    row("ln35", "Binah", "Gevurah", { 600, 1560 }, { 600, 2640 });
    row("ln36", "Binah", "Tiphereth", { 840, 1560 }, { 1800, 3600 });
    row("ln45", "Chesed", "Gevurah", { 960, 2760 }, { 2760, 2760 });
    row("ln46", "Chesed", "Tiphereth", { 2880, 2880 }, { 2040, 3720 });
    row("ln47", "Chesed", "Netzach", { 3240, 3120 }, { 3240, 4680 });
    row("ln56", "Gevurah", "Tiphereth", { 960, 2880 }, { 1800, 3720 });
    row("ln58", "Gevurah", "Hod", { 600, 3000 }, { 600, 4680 });
    row("ln67", "Tiphereth", "Netzach", { 2160, 4080 }, { 2880, 4800 });
    row("ln68", "Tiphereth", "Hod", { 1680, 4080 }, { 960, 4800 });
    row("ln69", "Tiphereth", "Yesod", { 1920, 4200 }, { 1920, 5520 });
    row("ln78", "Netzach", "Hod", { 1080, 4800 }, { 2880, 4800 });
    row("ln79", "Netzach", "Yesod", { 2880, 5040 }, { 2160, 5640 });
    row("ln89", "Hod", "Yesod", { 960, 5040 }, { 1680, 5760 });
    row("ln710", "Netzach", "Malkhuth", { 3120, 5040 }, { 2160, 6720 });
    row("ln810", "Hod", "Malkhuth", { 720, 5040 }, { 1680, 6720 });
    row("ln910", "Yesod", "Malkhuth", { 1920, 6120 }, { 1920, 6600 });
}

void tst_DiagramFigures::pathLines()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    // Twenty-two lines with twenty-two different names; each row names one.
    QCOMPARE(kPathLineFigures.size(), std::size_t(22));
    // The figure is found by name rather than by index, so the rows here may be in any order
    // relative to kPathLineFigures.
    const PathLineFigure* figure = lineFigureNamed(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(figure);
    // higherPosition holds the smaller number, the sphere nearer Keter, which is always the first
    // sphere named in each row.
    QCOMPARE(pathLineEnds(figure->id).higherPosition, treePositionOf(first));
    QCOMPARE(pathLineEnds(figure->id).lowerPosition, treePositionOf(second));
    // The :: qualifier is needed because the locals from and to declared by QFETCH hide the helper
    // functions of the same names.
    QCOMPARE(::from(figure->segment), from);
    QCOMPARE(::to(figure->segment), to);
}

void tst_DiagramFigures::pathNameLabels_data()
{
    QTest::addColumn<int>("row"); // Line1 is the first row's leader line
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("labelBox");
    QTest::addColumn<QString>("pathLine");
    QTest::addColumn<QPoint>("leaderFrom");
    QTest::addColumn<QPoint>("leaderTo");

    // row counts up as rows are added, so each row's place in this list is its index into
    // kPathNameFigures, and its tag is "Line" followed by that index plus one.
    int row = 0;
    const auto add = [&row](const char* caption, int left, int top, int width, const char* line, QPoint leaderFrom,
                         QPoint leaderTo) {
        QTest::addRow("Line%d", row + 1) << row << QString::fromUtf8(caption) << singleLine(left, top, width)
                                         << QString::fromLatin1(line) << leaderFrom << leaderTo;
        ++row;
    };
    // The twelve labels are not in line-name order; the table's own order is what these rows
    // check.
    add("Path of H\u00e9", 4160, 1680, 1005, "ln26", { 2880, 1800 }, { 4080, 1800 });
    add("Path of Vau", 4160, 2400, 1110, "ln24", { 3240, 2520 }, { 4080, 2520 });
    add("Path of Zain", 2880, 360, 1170, "ln36", { 1080, 2040 }, { 2760, 600 });
    add("Path of Cheth", 4160, 2160, 1305, "ln35", { 600, 2280 }, { 4080, 2280 });
    add("Path of Ayin", 4160, 4080, 1185, "ln68", { 1560, 4200 }, { 4080, 4200 });
    add("Path of Lamed", 4155, 3480, 1395, "ln56", { 1680, 3600 }, { 4080, 3600 });
    add("Path of Yod", 4155, 3240, 1110, "ln46", { 2400, 3360 }, { 4080, 3360 });
    add("Path of Nun", 4160, 4440, 1125, "ln67", { 2640, 4560 }, { 4080, 4560 });
    add("Path of Tzaddi", 4160, 5400, 1395, "ln79", { 2280, 5520 }, { 4080, 5520 });
    add("Path of Samekh", 4160, 5160, 1530, "ln69", { 1920, 5280 }, { 4080, 5280 });
    add("Path of Qoph", 4160, 6000, 1245, "ln710", { 2520, 6120 }, { 4080, 6120 });
    // Every leader line except this one is level, with equal y values at both ends. Path of Teth's
    // leader slopes from y 2760 down to 3840.
    add("Path of Teth", 4160, 3720, 1185, "ln45", { 1560, 2760 }, { 4080, 3840 });
}

void tst_DiagramFigures::pathNameLabels()
{
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QRect, labelBox);
    QFETCH(QString, pathLine);
    QFETCH(QPoint, leaderFrom);
    QFETCH(QPoint, leaderTo);

    // There are twelve path-name labels, fewer than the twenty-two lines, so not every path has a
    // label.
    QCOMPARE(kPathNameFigures.size(), std::size_t(12));
    const PathNameFigure& figure = kPathNameFigures[std::size_t(row)];
    QCOMPARE(text(figure.caption), caption);
    // labelBox is reached through a call, and the expected box includes the fixed 195-twip height
    // added by singleLine.
    QCOMPARE(rect(figure.labelBox()), labelBox);
    QCOMPARE(text(pathLineName(figure.path)), pathLine);
    // No qualifier is needed here, because this test's locals are named leaderFrom and leaderTo.
    QCOMPARE(from(figure.leader), leaderFrom);
    QCOMPARE(to(figure.leader), leaderTo);
}

void tst_DiagramFigures::signLabels_data()
{
    QTest::addColumn<int>("sign");
    QTest::addColumn<QRect>("box");

    // sign counts rows from 0 and is used as the index into kSignLabelFigures, so this list must
    // follow the table's order.
    int sign = 0;
    const auto add = [&sign](const char* caption, int left, int top, int width) {
        QTest::newRow(caption) << sign++ << singleLine(left, top, width);
    };
    add("Aries", 2280, 2040, 510);
    add("Taurus", 2880, 2040, 675);
    add("Gemini", 960, 2040, 675);
    add("Cancer", 240, 1920, 675);
    add("Leo", 1800, 2640, 345);
    add("Virgo", 2400, 3000, 510);
    add("Libra", 1080, 3120, 495);
    add("Scorpio", 2160, 4320, 735);
    add("Sagittarius", 1440, 5040, 1065);
    add("Capricorn", 960, 4320, 945);
    add("Aquarius", 2040, 5280, 870);
    add("Pisces", 2160, 6120, 615);
}

void tst_DiagramFigures::signLabels()
{
    QFETCH(int, sign);
    QFETCH(QRect, box);

    QCOMPARE(kSignLabelFigures.size(), std::size_t(12));
    const SignLabelFigure& figure = kSignLabelFigures[std::size_t(sign)];
    // The caption the diagram paints is the sign's name.
    QCOMPARE(text(sunSignName(figure.sign)), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(rect(figure.labelBox()), box);
}

void tst_DiagramFigures::diagramColoursAndWidths()
{
    // Every sphere circle above uses this 735 by 615 size.
    QCOMPARE(kCircleWidth, 735);
    QCOMPARE(kCircleHeight, 615);
    QCOMPARE(colour(kShapeGrey), QColor(64, 64, 64));
    QCOMPARE(colour(kSphereLabelCyan), QColor(0, 255, 255));
    // Only the sphere named by kOutlinedSphere, Daat, gets the cyan outline.
    QCOMPARE(kOutlinedSphere, SphereId::Daat);
    QCOMPARE(colour(kDaatOutline), QColor(0, 255, 255));
    // The two line widths are in pixels, unlike every position and size in twips.
    QCOMPARE(kPathLineWidthPixels, 6);
    QCOMPARE(colour(kPathLabelGreen), QColor(0, 255, 0));
    QCOMPARE(colour(kLeaderLineGreen), QColor(139, 193, 119));
    QCOMPARE(kLeaderLineWidthPixels, 2);
    QCOMPARE(colour(kSignLabelWhite), QColor(255, 255, 255));
    QCOMPARE(colour(HighlightColor), QColor(236, 28, 210));
    // 8.25 points is the smaller of the two text sizes that appear in textLooks_data.
    QCOMPARE(display::kNormalPoints, 8.25);
}

void tst_DiagramFigures::hint()
{
    // The caption box starts right below the picture: 5160 + 480 = 5640.
    QCOMPARE(rect(kHintPictureBox), QRect(240, 5160, 480, 480));
    QCOMPARE(rect(kHintCaptionBox), QRect(0, 5640, 1215, 375));
    QCOMPARE(text(kHintCaption), QStringLiteral("Move Your Mouse Button"));
    QCOMPARE(colour(kHintYellow), QColor(255, 255, 0));
}

void tst_DiagramFigures::windowAndGroups()
{
    // Frame3 ends at 6120 + 7740 = 13860, inside the 13995-wide client area. Frame1 ends at 120 +
    // 5895 = 6015, before Frame3 begins.
    QCOMPARE(display::kClientWidth, 13995);
    QCOMPARE(display::kClientHeight, 8415);
    QCOMPARE(text(display::kWindowCaption), QStringLiteral("Orvalith v1.0"));
    QCOMPARE(colour(look::kDarkBlue), QColor(0, 0, 64));
    QCOMPARE(colour(display::kFrameCaptionYellow), QColor(255, 255, 0));

    QCOMPARE(text(display::kFrame1.name), QStringLiteral("Frame1"));
    QCOMPARE(text(display::kFrame1.caption), QStringLiteral("Kabbalah Tree Of Life"));
    QCOMPARE(rect(display::kFrame1.box), QRect(120, -30, 5895, 8415));
    QCOMPARE(text(display::kFrame2.name), QStringLiteral("Frame2"));
    // An empty caption compares equal to a null QString, because QString comparison looks only at
    // the contents.
    QCOMPARE(text(display::kFrame2.caption), QString());
    // Frame2 sits inside Frame1: from 60 to 5740 across and from 480 to 7935 down.
    QCOMPARE(rect(display::kFrame2.box), QRect(60, 480, 5680, 7455));
    QCOMPARE(text(display::kFrame3.name), QStringLiteral("Frame3"));
    QCOMPARE(text(display::kFrame3.caption), QStringLiteral("Detailed Reading"));
    QCOMPARE(rect(display::kFrame3.box), QRect(6120, -30, 7740, 8415));
}

void tst_DiagramFigures::sphereBrowser()
{
    using namespace display;
    QCOMPARE(text(kSphereNameFigure.name), QStringLiteral("lblSphereName"));
    QCOMPARE(text(kSphereNameFigure.caption), QString());
    QCOMPARE(rect(kSphereNameFigure.box), QRect(3480, 1920, 915, 210));
    // The sphere name label uses 9 points, larger than the 8.25 of the description below it.
    compareLook(kSphereNameFigure.role, { 9.0, true, QColor(255, 0, 255), false });
    QCOMPARE(textStyle(kSphereNameFigure.role).align, TextAlign::Centre);

    QCOMPARE(text(kSphereDescFigure.name), QStringLiteral("lblSphereDesc"));
    QCOMPARE(text(kSphereDescFigure.caption), QString());
    QCOMPARE(rect(kSphereDescFigure.box), QRect(240, 2160, 7335, 2655));
    compareLook(kSphereDescFigure.role, { 8.25, false, QColor(255, 255, 128), false });
    QCOMPARE(textStyle(kSphereDescFigure.role).align, TextAlign::Left);
    QCOMPARE(textStyle(kSphereDescFigure.role).wrap, TextWrap::Wrap);
}

void tst_DiagramFigures::panels_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("heightAfterLoad");
    QTest::addColumn<int>("expandedLimit");
    QTest::addColumn<QString>("expandTimer");
    QTest::addColumn<QString>("collapseTimer");
    QTest::addColumn<QString>("headerBar");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("captionBox");
    QTest::addColumn<QString>("expandButton");
    QTest::addColumn<QString>("collapseButton");

    // Panels one and two load at 420, which equals kCollapsedHeight. Panel three loads at 435 and
    // expands only up to 4500 instead of 7020.
    QTest::newRow("one") << 0 << "picSplit" << 285 << 420 << 7020 << "Timer2"
                         << "Timer3"
                         << "PicSplitUpDown"
                         << "Characteristics Of Sphere (Sephiroth) And Their Attributes" << QRect(960, 75, 5715, 195)
                         << "picDown"
                         << "picup";
    QTest::newRow("two") << 1 << "picSplitTwo" << 735 << 420 << 7020 << "Timer4"
                         << "Timer5"
                         << "PicSplitUpDownTwo"
                         << "Characteristics Of Path And Its Attributes" << QRect(1560, 75, 4035, 195) << "picDownTwo"
                         << "picUpTwo";
    QTest::newRow("three") << 2 << "picSplitThree" << 1200 << 435 << 4500 << "Timer6"
                           << "Timer7"
                           << "Picture2"
                           << "More About Your Sun Sign" << QRect(2640, 75, 2520, 195) << "picDownThree"
                           << "picUpThree";
}

void tst_DiagramFigures::panels()
{
    QFETCH(int, panel);
    QFETCH(QString, name);
    QFETCH(int, top);
    QFETCH(int, heightAfterLoad);
    QFETCH(int, expandedLimit);
    QFETCH(QString, expandTimer);
    QFETCH(QString, collapseTimer);
    QFETCH(QString, headerBar);
    QFETCH(QString, caption);
    QFETCH(QRect, captionBox);
    QFETCH(QString, expandButton);
    QFETCH(QString, collapseButton);

    using namespace display;
    // kPanelFigures is indexed by panel position, and each entry repeats its Panel value, which is
    // compared so the table order cannot drift.
    const PanelFigure& figure = kPanelFigures[std::size_t(panel)];
    QCOMPARE(int(figure.panel), panel);
    QCOMPARE(text(figure.name), name);
    QCOMPARE(text(figure.headerName), headerBar);
    QCOMPARE(text(figure.caption), caption);
    QCOMPARE(rect(figure.captionBox), captionBox);

    // The setup stores timer and button ids. Their names come from the name tables, indexed
    // through indexOf.
    const PanelSetup& setup = panelSetup(static_cast<Panel>(panel));
    QCOMPARE(setup.loadTop, top);
    QCOMPARE(setup.loadHeight, heightAfterLoad);
    QCOMPARE(setup.expandedLimit, expandedLimit);
    QCOMPARE(text(kPanelTimerNames[indexOf(setup.expandTimer)]), expandTimer);
    QCOMPARE(text(kPanelTimerNames[indexOf(setup.collapseTimer)]), collapseTimer);
    QCOMPARE(text(kPanelButtonNames[indexOf(setup.expandButton)]), expandButton);
    QCOMPARE(text(kPanelButtonNames[indexOf(setup.collapseButton)]), collapseButton);
}

void tst_DiagramFigures::sharedPanelFigures()
{
    using namespace display;
    // All three panels and their header bars with the two buttons.
    QCOMPARE(kPanelLeft, 120);
    QCOMPARE(kPanelWidth, 7515);
    // The header bar is 405 twips high. The first row of sphere headings starts at 375, which is
    // why the existing note below says the bar hid the tops of their capitals.
    QCOMPARE(rect(kHeaderBarBox), QRect(0, 0, 7530, 405));
    QCOMPARE(colour(kHeaderBarGrey), QColor(64, 64, 64));
    // Only the button's left, width and height are fixed; its top is not compared. Its right edge
    // lies at 7050 + 390 = 7440, inside the 7530-wide header bar.
    QCOMPARE(kPanelButtonBox.left, 7050);
    QCOMPARE(kPanelButtonBox.width, 390);
    QCOMPARE(kPanelButtonBox.height, 390);
    QCOMPARE(kPanelTimerIntervalMs, 30);
    QCOMPARE(kPanelStep, 240);
    QCOMPARE(kCollapsedHeight, 420);

    // Panel one: the white rule between the two spheres, one pixel high.
    QCOMPARE(text(kRuleName), QStringLiteral("Line13"));
    // The rule's width of 7440 ends where the buttons end. Its top at 3600 lies just above the
    // second sphere's heading at 3720.
    QCOMPARE(rect(kRuleBox), QRect(0, 3600, 7440, 15));
    QCOMPARE(colour(kRuleWhite), QColor(255, 255, 255));

    // Panel two: the path's name and its paragraph above the attribute rows,
    // whose captions lie at 120 and values at 2520, every row one line high.
    QCOMPARE(kPathContent.size(), std::size_t(2));
    QCOMPARE(text(kPathContent[0].name), QStringLiteral("lblPathName"));
    QCOMPARE(rect(kPathContent[0].box), QRect(120, 480, 1380, 240));
    QCOMPARE(kPathContent[0].role, TextRole::OrangeHeading);
    QCOMPARE(text(kPathContent[1].name), QStringLiteral("lblPathDecs"));
    QCOMPARE(rect(kPathContent[1].box), QRect(120, 840, 7215, 1335));
    QCOMPARE(kPathContent[1].role, TextRole::Paragraph);
    // These match the caption left and value left used by kPathAttributeRows in pathAttributeRows.
    QCOMPARE(kPathCaptionLeft, 120);
    QCOMPARE(kPathValueLeft, 2520);
    // This is the same 195 that singleLine builds into every single-line box in these tests.
    QCOMPARE(kSingleLineHeight, 195);
}

void tst_DiagramFigures::sphereContentRows_data()
{
    using display::TextRole;
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nameOne");
    QTest::addColumn<QRect>("boxOne"); // width -1: as wide as its caption
    QTest::addColumn<QString>("nameTwo");
    QTest::addColumn<QRect>("boxTwo");
    QTest::addColumn<display::TextRole>("role");

    // row counts up as rows are added, so each row's place in this list is its index into
    // kSphereContentRows.
    int row = 0;
    const auto add = [&row](const char* tag, const char* caption, const char* nameOne, QRect boxOne,
                         const char* nameTwo, QRect boxTwo, TextRole role) {
        QTest::newRow(tag) << row++ << QString::fromLatin1(caption) << QString::fromLatin1(nameOne) << boxOne
                           << QString::fromLatin1(nameTwo) << boxTwo << role;
    };
    // Every box built this way is 195 high. Its width of -1 marks it for the place-and-height
    // check in sphereContentRows.
    const auto caption = [](int left, int top) { return QRect(left, top, -1, 195); };

    // The first row of headings sits 15 twips (one pixel) lower than at 360:
    // the grey header bar, 405 twips high, hid the top of their capitals.
    add("sphere name", "", "lblOneSphereHead", { 1927, 375, 1200, 240 }, "lblTwoSphereHead", { 1927, 3720, 1200, 240 },
        TextRole::SphereHeading);
    add("About Your Archangel", "About Your Archangel", "", { 5002, 375, 2370, 240 }, "", { 5002, 3720, 2370, 240 },
        TextRole::CentredCaption);
    // The second sphere's boxes sit 3360 twips below the first's: 600 becomes 3960 and 2040
    // becomes 5400. Only the heading row differs, 375 against 3720, because only the first heading
    // moved down.
    add("sphere description", "", "txtOneSphereDesc", { 120, 600, 4815, 1095 }, "txtTwoSphereDesc",
        { 120, 3960, 4815, 1095 }, TextRole::TextBox);
    add("archangel description", "", "txtOneAngelDesc", { 5040, 600, 2295, 1095 }, "txtTwoAngelDesc",
        { 5040, 3960, 2295, 1095 }, TextRole::TextBox);
    // Many boxes in the second column start 15 twips further left than their first-column partner,
    // for example 495 against 480.
    add("Sphere Sign", "Sphere Sign", "", caption(495, 1800), "", caption(480, 5160), TextRole::FieldCaption);
    add("Position In Tree Of Life", "Position In Tree Of Life", "", caption(2640, 1800), "", caption(2640, 5160),
        TextRole::FieldCaption);
    add("Planetary Ruler", "Planetary Ruler", "", caption(5415, 1800), "", caption(5400, 5160), TextRole::FieldCaption);
    add("sphere sign", "", "lblOneSphereSign", singleLine(375, 2040, 1350), "lblTwoSphereSign",
        singleLine(360, 5400, 1350), TextRole::CentredValue);
    // The position value sits 30 twips lower than the other two values in its row (2070 against
    // 2040), and the second column keeps that offset (5430 against 5400).
    add("position", "", "lblOnePositionInTreeOfLife", singleLine(2655, 2070, 2250), "lblTwoPositionInTreeOfLife",
        singleLine(2640, 5430, 2250), TextRole::CentredValue);
    add("planetary ruler", "", "lblOnePlanetaryRuler", singleLine(5325, 2040, 1695), "lblTwoPlanetaryRuler",
        singleLine(5310, 5400, 1695), TextRole::CentredValue);
    add("Archangel", "Archangel", "", caption(555, 2325), "", caption(540, 5685), TextRole::FieldCaption);
    add("Lucky Day", "Lucky Day", "", caption(3285, 2325), "", caption(3270, 5685), TextRole::FieldCaption);
    // The Color caption keeps its trailing space, because captions are compared exactly.
    add("Color", "Color ", "", caption(5880, 2325), "", caption(5865, 5685), TextRole::FieldCaption);
    add("archangel", "", "lblOneArchangel", singleLine(435, 2595, 1230), "lblTwoArchangel", singleLine(420, 5955, 1230),
        TextRole::CentredValue);
    add("lucky day", "", "lblOneLuckyDay", singleLine(3195, 2595, 1185), "lblTwoLuckyDay", singleLine(3180, 5955, 1185),
        TextRole::CentredValue);
    add("colour", "", "lblOneColor", singleLine(5790, 2595, 750), "lblTwoColor", singleLine(5775, 5955, 750),
        TextRole::CentredValue);
    add("Wood", "Wood", "", caption(780, 2850), "", caption(765, 6210), TextRole::FieldCaption);
    add("Keyword", "Keyword", "", caption(3360, 2850), "", caption(3345, 6210), TextRole::FieldCaption);
    add("Metal", "Metal", "", caption(5910, 2850), "", caption(5895, 6210), TextRole::FieldCaption);
    add("wood", "", "lblOneWood", singleLine(660, 3120, 780), "lblTwoWood", singleLine(645, 6480, 780),
        TextRole::CentredValue);
    // The keyword box is 435 high instead of 195 and uses the wrapping role, so a long keyword can
    // take two lines.
    add("keyword, two lines", "", "lblOneKeyword", { 2520, 3120, 2520, 435 }, "lblTwoKeyword",
        { 2505, 6480, 2520, 435 }, TextRole::WrappedValue);
    add("metal", "", "lblOneMetal", singleLine(5790, 3120, 765), "lblTwoMetal", singleLine(5775, 6480, 765),
        TextRole::CentredValue);
}

void tst_DiagramFigures::sphereContentRows()
{
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QString, nameOne);
    QFETCH(QRect, boxOne);
    QFETCH(QString, nameTwo);
    QFETCH(QRect, boxTwo);
    QFETCH(display::TextRole, role);

    using namespace display;
    // The table holds 22 rows, and every one of them is listed above.
    QCOMPARE(kSphereContentRows.size(), std::size_t(22));
    const SphereContentRow& content = kSphereContentRows[std::size_t(row)];
    QCOMPARE(text(content.caption), caption);
    QCOMPARE(text(content.nameOne), nameOne);
    QCOMPARE(text(content.nameTwo), nameTwo);
    QCOMPARE(content.role, role);
    // Both sphere columns go through the same check, pairing each stored TwipsRect with its
    // expected QRect.
    for (const auto& [actual, expected] :
        { std::pair { content.boxOne, boxOne }, std::pair { content.boxTwo, boxTwo } }) {
        if (expected.width() < 0) {
            // A caption's box is as wide as its text: only its place and height are fixed.
            QCOMPARE(QPoint(actual.left, actual.top), expected.topLeft());
            QCOMPARE(actual.height, expected.height());
        } else {
            QCOMPARE(rect(actual), expected);
        }
    }
}

void tst_DiagramFigures::pathAttributeRows_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rowTop");
    QTest::addColumn<int>("valueWidth");

    // Rows are found by control name, not by position. Each expected top follows from the row's
    // place: Hebrew Letter at index 0 is at 2520, and Element at index 6 is at 2520 + 6 × 640 =
    // 6360.
    QTest::newRow("Hebrew Letter") << "Hebrew Letter"
                                   << "lblHebrewLetter" << 2520 << 4680;
    QTest::newRow("Location") << "Location"
                              << "lblLocation" << 3160 << 1065;
    QTest::newRow("Tarot Correspondence") << "Tarot Correspondence"
                                          << "lblTarotCorrespondence" << 3800 << 2355;
    QTest::newRow("Corresponding Planet") << "Corresponding Planet"
                                          << "lblCorrespondingPlanet" << 4440 << 2280;
    QTest::newRow("Yetsiratic Attribution") << "Yetsiratic Attribution"
                                            << "lblYetsiraticAttribution" << 5080 << 2220;
    QTest::newRow("Color") << "Color"
                           << "lblColor" << 5720 << 750;
    QTest::newRow("Element") << "Element"
                             << "lblElement" << 6360 << 1035;
}

void tst_DiagramFigures::pathAttributeRows()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(int, rowTop);
    QFETCH(int, valueWidth);

    using namespace display;
    // The row of this attribute, one line high: caption at 120, value at 2520.
    const PathAttributeRow* found = nullptr;
    int index = 0;
    for (int i = 0; i < int(kPathAttributeRows.size()); ++i) {
        // QVERIFY2 returns from the test on a second match, so a repeated control name fails
        // instead of the later row being kept silently.
        if (text(kPathAttributeRows[std::size_t(i)].name) == name) {
            QVERIFY2(!found, "one row per control");
            found = &kPathAttributeRows[std::size_t(i)];
            index = i;
        }
    }
    QVERIFY(found);
    // The size is checked after the search, so a missing row is reported as not found before a
    // count mismatch is.
    QCOMPARE(kPathAttributeRows.size(), std::size_t(7));
    QCOMPARE(text(found->caption), caption);
    // The expected top is checked as the first top plus the index times the spacing, so the table
    // order decides where each row is placed.
    QCOMPARE(kPathRowFirstTop + index * kPathRowSpacing, rowTop);
    QCOMPARE(found->valueWidth, valueWidth);
}

void tst_DiagramFigures::sunSignContent_data()
{
    using display::TextRole;
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<display::TextRole>("role");

    // Four figures in table order: the sign name heading, the portrait paragraph, the fixed
    // caption, and the path name beside it.
    QTest::newRow("sun sign name") << 0 << "lblSunSignName"
                                   << "" << QRect(120, 480, 1755, 240) << TextRole::OrangeHeading;
    QTest::newRow("sun sign portrait") << 1 << "lblSunSignDesc"
                                       << "" << QRect(120, 840, 7215, 2775) << TextRole::Paragraph;
    // Starts at 120, not 240: in the fonts present, at 240 the caption ran
    // into the path name beside it.
    QTest::newRow("path caption") << 2 << ""
                                  << "Path Associated With Your Sun Sign" << QRect(120, 3840, 3870, 240)
                                  << TextRole::OrangeHeading;
    // The caption ends at 120 + 3870 = 3990, leaving 210 twips before the path name at 4200.
    QTest::newRow("path name") << 3 << "lblLiesPathName"
                               << "" << QRect(4200, 3840, 1695, 240) << TextRole::GreenHeading;
}

void tst_DiagramFigures::sunSignContent()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, box);
    QFETCH(display::TextRole, role);

    // All four rows are checked against a table of exactly four figures.
    QCOMPARE(display::kSunSignContent.size(), std::size_t(4));
    const display::ContentFigure& figure = display::kSunSignContent[std::size_t(row)];
    QCOMPARE(text(figure.name), name);
    QCOMPARE(text(figure.caption), caption);
    QCOMPARE(rect(figure.box), box);
    QCOMPARE(figure.role, role);
}

void tst_DiagramFigures::textLooks_data()
{
    using display::TextRole;
    QTest::addColumn<display::TextRole>("role");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("onWhite");

    // Headings and captions are underlined. Values are orange, and paragraphs and text boxes are
    // dark red on white. Every size is either 8.25 or 9.75 points.
    QTest::newRow("panel header caption") << TextRole::HeaderCaption << 8.25 << true << QColor(255, 255, 0) << false;
    QTest::newRow("field caption") << TextRole::FieldCaption << 8.25 << true << kCaptionBlue << false;
    QTest::newRow("About Your Archangel") << TextRole::CentredCaption << 9.75 << true << kCaptionBlue << false;
    QTest::newRow("sphere name") << TextRole::SphereHeading << 9.75 << true << QColor(0, 255, 255) << false;
    QTest::newRow("path and sun sign names") << TextRole::OrangeHeading << 9.75 << true << kOrange << false;
    QTest::newRow("path the sun sign lies on") << TextRole::GreenHeading << 9.75 << true << QColor(0, 255, 0) << false;
    QTest::newRow("sphere value") << TextRole::CentredValue << 8.25 << false << kOrange << false;
    QTest::newRow("keyword value") << TextRole::WrappedValue << 8.25 << false << kOrange << false;
    QTest::newRow("path value") << TextRole::LeftValue << 8.25 << false << kOrange << false;
    QTest::newRow("paragraph") << TextRole::Paragraph << 8.25 << false << kDarkRed << true;
    QTest::newRow("text box") << TextRole::TextBox << 8.25 << false << kDarkRed << true;
}

void tst_DiagramFigures::textLooks()
{
    QFETCH(display::TextRole, role);
    QFETCH(double, points);
    QFETCH(bool, underlined);
    QFETCH(QColor, color);
    QFETCH(bool, onWhite);
    // Every role checks size, underline, colour and background. The checks below add alignment and
    // wrapping only for the roles they name.
    compareLook(role, { points, underlined, color, onWhite });

    // Sphere values are centred, path values left-aligned; the keyword and
    // the paragraphs wrap.
    using namespace display;
    if (role == TextRole::CentredValue || role == TextRole::WrappedValue)
        QCOMPARE(textStyle(role).align, TextAlign::Centre);
    if (role == TextRole::LeftValue)
        QCOMPARE(textStyle(role).align, TextAlign::Left);
    if (role == TextRole::WrappedValue || role == TextRole::Paragraph)
        QCOMPARE(textStyle(role).wrap, TextWrap::Wrap);
}

// QTEST_MAIN creates an application object before the tests run, which the two reading test
// binaries skip.
QTEST_MAIN(tst_DiagramFigures)
#include "tst_diagramfigures.moc"
