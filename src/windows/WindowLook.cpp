/*
 * Builds the shared Verdana font for a point size and style, changes one palette role of a widget,
 * and derives the portal host from its web address; all three functions keep no state.
 */
#include "WindowLook.h"

#include "WebAddresses.h"

#include <QUrl>
#include <QWidget>

namespace WindowLook {

QFont verdana(double points, FontStyle style)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    // Bold and underline are set independently, so BoldUnderlined turns on both and Regular turns
    // on neither.
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldUnderlined);
    font.setUnderline(style == FontStyle::Underlined || style == FontStyle::BoldUnderlined);
    return font;
}

void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

QString portalHost() { return QUrl(QString::fromLatin1(WebAddresses::kPortalSite)).host(); }

} // namespace WindowLook
