/*
 * Paints a framed group itself: a solid background, a two-line etched border whose top runs
 * through the middle of the caption's line, and the caption set on a patch of background that
 * breaks the border.
 */
#include "CaptionedFrame.h"

#include "DisplayStyle.h"

#include <QPainter>

#include <cmath>

CaptionedFrame::CaptionedFrame(
    const QString& caption, const QColor& background, const QColor& captionColor, QWidget* parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_background(background)
    , m_captionColor(captionColor)
{
    setFont(display::displayFont(display::kNormalPoints));
    // Allowed because paintEvent fills every pixel of rect() before drawing anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionedFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);

    // The border runs through the middle of the caption's line; the caption
    // interrupts it a little way in from the left.
    const QFontMetricsF metrics(font());
    // Half a text line down, on a pixel centre: for a 15-pixel-high font, floor(7.5) + 0.5 = 7.5,
    // so the one-pixel line covers exactly row 7.
    const qreal borderTop = std::floor(metrics.height() / 2.0) + 0.5;
    const QRectF border = QRectF(rect()).adjusted(0.5, borderTop, -1.5, -1.5);
    painter.setPen(QPen(QColor(112, 112, 144), 1.0));
    painter.drawRect(border);
    painter.setPen(QPen(QColor(208, 208, 232), 1.0));
    // A lighter copy one pixel down and to the right gives the etched look; the right and bottom
    // insets of 1.5 keep this copy inside the widget.
    painter.drawRect(border.translated(1.0, 1.0));

    if (m_caption.isEmpty())
        return;
    constexpr qreal captionLeft = 8.0;
    constexpr qreal captionPadding = 3.0;
    const QRectF captionBox(
        captionLeft, 0, metrics.horizontalAdvance(m_caption) + 2 * captionPadding, metrics.height());
    // Filling the caption box with the background erases the border underneath it.
    painter.fillRect(captionBox, m_background);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_captionColor);
    painter.drawText(captionBox, Qt::AlignCenter, m_caption);
}
