#pragma once

#include "Reading.h"
#include "WindowLook.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <cmath>
#include <string_view>

// Fonts and colours shared by the reading window's diagram and panels.
namespace display {

// The background of the window, its groups, the diagram and the panels.
inline constexpr Rgb kWindowBlue { 0, 0, 64 };

inline QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

using WindowLook::toQString;

enum class Underline : unsigned char { No, Yes };

// The layouts are measured at 96 dots per inch (15 twips per pixel), so the
// fonts are sized in pixels of that scale too: 8.25 pt is 11 pixels. Qt scales
// both together on high-DPI screens.
constexpr int pointsToPixels(double points) { return static_cast<int>(points * 96.0 / 72.0 + 0.5); }

inline constexpr double kNormalPoints = 8.25;
inline constexpr double kBrowserNamePoints = 9.0;
inline constexpr double kHeadingPoints = 9.75;

// Verdana, bold, the face of every text in the window; where Verdana is
// missing the sans-serif fallback has close metrics.
inline QFont displayFont(double points, Underline underline = Underline::No)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pointsToPixels(points));
    font.setBold(true);
    font.setUnderline(underline == Underline::Yes);
    return font;
}

} // namespace display
