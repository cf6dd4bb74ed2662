#pragma once

#include "Look.h"
#include "Twips.h"

#include <QFont>

// The colours, the line height and the fonts shared by the reading window's
// diagram and panels.
namespace display {

using look::kDarkBlue;
using look::kWhite;
using look::toQColor;
using look::toQString;

// The plain colours of the window's texts, shapes and bars.
inline constexpr Rgb kYellow { 255, 255, 0 };
inline constexpr Rgb kCyan { 0, 255, 255 };
inline constexpr Rgb kGreen { 0, 255, 0 };
inline constexpr Rgb kGrey { 64, 64, 64 };

enum class Underline : unsigned char { No, Yes };

inline constexpr double kNormalPoints = 8.25;
inline constexpr double kBrowserNamePoints = 9.0;
inline constexpr double kHeadingPoints = 9.75;

// A single line of text is 195 twips high, in the diagram and in the panels.
inline constexpr int kSingleLineHeight = 195;

constexpr TwipsRect line(int left, int top, int width = 0) { return { left, top, width, kSingleLineHeight }; }

// Verdana, bold, the face of every text in the window, sized in pixels at 96
// dots per inch like the window's layout.
inline QFont displayFont(double points, Underline underline = Underline::No)
{
    return look::verdana(points, underline == Underline::Yes ? look::FontStyle::BoldUnderlined : look::FontStyle::Bold,
        look::FontUnit::PixelsAt96Dpi);
}

} // namespace display
