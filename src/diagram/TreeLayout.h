#pragma once

#include "DisplayStyle.h"
#include "Reading.h"
#include "Sphere.h"
#include "SunSign.h"
#include "TreePath.h"
#include "Twips.h"

#include <QLineF>
#include <QRectF>

#include <array>
#include <cstddef>
#include <string_view>

// The fixed drawing of the Tree of Life, in twips relative to the diagram
// area (Frame2). paintTree (TreePicture.h) maps these tables to pixels; no
// coordinate of the diagram is written anywhere else.

// The diagram area: the size of the reading window's Frame2.
inline constexpr int kTreeAreaWidth = 5680;
inline constexpr int kTreeAreaHeight = 7455;

struct TwipsSegment {
    int x1;
    int y1;
    int x2;
    int y2;
};

// The diagram is drawn in logical pixels with fractions, so that its shapes
// stay where the twips put them at any device-pixel ratio.
inline QRectF toPixelsF(const TwipsRect& box)
{
    constexpr double scale = kTwipsPerPixel;
    return QRectF(box.left / scale, box.top / scale, box.width / scale, box.height / scale);
}

inline QLineF toPixelsF(const TwipsSegment& segment)
{
    constexpr double scale = kTwipsPerPixel;
    return QLineF(segment.x1 / scale, segment.y1 / scale, segment.x2 / scale, segment.y2 / scale);
}

inline constexpr Rgb kShapeGrey = display::kGrey;
inline constexpr Rgb kSphereLabelCyan = display::kCyan;
inline constexpr Rgb kPathLabelGreen = display::kGreen;
inline constexpr Rgb kLeaderLineGreen { 139, 193, 119 };
inline constexpr Rgb kSignLabelWhite = display::kWhite;
inline constexpr Rgb kHintYellow = display::kYellow;

inline constexpr int kPathLineWidthPixels = 6;
inline constexpr int kLeaderLineWidthPixels = 2;

// --- Spheres -----------------------------------------------------------------

inline constexpr int kCircleWidth = 735;
inline constexpr int kCircleHeight = 615;

// One circle of ShpCircle and the lblClick label over it, both at the
// sphere's circle index. The captions' blanks place the number and the name on
// two centred lines.
struct SphereFigure {
    SphereId sphere;
    int circleLeft;
    int circleTop;
    std::string_view caption;
    TwipsRect labelBox;

    constexpr TwipsRect circleBox() const { return { circleLeft, circleTop, kCircleWidth, kCircleHeight }; }
};

inline constexpr std::array<SphereFigure, kSphereCount> kSphereFigures = { {
    { SphereId::Keter, 1560, 120, "   1   Keter", { 1560, 120, 735, 615 } },
    { SphereId::Chokmah, 2760, 1080, " 2 Chokmah", { 2640, 1080, 975, 615 } },
    { SphereId::Binah, 360, 1080, "     3     Binah", { 360, 1080, 735, 615 } },
    { SphereId::Chesed, 2760, 2520, " 4 Chesed", { 2760, 2520, 735, 615 } },
    { SphereId::Gevurah, 360, 2520, "5 Gevurah", { 240, 2520, 855, 615 } },
    { SphereId::Tiphereth, 1560, 3600, "6 Tiphereth", { 1440, 3600, 975, 615 } },
    { SphereId::Netzach, 2760, 4560, " 7 Netzach", { 2640, 4560, 975, 615 } },
    { SphereId::Hod, 360, 4560, "    8    Hod", { 360, 4560, 735, 615 } },
    { SphereId::Yesod, 1560, 5520, " 9  Yesod", { 1560, 5520, 735, 615 } },
    { SphereId::Malkhuth, 1560, 6600, " 10 Malkhuth", { 1440, 6600, 945, 615 } },
    { SphereId::Daat, 1560, 1560, "         Daat", { 1560, 1560, 735, 615 } },
} };

// The one sphere drawn with an outline: Daat, dotted.
inline constexpr SphereId kOutlinedSphere = SphereId::Daat;
inline constexpr Rgb kDaatOutline = display::kCyan;

// --- Path lines --------------------------------------------------------------

// The twenty-two path lines (PathLineId, TreePath.h), lower tree position first.
struct PathLineFigure {
    PathLineId id;
    TwipsSegment segment;
};

inline constexpr std::array<PathLineFigure, kPathLineCount> kPathLineFigures = { {
    { PathLineId::ln12, { 2160, 600, 3000, 1080 } },
    { PathLineId::ln13, { 1800, 480, 720, 1200 } },
    { PathLineId::ln16, { 1920, 720, 1920, 3600 } },
    { PathLineId::ln23, { 960, 1440, 2760, 1440 } },
    { PathLineId::ln24, { 3240, 1680, 3240, 2640 } },
    { PathLineId::ln26, { 3000, 1560, 1920, 3840 } },
    { PathLineId::ln35, { 600, 1560, 600, 2640 } },
    { PathLineId::ln36, { 840, 1560, 1800, 3600 } },
    { PathLineId::ln45, { 960, 2760, 2760, 2760 } },
    { PathLineId::ln46, { 2880, 2880, 2040, 3720 } },
    { PathLineId::ln47, { 3240, 3120, 3240, 4680 } },
    { PathLineId::ln56, { 960, 2880, 1800, 3720 } },
    { PathLineId::ln58, { 600, 3000, 600, 4680 } },
    { PathLineId::ln67, { 2160, 4080, 2880, 4800 } },
    { PathLineId::ln68, { 1680, 4080, 960, 4800 } },
    { PathLineId::ln69, { 1920, 4200, 1920, 5520 } },
    { PathLineId::ln78, { 1080, 4800, 2880, 4800 } },
    { PathLineId::ln79, { 2880, 5040, 2160, 5640 } },
    { PathLineId::ln89, { 960, 5040, 1680, 5760 } },
    { PathLineId::ln710, { 3120, 5040, 2160, 6720 } },
    { PathLineId::ln810, { 720, 5040, 1680, 6720 } },
    { PathLineId::ln910, { 1920, 6120, 1920, 6600 } },
} };

