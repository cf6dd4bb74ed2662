#pragma once

#include "Look.h"

#include <QFont>

// Fonts shared by the reading window's diagram and panels.
namespace display {

using look::toQColor;
using look::toQString;

enum class Underline : unsigned char { No, Yes };

inline constexpr double kNormalPoints = 8.25;
inline constexpr double kBrowserNamePoints = 9.0;
inline constexpr double kHeadingPoints = 9.75;

// Verdana, bold, the face of every text in the window, sized in pixels at 96
// dots per inch like the window's layout.
inline QFont displayFont(double points, Underline underline = Underline::No)
{
    return look::verdana(points, underline == Underline::Yes ? look::FontStyle::BoldUnderlined : look::FontStyle::Bold,
        look::FontUnit::PixelsAt96Dpi);
}

} // namespace display
