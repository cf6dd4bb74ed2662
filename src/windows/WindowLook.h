#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRgb>
#include <QString>

#include <string_view>

class QWidget;

// Fonts, colours and captions that the birth-details window and the frame
// share.
namespace WindowLook {

// Texts of the engine and of the layout tables; the sources are UTF-8.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The background of both windows and of their panels and bars.
inline constexpr QRgb kDarkBlue = qRgb(0, 0, 64);

enum class FontStyle { Regular, Bold, Underlined, BoldUnderlined };

// Verdana at the given point size; where Verdana is missing the font
// matcher picks the closest sans-serif face.
QFont verdana(double points, FontStyle style);

// Sets one colour of the widget's own palette.
void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

// The home-business banner, the same in both windows.
inline constexpr const char* kHomeBusinessCaption
    = "Home Business Opportunity. Start your own Internet business and make money online. Get this software fully "
      "branded for your website. Click here for more details.";

// The partner portal's host, as the banners show it ("www.starportal.example.net").
QString portalHost();

} // namespace WindowLook