// --- Path-name labels and their leader lines ---------------------------------

inline constexpr std::size_t kPathNameLabelCount = 12;

// A static green label naming one zodiacal path, tied to the path's line by a
// leader line that starts on the path and ends just left of the label. The
// captions are the diagram's own spelling, not the reading's path names.
struct PathNameFigure {
    std::string_view caption; // UTF-8
    int left;
    int top;
    int width;
    PathLineId path;
    TwipsSegment leader;

    constexpr TwipsRect labelBox() const { return display::line(left, top, width); }
};

inline constexpr std::array<PathNameFigure, kPathNameLabelCount> kPathNameFigures = { {
    { "Path of H\u00e9", 4160, 1680, 1005, PathLineId::ln26, { 2880, 1800, 4080, 1800 } },
    { "Path of Vau", 4160, 2400, 1110, PathLineId::ln24, { 3240, 2520, 4080, 2520 } },
    { "Path of Zain", 2880, 360, 1170, PathLineId::ln36, { 1080, 2040, 2760, 600 } },
    { "Path of Cheth", 4160, 2160, 1305, PathLineId::ln35, { 600, 2280, 4080, 2280 } },
    { "Path of Ayin", 4160, 4080, 1185, PathLineId::ln68, { 1560, 4200, 4080, 4200 } },
    { "Path of Lamed", 4155, 3480, 1395, PathLineId::ln56, { 1680, 3600, 4080, 3600 } },
    { "Path of Yod", 4155, 3240, 1110, PathLineId::ln46, { 2400, 3360, 4080, 3360 } },
    { "Path of Nun", 4160, 4440, 1125, PathLineId::ln67, { 2640, 4560, 4080, 4560 } },
    { "Path of Tzaddi", 4160, 5400, 1395, PathLineId::ln79, { 2280, 5520, 4080, 5520 } },
    { "Path of Samekh", 4160, 5160, 1530, PathLineId::ln69, { 1920, 5280, 4080, 5280 } },
    { "Path of Qoph", 4160, 6000, 1245, PathLineId::ln710, { 2520, 6120, 4080, 6120 } },
    { "Path of Teth", 4160, 3720, 1185, PathLineId::ln45, { 1560, 2760, 4080, 3840 } },
} };

// --- Sun-sign labels ---------------------------------------------------------

// One white label per sign beside the path the sign rules; hidden until a
// reading shows it. Caption and name ("lbl" and the caption) follow from the sign.
struct SignLabelFigure {
    SunSign sign;
    int left;
    int top;
    int width;

    constexpr TwipsRect labelBox() const { return display::line(left, top, width); }
};

inline constexpr std::array<SignLabelFigure, kSunSignCount> kSignLabelFigures = { {
    { SunSign::Aries, 2280, 2040, 510 },
    { SunSign::Taurus, 2880, 2040, 675 },
    { SunSign::Gemini, 960, 2040, 675 },
    { SunSign::Cancer, 240, 1920, 675 },
    { SunSign::Leo, 1800, 2640, 345 },
    { SunSign::Virgo, 2400, 3000, 510 },
    { SunSign::Libra, 1080, 3120, 495 },
    { SunSign::Scorpio, 2160, 4320, 735 },
    { SunSign::Sagittarius, 1440, 5040, 1065 },
    { SunSign::Capricorn, 960, 4320, 945 },
    { SunSign::Aquarius, 2040, 5280, 870 },
    { SunSign::Pisces, 2160, 6120, 615 },
} };

// --- The hint in the lower left ----------------------------------------------

inline constexpr TwipsRect kHintPictureBox { 240, 5160, 480, 480 };
inline constexpr TwipsRect kHintCaptionBox { 0, 5640, 1215, 375 };
inline constexpr std::string_view kHintCaption = "Move Your Mouse Button";

// --- Order checks ------------------------------------------------------------

constexpr bool treeTablesInOrder()
{
    for (std::size_t i = 0; i < kSphereFigures.size(); ++i) {
        if (static_cast<std::size_t>(kSphereFigures[i].sphere) != i)
            return false;
    }
    for (std::size_t i = 0; i < kPathLineFigures.size(); ++i) {
        if (indexOf(kPathLineFigures[i].id) != i)
            return false;
    }
    for (std::size_t i = 0; i < kSignLabelFigures.size(); ++i) {
        if (indexOf(kSignLabelFigures[i].sign) != i)
            return false;
    }
    return true;
}
static_assert(treeTablesInOrder(), "diagram tables must follow their enums' order");
