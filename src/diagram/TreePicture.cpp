/*
 * Paints the Tree of Life diagram from the twips tables of TreeLayout.h, and also works out which
 * sphere an arrow key moves to and how a caption wraps. A TreeAppearance carries a fill per
 * circle, a colour per path line, a visibility flag per sign label, the hint flag and an optional
 * focus ring. unmarked makes every circle and line grey, mark colours one highlight on top of
 * that, and readingPicture also hides the hint. paintTree draws in layers (background, path lines,
 * leader lines, circles, focus ring, hand, then all texts), so each layer covers the ones before
 * it.
 */
#include "TreePicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

using display::toQColor;
using display::toQString;

namespace {

const QColor kHandOutline(20, 20, 20);

// The keyboard's focus ring: yellow, a little outside the current circle.
const QColor kFocusRing(255, 255, 0);
// In logical pixels: the ring's box is the circle's box grown by 3 on every side, so it is 6 wider
// and 6 taller.
constexpr qreal kFocusRingWidth = 2.0;
constexpr qreal kFocusRingGap = 3.0;

// A white pointing hand with a dark outline, index finger up, drawn into a
// square box. Shapes are in a 32-unit grid and united so only the hand's
// outer edge gets a line.
void drawPointingHand(QPainter& painter, const QRectF& box)
{
    QPainterPath finger;
    finger.addRoundedRect(QRectF(11, 1.5, 5.5, 17), 2.75, 2.75);
    QPainterPath knuckles;
    knuckles.addRoundedRect(QRectF(15.5, 10.5, 5, 9), 2.5, 2.5);
    knuckles.addRoundedRect(QRectF(19.5, 11.5, 5, 9), 2.5, 2.5);
    knuckles.addRoundedRect(QRectF(23.5, 13, 4.5, 8.5), 2.25, 2.25);
    QPainterPath palm;
    palm.addRoundedRect(QRectF(11, 15, 17, 14.5), 4.5, 4.5);
    QPainterPath thumb;
    thumb.moveTo(12, 21);
    thumb.lineTo(6.5, 16.5);
    thumb.cubicTo(4, 14.5, 1.5, 17.5, 3.5, 20);
    thumb.lineTo(11.5, 28.5);
    thumb.closeSubpath();

    // Uniting the overlapping parts first means the pen traces only the hand's outer edge and not
    // the seams between finger, knuckles, palm and thumb.
    QPainterPath hand = finger.united(knuckles).united(palm).united(thumb).simplified();

    // save and restore keep this transform, pen and brush out of the drawing that paintTree does
    // afterwards.
    painter.save();
    painter.translate(box.topLeft());
    // Translating before scaling puts grid point (0,0) at the box's corner; the pen widths below
    // are in grid units and scale with the box.
    painter.scale(box.width() / 32.0, box.height() / 32.0);
    painter.setPen(QPen(kHandOutline, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(toQColor(display::kWhite));
    painter.drawPath(hand);
    // The creases between the folded fingers.
    painter.setPen(QPen(kHandOutline, 1.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(15.75, 15), QPointF(15.75, 18.5));
    painter.drawLine(QPointF(19.75, 16), QPointF(19.75, 19.5));
    painter.drawLine(QPointF(23.75, 17), QPointF(23.75, 20.5));
    painter.restore();
}

void drawLabel(QPainter& painter, const QRectF& box, const QString& text, const QColor& color, const QFont& font)
{
    painter.setFont(font);
    painter.setPen(color);
    // TextDontClip lets a caption wider than its box run on past its right edge instead of being
    // cut off.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// A label whose caption wraps inside its box, every line centred.
void drawWrappedLabel(QPainter& painter, const QRectF& box, const QString& text, const QColor& color, const QFont& font)
{
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    // Each line gets the box's full width and one font height, and the box then steps down by that
    // height.
    QRectF lineBox(box.left(), box.top(), box.width(), metrics.height());
    for (const QString& line : wrapLabelCaption(text, metrics, box.width())) {
        painter.drawText(lineBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, line);
        lineBox.translate(0, metrics.height());
    }
}

} // namespace

TreeAppearance TreeAppearance::unmarked()
{
    TreeAppearance appearance;
    appearance.circleFill.fill(toQColor(kShapeGrey));
    appearance.lineColor.fill(toQColor(kShapeGrey));
    return appearance;
}

void TreeAppearance::mark(const TreeHighlight& highlight, const QColor& color)
{
    // Nothing is cleared here, so marking two highlights in turn leaves both coloured.
    signLabelVisible[indexOf(highlight.signLabel)] = true;
    circleFill[static_cast<std::size_t>(highlight.circleOne)] = color;
    circleFill[static_cast<std::size_t>(highlight.circleTwo)] = color;
    lineColor[indexOf(highlight.pathLine)] = color;
}

TreeAppearance readingPicture(const TreeHighlight& highlight)
{
    TreeAppearance appearance = TreeAppearance::unmarked();
    appearance.hintVisible = false;
    appearance.mark(highlight, toQColor(HighlightColor));
    return appearance;
}

QSizeF treePictureSize() { return toPixelsF(TwipsRect { 0, 0, kTreeAreaWidth, kTreeAreaHeight }).size(); }

QPointF circleCentre(SphereId sphere)
{
    return toPixelsF(kSphereFigures[static_cast<std::size_t>(sphere)].circleBox()).center();
}

std::optional<SphereId> sphereToward(SphereId from, ArrowDirection direction)
{
    const QPointF start = circleCentre(from);
    std::optional<SphereId> nearest;
    // Empty until some sphere lies ahead; it stays empty if none does, for example pressing Up
    // from Keter.
    qreal nearestCost = std::numeric_limits<qreal>::max();
    for (const SphereFigure& figure : kSphereFigures) {
        const QPointF offset = circleCentre(figure.sphere) - start;
        const bool upright = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
        const qreal ahead = [&] {
            switch (direction) {
            case ArrowDirection::Up:
                return -offset.y();
            case ArrowDirection::Down:
                return offset.y();
            case ArrowDirection::Left:
                return -offset.x();
            case ArrowDirection::Right:
                return offset.x();
            }
            // Any other direction value yields 0, so no sphere counts as ahead and the result is
            // empty.
            return qreal(0);
        }();
        // The starting sphere has zero offset and is always skipped here.
        if (ahead <= 0)
            continue;
        const qreal sideways = std::abs(upright ? offset.x() : offset.y());
        // Ties go to the sphere first in circle order.
        const qreal cost = ahead + 2 * sideways;
        if (cost < nearestCost) {
            nearestCost = cost;
            nearest = figure.sphere;
        }
    }
    return nearest;
}

QStringList wrapLabelCaption(const QString& caption, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    QString current;
    qsizetype position = 0;
    while (position < caption.size()) {
        // The next word and the blanks before it; a line may break between them.
        qsizetype wordStart = position;
        while (wordStart < caption.size() && caption[wordStart] == u' ')
            ++wordStart;
        qsizetype wordEnd = wordStart;
        while (wordEnd < caption.size() && caption[wordEnd] != u' ')
            ++wordEnd;
        const QString blanks = caption.mid(position, wordStart - position);
        const QString word = caption.mid(wordStart, wordEnd - wordStart);
        position = wordEnd;

        const QString candidate = current + blanks + word;
        // A word always joins an empty line with no blanks before it, so a word wider than the box
        // still stays whole on a line of its own.
        if (metrics.horizontalAdvance(candidate) <= width || (current + blanks).isEmpty()) {
            current = candidate;
        } else {
            lines.append(current);
            // The blanks before a word that moves to a new line are dropped; blanks at a caption's
            // start are kept on its first line.
            current = word;
        }
    }
    // An empty caption still gives one empty line.
    lines.append(current);
    // Blanks at the end of a line take no room; a line of blanks alone is empty.
    for (QString& line : lines) {
        while (line.endsWith(u' '))
            line.chop(1);
    }
    return lines;
}

void paintTree(QPainter& painter, const TreeAppearance& shown, const QSizeF& size)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The whole area is filled first, so nothing drawn in earlier paints shows through.
    painter.fillRect(QRectF(QPointF(0, 0), size), toQColor(display::kDarkBlue));

    // Lines first, so the circles cover their ends; the texts go on top of all.
    for (const PathLineFigure& figure : kPathLineFigures) {
        // Each path gets its own pen, coloured by its slot in lineColor and taken in the same
        // order as PathLineId.
        painter.setPen(QPen(shown.lineColor[indexOf(figure.id)], kPathLineWidthPixels, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(toPixelsF(figure.segment));
    }
    // One pen serves all leader lines, which are always drawn, whatever is marked.
    painter.setPen(QPen(toQColor(kLeaderLineGreen), kLeaderLineWidthPixels, Qt::SolidLine, Qt::FlatCap));
    for (const PathNameFigure& figure : kPathNameFigures)
        painter.drawLine(toPixelsF(figure.leader));

    for (const SphereFigure& figure : kSphereFigures) {
        const QRectF circle = toPixelsF(figure.circleBox());
        painter.setPen(Qt::NoPen);
        painter.setBrush(shown.circleFill[static_cast<std::size_t>(figure.sphere)]);
        painter.drawEllipse(circle);
        if (figure.sphere == kOutlinedSphere) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(toQColor(kDaatOutline), 1.0, Qt::DotLine));
            // Pulling the box in by half a pixel keeps the one-pixel dotted outline inside the
            // filled circle's edge.
            painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

    if (shown.focusRing) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kFocusRing, kFocusRingWidth));
        // focusRing holds the sphere whose circle gets the ring.
        const QRectF circle = toPixelsF(kSphereFigures[static_cast<std::size_t>(*shown.focusRing)].circleBox());
        painter.drawEllipse(circle.adjusted(-kFocusRingGap, -kFocusRingGap, kFocusRingGap, kFocusRingGap));
    }

    if (shown.hintVisible)
        drawPointingHand(painter, toPixelsF(kHintPictureBox));

    // Both fonts are built once per paint and shared by all labels.
    const QFont normal = display::displayFont(display::kNormalPoints);
    const QFont underlined = display::displayFont(display::kNormalPoints, display::Underline::Yes);
    for (const SphereFigure& figure : kSphereFigures) {
        drawWrappedLabel(
            painter, toPixelsF(figure.labelBox), toQString(figure.caption), toQColor(kSphereLabelCyan), normal);
    }
    for (const PathNameFigure& figure : kPathNameFigures) {
        drawLabel(
            painter, toPixelsF(figure.labelBox()), toQString(figure.caption), toQColor(kPathLabelGreen), underlined);
    }
    for (const SignLabelFigure& figure : kSignLabelFigures) {
        // A sign label is drawn only once mark has set its flag.
        if (!shown.signLabelVisible[indexOf(figure.sign)])
            continue;
        drawLabel(painter, toPixelsF(figure.labelBox()), toQString(sunSignName(figure.sign)), toQColor(kSignLabelWhite),
            normal);
    }
    if (shown.hintVisible) {
        drawWrappedLabel(painter, toPixelsF(kHintCaptionBox), toQString(kHintCaption), toQColor(kHintYellow), normal);
    }
}
