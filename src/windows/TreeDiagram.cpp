#include "TreeDiagram.h"

#include "DisplayStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using display::toQColor;
using display::toQString;

namespace {

QRectF toPixelsF(const TwipsRect& box)
{
    constexpr double scale = kTwipsPerPixel;
    return QRectF(box.left / scale, box.top / scale, box.width / scale, box.height / scale);
}

QLineF toPixelsF(const TwipsSegment& segment)
{
    constexpr double scale = kTwipsPerPixel;
    return QLineF(segment.x1 / scale, segment.y1 / scale, segment.x2 / scale, segment.y2 / scale);
}

TwipsRect singleLineBox(int left, int top, int width) { return TwipsRect { left, top, width, kDiagramLabelHeight }; }

QRectF segmentBounds(const TwipsSegment& segment)
{
    return QRectF(toPixelsF(segment).p1(), toPixelsF(segment).p2()).normalized();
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
    painter.setPen(QPen(QColor(20, 20, 20), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(hand);
    // The creases between the folded fingers.
    painter.setPen(QPen(QColor(20, 20, 20), 1.0, Qt::SolidLine, Qt::RoundCap));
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

QString TreeDiagram::circleName(int circleIndex) { return QStringLiteral("ShpCircle(%1)").arg(circleIndex); }

QString TreeDiagram::sphereLabelName(int circleIndex) { return QStringLiteral("lblClick(%1)").arg(circleIndex); }

QString TreeDiagram::pathLineName(PathLineId line) { return QString::fromStdString(::pathLineName(line)); }

QString TreeDiagram::pathNameLabelName(std::size_t index) { return QStringLiteral("lblPathLabel%1").arg(index + 1); }

QString TreeDiagram::leaderLineName(std::size_t index) { return QStringLiteral("Line%1").arg(index + 1); }

QString TreeDiagram::signLabelName(SunSign sign) { return QStringLiteral("lbl") + toQString(sunSignName(sign)); }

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

std::vector<TreeDiagram::Item> TreeDiagram::items() const
{
    std::vector<Item> all;
    for (const SphereFigure& figure : kSphereFigures) {
        const int index = static_cast<int>(figure.sphere);
        all.push_back({ circleName(index), ItemKind::Circle, {}, m_circleFill[static_cast<std::size_t>(index)], true,
            toPixelsF(figure.circleBox()) });
    }
    for (const SphereFigure& figure : kSphereFigures) {
        const int index = static_cast<int>(figure.sphere);
        all.push_back({ sphereLabelName(index), ItemKind::SphereLabel, toQString(figure.caption),
            toQColor(kSphereLabelCyan), true, toPixelsF(figure.labelBox) });
    }
    for (const PathLineFigure& figure : kPathLineFigures) {
        all.push_back({ pathLineName(figure.id), ItemKind::PathLine, {},
            m_lineColor[static_cast<std::size_t>(figure.id)], true, segmentBounds(figure.segment) });
    }
    for (std::size_t i = 0; i < kPathNameFigures.size(); ++i) {
        const PathNameFigure& figure = kPathNameFigures[i];
        all.push_back({ pathNameLabelName(i), ItemKind::PathNameLabel, toQString(figure.caption),
            toQColor(kPathLabelGreen), true, toPixelsF(singleLineBox(figure.left, figure.top, figure.width)) });
        all.push_back({ leaderLineName(i), ItemKind::LeaderLine, {}, toQColor(kLeaderLineGreen), true,
            segmentBounds(figure.leader) });
    }
    for (const SignLabelFigure& figure : kSignLabelFigures) {
        all.push_back({ signLabelName(figure.sign), ItemKind::SignLabel, toQString(sunSignName(figure.sign)),
            toQColor(kSignLabelWhite), m_signLabelVisible[indexOf(figure.sign)],
            toPixelsF(singleLineBox(figure.left, figure.top, figure.width)) });
    }
    all.push_back({ QStringLiteral("picHint"), ItemKind::HintPicture, {}, QColor(255, 255, 255), m_hintVisible,
        toPixelsF(kHintPictureBox) });
    all.push_back({ QStringLiteral("lblHint"), ItemKind::HintCaption, toQString(kHintCaption), toQColor(kHintYellow),
        m_hintVisible, toPixelsF(kHintCaptionBox) });
    return all;
}

std::optional<TreeDiagram::Item> TreeDiagram::item(const QString& name) const
{
    for (Item& candidate : items()) {
        if (candidate.name == name)
            return std::move(candidate);
    }
    return std::nullopt;
}

QStringList TreeDiagram::itemNames() const
{
    QStringList names;
    for (const Item& candidate : items())
        names.append(candidate.name);
    return names;
}

std::optional<int> TreeDiagram::sphereLabelAt(const QPointF& position) const
{
    for (const SphereFigure& figure : kSphereFigures) {
        if (toPixelsF(figure.labelBox).contains(position))
            return static_cast<int>(figure.sphere);
    }
    return std::nullopt;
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
    painter.fillRect(rect(), toQColor(look::kDarkBlue));

    // Lines first, so the circles cover their ends; the texts go on top of all.
    for (const PathLineFigure& figure : kPathLineFigures) {
        painter.setPen(
            QPen(m_lineColor[static_cast<std::size_t>(figure.id)], kPathLineWidthPixels, Qt::SolidLine, Qt::RoundCap));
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
        drawLabel(painter, toPixelsF(singleLineBox(figure.left, figure.top, figure.width)), toQString(figure.caption),
            toQColor(kPathLabelGreen), underlined);
    }
    for (const SignLabelFigure& figure : kSignLabelFigures) {
        if (!m_signLabelVisible[indexOf(figure.sign)])
            continue;
        drawLabel(painter, toPixelsF(singleLineBox(figure.left, figure.top, figure.width)),
            toQString(sunSignName(figure.sign)), toQColor(kSignLabelWhite), normal);
    }
    if (m_hintVisible) {
        drawWrappedLabel(painter, toPixelsF(kHintCaptionBox), toQString(kHintCaption), toQColor(kHintYellow), normal);
    }
}
