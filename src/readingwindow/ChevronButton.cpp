/*
 * Draws the button's chevron picture as vectors and uses it twice: chevronPixmap renders it into a
 * transparent pixmap, and ChevronButton paints it onto itself on each paint event. Both go through
 * paintChevronPicture, which maps a 24-unit square centred on the given box, so the same
 * coordinates serve any size.
 */
#include "ChevronButton.h"

#include "Look.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int kPictureSize = 24;
// The focus ring: white, just outside the disc, which is 22 pixels across.
const QColor kFocusRing(255, 255, 255);
constexpr qreal kFocusRingRadius = 12.5;
constexpr qreal kFocusRingWidth = 1.5;

} // namespace

void paintChevronPicture(QPainter& painter, const QRectF& box, ChevronDirection direction)
{
    // save and restore bracket the transforms and pens, so the caller's painter comes back
    // unchanged; paintEvent therefore sets antialiasing again before its ring.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    // Picture units become box units: a 48 x 48 box scales by 2, so the disc of radius 11 spans 44
    // pixels.
    painter.scale(box.width() / kPictureSize, box.height() / kPictureSize);
    if (direction == ChevronDirection::Up)
        painter.scale(1.0, -1.0);

    // A lit disc on the grey header bar, lit from the left so that it looks
    // the same under the mirroring.
    QRadialGradient light(QPointF(-4, 0), 15);
    light.setColorAt(0.0, QColor(255, 255, 214));
    light.setColorAt(1.0, QColor(230, 196, 40));
    painter.setPen(QPen(QColor(24, 24, 48), 1.0));
    painter.setBrush(light);
    painter.drawEllipse(QPointF(0, 0), 11.0, 11.0);

    // Two chevrons pointing down, one above the other.
    QPainterPath chevrons;
    chevrons.moveTo(-5, -6);
    chevrons.lineTo(0, -1);
    chevrons.lineTo(5, -6);
    chevrons.moveTo(-5, 0);
    chevrons.lineTo(0, 5);
    chevrons.lineTo(5, 0);
    painter.setPen(QPen(look::toQColor(look::kDarkBlue), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevrons);
    painter.restore();
}

QPixmap chevronPixmap(ChevronDirection direction, qreal devicePixelRatio)
{
    // At ratio 1.5 the pixmap is 36 pixels square but reports 24 logical pixels; the fill clears
    // it before drawing.
    const int side = qRound(kPictureSize * devicePixelRatio);
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintChevronPicture(painter, QRectF(0, 0, kPictureSize, kPictureSize), direction);
    return pixmap;
}

ChevronButton::ChevronButton(ChevronDirection direction, QWidget* parent)
    : QAbstractButton(parent)
    , m_direction(direction)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize ChevronButton::sizeHint() const { return QSize(kPictureSize, kPictureSize); }

void ChevronButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF picture(QPointF(0, 0), QSizeF(kPictureSize, kPictureSize));
    QRectF box = picture;
    box.moveCenter(QRectF(rect()).center());
    if (isDown())
        box.translate(0.5, 0.5);
    paintChevronPicture(painter, box, m_direction);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kFocusRing, kFocusRingWidth));
        painter.setBrush(Qt::NoBrush);
        // A 12.5 radius with a 1.5 pen puts the ring just beyond the disc's edge at 11.
        painter.drawEllipse(box.center(), kFocusRingRadius, kFocusRingRadius);
    }
}

void ChevronButton::keyPressEvent(QKeyEvent* event)
{
    // Space is the button's own key; Enter presses it too, once per press.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out; Enter with any other
    // modifier goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Auto-repeats are swallowed rather than passed on, so holding Enter clicks once.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
