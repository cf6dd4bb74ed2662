#pragma once

#include "DisplayStyle.h"
#include "PanelAnimation.h"
#include "Reading.h"
#include "TreeLayout.h"
#include "Twips.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The reading window's layout outside the diagram, in twips relative to each
// control's container: the window and its three groups, the sphere browser,
// the three detail panels with their header bars and their contents. frmDisplay
// builds its controls from these tables in loops.

namespace display {

inline constexpr int kClientWidth = 13995;
inline constexpr int kClientHeight = 8415;
inline constexpr std::string_view kWindowCaption = "Orvalith v1.0";
inline constexpr Rgb kFrameCaptionYellow = kYellow;

struct GroupFigure {
    std::string_view name;
    std::string_view caption;
    TwipsRect box;
};

inline constexpr GroupFigure kFrame1 { "Frame1", "Kabbalah Tree Of Life", { 120, -30, 5895, 8415 } };
inline constexpr GroupFigure kFrame2 { "Frame2", "",
    { 60, 480, kTreeAreaWidth, kTreeAreaHeight } }; // inside Frame1; the diagram
inline constexpr GroupFigure kFrame3 { "Frame3", "Detailed Reading", { 6120, -30, 7740, 8415 } };

// --- Text styles ---------------------------------------------------------------

// Every text of the panels and the browser has one of these looks. All are
// Verdana bold on a transparent background unless the style says otherwise.
enum class TextRole : unsigned char {
    HeaderCaption, // the caption on a panel's header bar
    FieldCaption, // "Sphere Sign", "Hebrew Letter", ...
    CentredCaption, // "About Your Archangel"
    SphereHeading, // lblOneSphereHead, lblTwoSphereHead
    OrangeHeading, // lblPathName, lblSunSignName, "Path Associated With Your Sun Sign"
    GreenHeading, // lblLiesPathName
    CentredValue, // the values of panel one
    WrappedValue, // lblOneKeyword, lblTwoKeyword: centred, two lines
    LeftValue, // the values of panel two
    Paragraph, // lblPathDecs, lblSunSignDesc: dark red on white, wrapping, scrolling if longer than the box
    TextBox, // the four read-only description text boxes
    BrowserName, // lblSphereName
    BrowserParagraph, // lblSphereDesc
};
inline constexpr std::size_t kTextRoleCount = 13;

enum class TextAlign : unsigned char { Left, Centre };
enum class TextWrap : unsigned char { SingleLine, Wrap };
enum class TextBackground : unsigned char { Transparent, White };

struct TextStyle {
    TextRole role;
    double points;
    Underline underline;
    Rgb color;
    TextAlign align;
    TextWrap wrap;
    TextBackground background;
};

inline constexpr Rgb kCaptionBlue { 128, 128, 255 };
inline constexpr Rgb kValueOrange { 255, 128, 0 };
inline constexpr Rgb kDescriptionText { 64, 0, 0 };

inline constexpr std::array<TextStyle, kTextRoleCount> kTextStyles = { {
    { TextRole::HeaderCaption, kNormalPoints, Underline::Yes, kYellow, TextAlign::Centre, TextWrap::SingleLine,
        TextBackground::Transparent },
    { TextRole::FieldCaption, kNormalPoints, Underline::Yes, kCaptionBlue, TextAlign::Left, TextWrap::SingleLine,
        TextBackground::Transparent },
    { TextRole::CentredCaption, kHeadingPoints, Underline::Yes, kCaptionBlue, TextAlign::Centre, TextWrap::SingleLine,
        TextBackground::Transparent },
    { TextRole::SphereHeading, kHeadingPoints, Underline::Yes, kCyan, TextAlign::Centre, TextWrap::SingleLine,
        TextBackground::Transparent },
    { TextRole::OrangeHeading, kHeadingPoints, Underline::Yes, kValueOrange, TextAlign::Left, TextWrap::SingleLine,
        TextBackground::Transparent },
    { TextRole::GreenHeading, kHeadingPoints, Underline::Yes, kGreen, TextAlign::Left, TextWrap::SingleLine,
        TextBackground::Transparent },
    { TextRole::CentredValue, kNormalPoints, Underline::No, kValueOrange, TextAlign::Centre, TextWrap::SingleLine,
        TextBackground::Transparent },
    { TextRole::WrappedValue, kNormalPoints, Underline::No, kValueOrange, TextAlign::Centre, TextWrap::Wrap,
        TextBackground::Transparent },
    { TextRole::LeftValue, kNormalPoints, Underline::No, kValueOrange, TextAlign::Left, TextWrap::SingleLine,
        TextBackground::Transparent },
    { TextRole::Paragraph, kNormalPoints, Underline::No, kDescriptionText, TextAlign::Left, TextWrap::Wrap,
        TextBackground::White },
    { TextRole::TextBox, kNormalPoints, Underline::No, kDescriptionText, TextAlign::Left, TextWrap::Wrap,
        TextBackground::White },
    { TextRole::BrowserName, kBrowserNamePoints, Underline::Yes, { 255, 0, 255 }, TextAlign::Centre,
        TextWrap::SingleLine, TextBackground::Transparent },
    { TextRole::BrowserParagraph, kNormalPoints, Underline::No, { 255, 255, 128 }, TextAlign::Left, TextWrap::Wrap,
        TextBackground::Transparent },
} };

constexpr const TextStyle& textStyle(TextRole role) { return kTextStyles[static_cast<std::size_t>(role)]; }

// --- What a reading fills ------------------------------------------------------

// The controls of panel one that show an attribute of a sphere; each of the
// two spheres has one of each. A reading fills them in this order.
enum class SphereControl : unsigned char {
    SphereHead,
    SphereDesc,
    AngelDesc,
    SphereSign,
    PositionInTreeOfLife,
    PlanetaryRuler,
    Archangel,
    LuckyDay,
    Color,
    Wood,
    Keyword,
    Metal,
};
inline constexpr std::size_t kSphereControlCount = 12;

struct SphereControlValue {
    SphereControl control;
    std::string SphereView::*value;
};

inline constexpr std::array<SphereControlValue, kSphereControlCount> kSphereControlValues = { {
    { SphereControl::SphereHead, &SphereView::sphereName },
    { SphereControl::SphereDesc, &SphereView::sphereDesc },
    { SphereControl::AngelDesc, &SphereView::angelDesc },
    { SphereControl::SphereSign, &SphereView::sphereSign },
    { SphereControl::PositionInTreeOfLife, &SphereView::positionInTreeOfLife },
    { SphereControl::PlanetaryRuler, &SphereView::planetaryRuler },
    { SphereControl::Archangel, &SphereView::archangel },
    { SphereControl::LuckyDay, &SphereView::luckyDay },
    { SphereControl::Color, &SphereView::color },
    { SphereControl::Wood, &SphereView::wood },
    { SphereControl::Keyword, &SphereView::keyword },
    { SphereControl::Metal, &SphereView::metal },
} };

// The controls of panels two and three that show a field of the reading. A
// reading fills them in this order: the path panel, then the sun-sign panel.
enum class ReadingControl : unsigned char {
    PathName,
    PathDesc,
    HebrewLetter,
    Location,
    TarotCorrespondence,
    CorrespondingPlanet,
    YetsiraticAttribution,
    PathColor,
    Element,
    SunSignDesc,
    SunSignName,
    LiesPathName,
};
inline constexpr std::size_t kReadingControlCount = 12;

struct ReadingControlValue {
    ReadingControl control;
    std::string Reading::*value;
};

inline constexpr std::array<ReadingControlValue, kReadingControlCount> kReadingControlValues = { {
    { ReadingControl::PathName, &Reading::pathName },
    { ReadingControl::PathDesc, &Reading::pathDesc },
    { ReadingControl::HebrewLetter, &Reading::hebrewLetter },
    { ReadingControl::Location, &Reading::location },
    { ReadingControl::TarotCorrespondence, &Reading::tarotCorrespondence },
    { ReadingControl::CorrespondingPlanet, &Reading::correspondingPlanet },
    { ReadingControl::YetsiraticAttribution, &Reading::yetsiraticAttribution },
    { ReadingControl::PathColor, &Reading::pathColor },
    { ReadingControl::Element, &Reading::element },
    { ReadingControl::SunSignDesc, &Reading::sunSignDesc },
    { ReadingControl::SunSignName, &Reading::sunSignName },
    // The sun-sign panel repeats the reading's path name.
    { ReadingControl::LiesPathName, &Reading::pathName },
} };

// The four description boxes and the two paragraphs are named for assistive
// technology after what they describe, which the reading gives: the sphere,
// its archangel, the path, the sun sign ("Netzach description").
struct SphereDescriptionName {
    SphereControl box;
    std::string SphereView::*subject;
};

inline constexpr std::array<SphereDescriptionName, 2> kSphereDescriptionNames = { {
    { SphereControl::SphereDesc, &SphereView::sphereName },
    { SphereControl::AngelDesc, &SphereView::archangel },
} };

struct ReadingDescriptionName {
    ReadingControl box;
    std::string Reading::*subject;
};

inline constexpr std::array<ReadingDescriptionName, 2> kReadingDescriptionNames = { {
    { ReadingControl::PathDesc, &Reading::pathName },
    { ReadingControl::SunSignDesc, &Reading::sunSignName },
} };

// A paragraph's white margin round its text, in pixels.
inline constexpr int kParagraphMargin = 2;

constexpr std::size_t indexOf(SphereControl control) { return static_cast<std::size_t>(control); }
constexpr std::size_t indexOf(ReadingControl control) { return static_cast<std::size_t>(control); }

// --- Controls ------------------------------------------------------------------

// One control of a panel or of the browser. Static captions carry no name;
// a control that a reading fills says which one it is. A single-line label
// of table width 0 takes the width of its caption.
struct ContentFigure {
    std::string_view name;
    std::string_view caption;
    TwipsRect box;
    TextRole role;
    std::optional<ReadingControl> control {};
};

// --- Sphere browser (inside Frame3, below the collapsed panels) -----------------

inline constexpr ContentFigure kSphereNameFigure { "lblSphereName", "", { 3480, 1920, 915, 210 },
    TextRole::BrowserName };
inline constexpr ContentFigure kSphereDescFigure { "lblSphereDesc", "", { 240, 2160, 7335, 2655 },
    TextRole::BrowserParagraph };

// --- The three panels ----------------------------------------------------------

inline constexpr int kPanelLeft = 120;
inline constexpr int kPanelWidth = 7515;
inline constexpr TwipsRect kHeaderBarBox { 0, 0, 7530, 405 };
inline constexpr Rgb kHeaderBarGrey = kGrey;
inline constexpr TwipsRect kPanelButtonBox { 7050, 0, 390, 390 };

struct PanelFigure {
    Panel panel;
    std::string_view name;
    std::string_view headerName;
    std::string_view caption;
    TwipsRect captionBox;
};

inline constexpr std::array<PanelFigure, kPanelCount> kPanelFigures = { {
    { Panel::One, "picSplit", "PicSplitUpDown", "Characteristics Of Sphere (Sephiroth) And Their Attributes",
        { 960, 75, 5715, 195 } },
    { Panel::Two, "picSplitTwo", "PicSplitUpDownTwo", "Characteristics Of Path And Its Attributes",
        { 1560, 75, 4035, 195 } },
    { Panel::Three, "picSplitThree", "Picture2", "More About Your Sun Sign", { 2640, 75, 2520, 195 } },
} };

inline constexpr std::array<std::string_view, kPanelButtonCount> kPanelButtonNames = {
    "picDown",
    "picup",
    "picDownTwo",
    "picUpTwo",
    "picDownThree",
    "picUpThree",
};

inline constexpr std::array<std::string_view, kPanelTimerCount> kPanelTimerNames = {
    "Timer2",
    "Timer3",
    "Timer4",
    "Timer5",
    "Timer6",
    "Timer7",
};

// Panel one: the same fields for both spheres, sphere one above the white
// rule and sphere two below it. A row that a reading fills names the control.
struct SphereContentRow {
    TextRole role;
    std::string_view caption;
    std::string_view nameOne;
    TwipsRect boxOne;
    std::string_view nameTwo;
    TwipsRect boxTwo;
    std::optional<SphereControl> control {};
};

inline constexpr std::array<SphereContentRow, 22> kSphereContentRows = { {
    // The first row lies one pixel lower than the layout's 360 twips: the
    // header bar above it ends at 405, and fonts that sit higher on their
    // line than Verdana lose the top of their capitals to it.
    { TextRole::SphereHeading, "", "lblOneSphereHead", { 1927, 375, 1200, 240 }, "lblTwoSphereHead",
        { 1927, 3720, 1200, 240 }, SphereControl::SphereHead },
    { TextRole::CentredCaption, "About Your Archangel", "", { 5002, 375, 2370, 240 }, "", { 5002, 3720, 2370, 240 } },
    { TextRole::TextBox, "", "txtOneSphereDesc", { 120, 600, 4815, 1095 }, "txtTwoSphereDesc",
        { 120, 3960, 4815, 1095 }, SphereControl::SphereDesc },
    { TextRole::TextBox, "", "txtOneAngelDesc", { 5040, 600, 2295, 1095 }, "txtTwoAngelDesc",
        { 5040, 3960, 2295, 1095 }, SphereControl::AngelDesc },
    { TextRole::FieldCaption, "Sphere Sign", "", line(495, 1800), "", line(480, 5160) },
    { TextRole::FieldCaption, "Position In Tree Of Life", "", line(2640, 1800), "", line(2640, 5160) },
    { TextRole::FieldCaption, "Planetary Ruler", "", line(5415, 1800), "", line(5400, 5160) },
    { TextRole::CentredValue, "", "lblOneSphereSign", line(375, 2040, 1350), "lblTwoSphereSign", line(360, 5400, 1350),
        SphereControl::SphereSign },
    { TextRole::CentredValue, "", "lblOnePositionInTreeOfLife", line(2655, 2070, 2250), "lblTwoPositionInTreeOfLife",
        line(2640, 5430, 2250), SphereControl::PositionInTreeOfLife },
    { TextRole::CentredValue, "", "lblOnePlanetaryRuler", line(5325, 2040, 1695), "lblTwoPlanetaryRuler",
        line(5310, 5400, 1695), SphereControl::PlanetaryRuler },
    { TextRole::FieldCaption, "Archangel", "", line(555, 2325), "", line(540, 5685) },
    { TextRole::FieldCaption, "Lucky Day", "", line(3285, 2325), "", line(3270, 5685) },
    { TextRole::FieldCaption, "Color ", "", line(5880, 2325), "", line(5865, 5685) },
    { TextRole::CentredValue, "", "lblOneArchangel", line(435, 2595, 1230), "lblTwoArchangel", line(420, 5955, 1230),
        SphereControl::Archangel },
    { TextRole::CentredValue, "", "lblOneLuckyDay", line(3195, 2595, 1185), "lblTwoLuckyDay", line(3180, 5955, 1185),
        SphereControl::LuckyDay },
    { TextRole::CentredValue, "", "lblOneColor", line(5790, 2595, 750), "lblTwoColor", line(5775, 5955, 750),
        SphereControl::Color },
    { TextRole::FieldCaption, "Wood", "", line(780, 2850), "", line(765, 6210) },
    { TextRole::FieldCaption, "Keyword", "", line(3360, 2850), "", line(3345, 6210) },
    { TextRole::FieldCaption, "Metal", "", line(5910, 2850), "", line(5895, 6210) },
    { TextRole::CentredValue, "", "lblOneWood", line(660, 3120, 780), "lblTwoWood", line(645, 6480, 780),
        SphereControl::Wood },
    { TextRole::WrappedValue, "", "lblOneKeyword", { 2520, 3120, 2520, 435 }, "lblTwoKeyword",
        { 2505, 6480, 2520, 435 }, SphereControl::Keyword },
    { TextRole::CentredValue, "", "lblOneMetal", line(5790, 3120, 765), "lblTwoMetal", line(5775, 6480, 765),
        SphereControl::Metal },
} };

// The white rule between the two spheres.
inline constexpr std::string_view kRuleName = "Line13";
inline constexpr TwipsRect kRuleBox { 0, 3600, 7440, 15 }; // one pixel high
inline constexpr Rgb kRuleWhite = kWhite;

// Panel two: the path's name and paragraph, then one row per attribute with a
// caption at the left and its value further right.
inline constexpr std::array<ContentFigure, 2> kPathContent = { {
    { "lblPathName", "", { 120, 480, 1380, 240 }, TextRole::OrangeHeading, ReadingControl::PathName },
    { "lblPathDecs", "", { 120, 840, 7215, 1335 }, TextRole::Paragraph, ReadingControl::PathDesc },
} };

struct PathAttributeRow {
    std::string_view caption;
    std::string_view name;
    int valueWidth;
    ReadingControl control;
};

inline constexpr int kPathRowFirstTop = 2520;
inline constexpr int kPathRowSpacing = 640;
inline constexpr int kPathCaptionLeft = 120;
inline constexpr int kPathValueLeft = 2520;

inline constexpr std::array<PathAttributeRow, 7> kPathAttributeRows = { {
    { "Hebrew Letter", "lblHebrewLetter", 4680, ReadingControl::HebrewLetter },
    { "Location", "lblLocation", 1065, ReadingControl::Location },
    { "Tarot Correspondence", "lblTarotCorrespondence", 2355, ReadingControl::TarotCorrespondence },
    { "Corresponding Planet", "lblCorrespondingPlanet", 2280, ReadingControl::CorrespondingPlanet },
    { "Yetsiratic Attribution", "lblYetsiraticAttribution", 2220, ReadingControl::YetsiraticAttribution },
    { "Color", "lblColor", 750, ReadingControl::PathColor },
    { "Element", "lblElement", 1035, ReadingControl::Element },
} };

// Panel three: the sun sign's name and portrait and the path it lies on.
inline constexpr std::array<ContentFigure, 4> kSunSignContent = { {
    { "lblSunSignName", "", { 120, 480, 1755, 240 }, TextRole::OrangeHeading, ReadingControl::SunSignName },
    { "lblSunSignDesc", "", { 120, 840, 7215, 2775 }, TextRole::Paragraph, ReadingControl::SunSignDesc },
    // The caption starts at 120 twips, like the panel's other headings,
    // not at 240: in fonts wider than Verdana it runs into the path name.
    { "", "Path Associated With Your Sun Sign", { 120, 3840, 3870, 240 }, TextRole::OrangeHeading },
    { "lblLiesPathName", "", { 4200, 3840, 1695, 240 }, TextRole::GreenHeading, ReadingControl::LiesPathName },
} };

constexpr bool layoutTablesInOrder()
{
    for (std::size_t i = 0; i < kTextStyles.size(); ++i) {
        if (static_cast<std::size_t>(kTextStyles[i].role) != i)
            return false;
    }
    for (std::size_t i = 0; i < kPanelFigures.size(); ++i) {
        if (indexOf(kPanelFigures[i].panel) != i)
            return false;
    }
    for (std::size_t i = 0; i < kSphereControlValues.size(); ++i) {
        if (indexOf(kSphereControlValues[i].control) != i)
            return false;
    }
    for (std::size_t i = 0; i < kReadingControlValues.size(); ++i) {
        if (indexOf(kReadingControlValues[i].control) != i)
            return false;
    }
    return true;
}
static_assert(layoutTablesInOrder(), "layout tables must follow their enums' order");

// Every control a reading fills is placed exactly once, by a named row, and
// every named row of panel one is filled by the reading.
constexpr bool filledControlsPlacedOnce()
{
    std::array<int, kSphereControlCount> sphereControls {};
    for (const SphereContentRow& row : kSphereContentRows) {
        if (row.control.has_value() == row.nameOne.empty() || row.nameOne.empty() != row.nameTwo.empty())
            return false;
        if (row.control)
            ++sphereControls[indexOf(*row.control)];
    }
    std::array<int, kReadingControlCount> readingControls {};
    for (const ContentFigure& figure : kPathContent) {
        if (figure.control.has_value() == figure.name.empty())
            return false;
        if (figure.control)
            ++readingControls[indexOf(*figure.control)];
    }
    for (const PathAttributeRow& row : kPathAttributeRows)
        ++readingControls[indexOf(row.control)];
    for (const ContentFigure& figure : kSunSignContent) {
        if (figure.control.has_value() == figure.name.empty())
            return false;
        if (figure.control)
            ++readingControls[indexOf(*figure.control)];
    }
    for (const int count : sphereControls) {
        if (count != 1)
            return false;
    }
    for (const int count : readingControls) {
        if (count != 1)
            return false;
    }
    return true;
}
static_assert(filledControlsPlacedOnce(), "each control a reading fills needs exactly one named row");

} // namespace display
