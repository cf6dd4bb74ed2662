#pragma once

#include "Rgb.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string_view>

// The program's look, written once: the colours every window shares, the
// one font face and the version caption of the window titles. Plain values
// for Qt GUI types; nothing here knows a widget.
namespace look {

// Texts of the engine and of the layout tables; the sources are UTF-8.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

// The background of every window, panel, bar, the diagram and the icon.
inline constexpr Rgb kDarkBlue { 0, 0, 64 };
inline constexpr Rgb kWhite { 255, 255, 255 };
inline constexpr Rgb kBlack { 0, 0, 0 };
// The partner banners' beige.
inline constexpr Rgb kBannerBeige { 244, 230, 196 };

// "Orvalith v1.75": the caption of every window but the reading window.
QString versionCaption();

enum class FontStyle : unsigned char { Regular, Bold, Underlined, BoldUnderlined };

// Most windows size their fonts in points. The reading window's layout is
// measured at 96 dots per inch (15 twips per pixel), so its fonts are sized in
// pixels of that scale: 8.25 pt is 11 pixels. Qt scales both on high-DPI screens.
enum class FontUnit : unsigned char { Points, PixelsAt96Dpi };

// Verdana, the face of every text; where Verdana is missing the font matcher
// picks the closest sans-serif face.
QFont verdana(double points, FontStyle style, FontUnit unit = FontUnit::Points);

constexpr int pointsToPixels(double points) { return static_cast<int>(points * 96.0 / 72.0 + 0.5); }

// The report's one font, for all its text: Verdana 9.75 pt, regular.
QFont reportFont();

// The home-business banner, the same in the birth-details, frame and report windows.
inline constexpr const char* kHomeBusinessCaption
    = "Home Business Opportunity. Start your own Internet business and make money online. Get this software fully "
      "branded for your website. Click here for more details.";

// The host part of one of the web addresses ("www.starportal.example.net").
QString hostOf(const char* address);

// The partner portal's host, as the banners show it.
QString portalHost();

} // namespace look
