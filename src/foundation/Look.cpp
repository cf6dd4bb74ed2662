/*
 * Builds the program's shared font and texts: the version caption, one named face in a given size,
 * style and unit, the report's font, and the host part of web addresses.
 */
#include "Look.h"

#include "Version.h"
#include "WebAddresses.h"

#include <QUrl>

namespace look {

QString versionCaption() { return QString::fromLatin1(kVersionCaption); }

QFont verdana(double points, FontStyle style, FontUnit unit)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    // Pixel sizes round through pointsToPixels: 8.25 * 96 / 72 = 11.0, plus 0.5, truncates to 11.
    if (unit == FontUnit::Points)
        font.setPointSizeF(points);
    else
        font.setPixelSize(pointsToPixels(points));
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldUnderlined);
    font.setUnderline(style == FontStyle::Underlined || style == FontStyle::BoldUnderlined);
    return font;
}

QFont reportFont() { return verdana(9.75, FontStyle::Regular); }

// An address without a scheme parses as a path, so its host is empty.
QString hostOf(const char* address) { return QUrl(QString::fromLatin1(address)).host(); }

QString portalHost() { return hostOf(WebAddresses::kPortalSite); }

} // namespace look
