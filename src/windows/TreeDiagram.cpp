#include "TreeDiagram.h"

#include "DisplayStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <optional>

using display::toQColor;
using display::toQString;

namespace {

const QColor kHandOutline(20, 20, 20);

// The circle index of the sphere label under a point, if any.
std::optional<int> sphereLabelAt(const QPointF& position)
{
    for (const SphereFigure& figure : kSphereFigures) {
        if (toPixelsF(figure.labelBox).contains(position))
            return static_cast<int>(figure.sphere);
    }
    return std::nullopt;
}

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

    QPainterPath hand = finger.united(knuckles).united(palm).united(thumb).simplified();

    painter.save();
    painter.translate(box.topLeft());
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
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// A label whose caption wraps inside its box, every line centred.
void drawWrappedLabel(QPainter& painter, const QRectF& box, const QString& text, const QColor& color, const QFont& font)
{
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    QRectF lineBox(box.left(), box.top(), box.width(), metrics.height());
    for (const QString& line : wrapLabelCaption(text, metrics, box.width())) {
        painter.drawText(lineBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, line);
        lineBox.translate(0, metrics.height());
    }
}

} // namespace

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
        if (metrics.horizontalAdvance(candidate) <= width || (current + blanks).isEmpty()) {
            current = candidate;
        } else {
            lines.append(current);
            current = word;
        }
    }
    lines.append(current);
    // Blanks at the end of a line take no room; a line of blanks alone is empty.
    for (QString& line : lines) {
        while (line.endsWith(u' '))
            line.chop(1);
    }
    return lines;
}

TreeDiagram::TreeDiagram(QWidget* parent)
    : QWidget(parent)
{
    m_circleFill.fill(toQColor(kShapeGrey));
    m_lineColor.fill(toQColor(kShapeGrey));
    // Pointer movement over the sphere labels drives the sphere browser, with
    // or without a button held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TreeDiagram::showSignLabel(SunSign sign)
{
    m_signLabelVisible[indexOf(sign)] = true;
    update();
}

void TreeDiagram::setCircleFill(SphereId sphere, const QColor& fill)
{
    m_circleFill[static_cast<std::size_t>(sphere)] = fill;
    update();
}

void TreeDiagram::setLineColor(PathLineId line, const QColor& color)
{
    m_lineColor[indexOf(line)] = color;
    update();
}

void TreeDiagram::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<int> index = sphereLabelAt(event->position());
    if (!index) {
        unsetCursor();
        QWidget::mouseMoveEvent(event);
        return;
    }
    setCursor(Qt::PointingHandCursor);
    if (m_hintVisible) {
        m_hintVisible = false;
        update();
    }
    emit sphereLabelPointed(*index);
}

void TreeDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), toQColor(display::kDarkBlue));

    // Lines first, so the circles cover their ends; the texts go on top of all.
    for (const PathLineFigure& figure : kPathLineFigures) {
        painter.setPen(QPen(m_lineColor[indexOf(figure.id)], kPathLineWidthPixels, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(toPixelsF(figure.segment));
    }
    painter.setPen(QPen(toQColor(kLeaderLineGreen), kLeaderLineWidthPixels, Qt::SolidLine, Qt::FlatCap));
    for (const PathNameFigure& figure : kPathNameFigures)
        painter.drawLine(toPixelsF(figure.leader));

    for (const SphereFigure& figure : kSphereFigures) {
        const QRectF circle = toPixelsF(figure.circleBox());
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_circleFill[static_cast<std::size_t>(figure.sphere)]);
        painter.drawEllipse(circle);
        if (figure.sphere == kOutlinedSphere) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(toQColor(kDaatOutline), 1.0, Qt::DotLine));
            painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

    if (m_hintVisible)
        drawPointingHand(painter, toPixelsF(kHintPictureBox));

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
        if (!m_signLabelVisible[indexOf(figure.sign)])
            continue;
        drawLabel(painter, toPixelsF(figure.labelBox()), toQString(sunSignName(figure.sign)), toQColor(kSignLabelWhite),
            normal);
    }
    if (m_hintVisible) {
        drawWrappedLabel(painter, toPixelsF(kHintCaptionBox), toQString(kHintCaption), toQColor(kHintYellow), normal);
    }
}
