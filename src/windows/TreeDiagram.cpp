#include "TreeDiagram.h"

#include "DisplayStyle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using display::toQColor;
using display::toQString;

namespace {

const QColor kHandOutline(20, 20, 20);

// The keyboard's focus ring: yellow, a little outside the current circle.
const QColor kFocusRing(255, 255, 0);
constexpr qreal kFocusRingWidth = 2.0;
constexpr qreal kFocusRingGap = 3.0;

// Accessible children: the spheres in circle-index order, then the lines.
constexpr int kAccessiblePartCount = static_cast<int>(kSphereCount + kPathLineCount);
constexpr int kFirstLinePart = static_cast<int>(kSphereCount);

QPointF circleCentre(SphereId sphere)
{
    return toPixelsF(kSphereFigures[static_cast<std::size_t>(sphere)].circleBox()).center();
}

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

bool insideEllipse(const QRectF& box, const QPointF& point)
{
    const QPointF offset = point - box.center();
    const qreal x = offset.x() / (box.width() / 2);
    const qreal y = offset.y() / (box.height() / 2);
    return x * x + y * y <= 1.0;
}

qreal distanceToSegment(const QPointF& point, const QLineF& segment)
{
    const QPointF along = segment.p2() - segment.p1();
    const qreal length = QPointF::dotProduct(along, along);
    const qreal share
        = length > 0 ? std::clamp(QPointF::dotProduct(point - segment.p1(), along) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = segment.p1() + share * along;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

// A line's part of the screen: its bounding box, widened to the pen's width
// so that an upright or level line still has an area.
QRectF lineBox(PathLineId line)
{
    const QLineF segment = toPixelsF(kPathLineFigures[indexOf(line)].segment);
    constexpr qreal half = kPathLineWidthPixels / 2.0;
    return QRectF(segment.p1(), segment.p2()).normalized().adjusted(-half, -half, half, half);
}

// What assistive technology calls the diagram's parts: "Netzach, sphere 7",
// "Daat" (which has no number), "Path between Netzach and Malkhuth".
QString sphereAccessibleName(SphereId sphere)
{
    const Sphere& record = sphereRecord(sphere);
    const QString name = toQString(record.sphereName);
    return record.treePosition > 0 ? QStringLiteral("%1, sphere %2").arg(name).arg(record.treePosition) : name;
}

QString pathLineAccessibleName(PathLineId line)
{
    const PathLineEnds& ends = pathLineEnds(line);
    const auto nameAt
        = [](int position) { return toQString(sphereRecord(*sphereByTreePosition(position)).sphereName); };
    return QStringLiteral("Path between %1 and %2").arg(nameAt(ends.higherPosition), nameAt(ends.lowerPosition));
}

// One sphere or path of the diagram for assistive technology. It has no
// object of its own; the diagram's interface owns it through the cache.
class TreePartAccessible final : public QAccessibleInterface {
public:
    TreePartAccessible(TreeDiagram* diagram, int part)
        : m_diagram(diagram)
        , m_part(part)
    {
    }

    bool isValid() const override { return !m_diagram.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_diagram ? m_diagram->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_diagram.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override { return QAccessible::Graphic; }

    QString text(QAccessible::Text which) const override
    {
        if (!m_diagram)
            return {};
        if (which == QAccessible::Name)
            return sphere() ? sphereAccessibleName(*sphere()) : pathLineAccessibleName(line());
        if (which == QAccessible::Description) {
            const bool marked = sphere() ? m_diagram->isCircleMarked(*sphere()) : m_diagram->isLineMarked(line());
            return marked ? QStringLiteral("marked") : QString();
        }
        return {};
    }

    QRect rect() const override
    {
        if (!m_diagram)
            return {};
        const QRectF box
            = sphere() ? toPixelsF(kSphereFigures[static_cast<std::size_t>(*sphere())].circleBox()) : lineBox(line());
        const QRect local = box.toAlignedRect();
        return QRect(m_diagram->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_diagram)
            return state;
        state.invisible = !m_diagram->isVisible();
        if (sphere()) {
            state.focusable = true;
            state.focused = m_diagram->hasFocus() && m_diagram->currentSphere() == *sphere();
        }
        return state;
    }

private:
    std::optional<SphereId> sphere() const
    {
        return m_part < kFirstLinePart ? std::optional(static_cast<SphereId>(m_part)) : std::nullopt;
    }
    PathLineId line() const { return static_cast<PathLineId>(m_part - kFirstLinePart); }

    QPointer<TreeDiagram> m_diagram;
    int m_part;
};

// The diagram for assistive technology: a picture with the spheres and the
// paths as its children, found by name, place and mark, its focus following
// the focus ring.
class TreeDiagramAccessible final : public QAccessibleWidget {
public:
    explicit TreeDiagramAccessible(TreeDiagram* diagram)
        : QAccessibleWidget(diagram, QAccessible::Canvas)
    {
        for (int part = 0; part < kAccessiblePartCount; ++part) {
            auto* child = new TreePartAccessible(diagram, part);
            m_parts.push_back(child);
            m_partIds.push_back(QAccessible::registerAccessibleInterface(child));
        }
    }

    ~TreeDiagramAccessible() override
    {
        // The cache owns the children; they go with the diagram.
        for (const QAccessible::Id id : m_partIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return kAccessiblePartCount; }

    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < kAccessiblePartCount ? m_parts[static_cast<std::size_t>(index)] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_parts.size(); ++i) {
            if (m_parts[i] == child)
                return static_cast<int>(i);
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPointF point = diagram()->mapFromGlobal(QPointF(x, y));
        for (const SphereFigure& figure : kSphereFigures) {
            if (insideEllipse(toPixelsF(figure.circleBox()), point))
                return child(static_cast<int>(figure.sphere));
        }
        for (const PathLineFigure& figure : kPathLineFigures) {
            if (distanceToSegment(point, toPixelsF(figure.segment)) <= kPathLineWidthPixels / 2.0)
                return child(kFirstLinePart + static_cast<int>(indexOf(figure.id)));
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (diagram()->hasFocus())
            return child(static_cast<int>(diagram()->currentSphere()));
        return QAccessibleWidget::focusChild();
    }

    // The reading's marks, in so many words: "Marked: Netzach, sphere 7;
    // Malkhuth, sphere 10; Path between Netzach and Malkhuth".
    QString text(QAccessible::Text which) const override
    {
        if (which != QAccessible::Description || !diagram()->accessibleDescription().isEmpty())
            return QAccessibleWidget::text(which);
        QStringList marked;
        for (QAccessibleInterface* part : m_parts) {
            if (!part->text(QAccessible::Description).isEmpty())
                marked << part->text(QAccessible::Name);
        }
        return marked.isEmpty() ? QString() : QStringLiteral("Marked: ") + marked.join(QStringLiteral("; "));
    }

private:
    TreeDiagram* diagram() const { return static_cast<TreeDiagram*>(widget()); }

    std::vector<QAccessibleInterface*> m_parts;
    std::vector<QAccessible::Id> m_partIds;
};

QAccessibleInterface* treeDiagramAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TreeDiagram") && object && object->isWidgetType())
        return new TreeDiagramAccessible(static_cast<TreeDiagram*>(object));
    return nullptr;
}

} // namespace

std::optional<SphereId> sphereToward(SphereId from, ArrowDirection direction)
{
    const QPointF start = circleCentre(from);
    std::optional<SphereId> nearest;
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
            return qreal(0);
        }();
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
    // Tab reaches the diagram; a click does not focus it, so the pointer
    // never brings up the focus ring.
    setFocusPolicy(Qt::TabFocus);
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(treeDiagramAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled);
}

bool TreeDiagram::isCircleMarked(SphereId sphere) const { return circleFill(sphere) != toQColor(kShapeGrey); }

bool TreeDiagram::isLineMarked(PathLineId line) const { return lineColor(line) != toQColor(kShapeGrey); }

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
    pointAt(static_cast<SphereId>(*index));
}

void TreeDiagram::pointAt(SphereId sphere)
{
    const bool moved = sphere != m_currentSphere;
    m_currentSphere = sphere;
    if (m_hintVisible || (moved && hasFocus() && m_focusRingShown)) {
        m_hintVisible = false;
        update();
    }
    if (moved && hasFocus())
        announceCurrentSphere();
    emit sphereLabelPointed(static_cast<int>(sphere));
}

void TreeDiagram::announceCurrentSphere()
{
    // Sent whether or not a screen reader listens: it follows a key press,
    // and QAccessible drops it when nobody does.
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(static_cast<int>(m_currentSphere));
    QAccessible::updateAccessibility(&event);
}

void TreeDiagram::keyPressEvent(QKeyEvent* event)
{
    static constexpr std::pair<int, ArrowDirection> arrows[] = {
        { Qt::Key_Up, ArrowDirection::Up },
        { Qt::Key_Down, ArrowDirection::Down },
        { Qt::Key_Left, ArrowDirection::Left },
        { Qt::Key_Right, ArrowDirection::Right },
    };
    std::optional<SphereId> target;
    if (event->key() == Qt::Key_Home)
        target = SphereId::Keter;
    else if (event->key() == Qt::Key_End)
        target = SphereId::Malkhuth;
    for (const auto& [key, direction] : arrows) {
        if (event->key() == key)
            // At the edge of the Tree the ring stays where it is.
            target = sphereToward(m_currentSphere, direction).value_or(m_currentSphere);
    }
    if (!target) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_focusRingShown) {
        m_focusRingShown = true;
        update();
    }
    pointAt(*target);
}

void TreeDiagram::focusInEvent(QFocusEvent* event)
{
    // Reaching the diagram by Tab is pointing at the current sphere; focus
    // that comes with the window leaves the browser and the look as they were.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        m_focusRingShown = true;
        pointAt(m_currentSphere);
    }
    update();
    // Qt announces the diagram itself once this handler returns; the sphere
    // is announced after it, once, so that a screen reader ends on the sphere.
    if (!m_announcementPending) {
        m_announcementPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_announcementPending = false;
                if (hasFocus())
                    announceCurrentSphere();
            },
            Qt::QueuedConnection);
    }
    QWidget::focusInEvent(event);
}

void TreeDiagram::focusOutEvent(QFocusEvent* event)
{
    m_focusRingShown = false;
    update();
    QWidget::focusOutEvent(event);
}

// What a paint of the diagram shows beyond its fixed tables: the reading's
// marks, whether the hint is still there, and where the ring is, if anywhere.
struct TreeDiagram::Appearance {
    std::array<QColor, kSphereCount> circleFill;
    std::array<QColor, kPathLineCount> lineColor;
    std::array<bool, kSunSignCount> signLabelVisible;
    bool hintVisible;
    // The sphere the focus ring is drawn around, if it is.
    std::optional<SphereId> focusRing;

    bool operator==(const Appearance&) const = default;
};

namespace {

// Diagrams once painted, for the next window that shows the same reading at
// the same device-pixel ratio: every reading window paints the whole diagram
// before it first appears, and all but the marks is the same every time.
struct PaintedDiagram {
    qreal devicePixelRatio;
    QSize size;
    QImage::Format format;
    TreeDiagram::Appearance appearance;
    QImage image;
};

// The latest reading with the hint and without it: what the next Proceed for
// the same person shows first, and what it shows once the pointer has passed.
constexpr std::size_t kPaintedDiagramsKept = 2;

std::vector<PaintedDiagram>& paintedDiagrams()
{
    static std::vector<PaintedDiagram> painted;
    return painted;
}

// Whether a picture of the diagram drawn at the device's scale lands on the
// device exactly as painting there would: the widget starts and ends on whole
// device pixels, so antialiased edges fall on the same pixels either way.
bool paintsOnWholeDevicePixels(const QTransform& toDevice, const QSizeF& size, qreal ratio)
{
    const auto whole = [](qreal value) { return std::abs(value - std::round(value)) < 1e-6; };
    return toDevice.type() <= QTransform::TxScale && toDevice.m11() == ratio && toDevice.m22() == ratio
        && whole(toDevice.dx()) && whole(toDevice.dy()) && whole(size.width() * ratio) && whole(size.height() * ratio);
}

} // namespace

TreeDiagram::Appearance TreeDiagram::appearance() const
{
    const bool ringShown = hasFocus() && m_focusRingShown;
    return Appearance { m_circleFill, m_lineColor, m_signLabelVisible, m_hintVisible,
        ringShown ? std::optional(m_currentSphere) : std::nullopt };
}

void TreeDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Appearance shown = appearance();
    const qreal ratio = devicePixelRatioF();
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const bool onImage = device && device->devType() == QInternal::Image;
    // The keyboard's ring comes and goes as the focus moves: not worth keeping.
    if (shown.focusRing || !onImage || !paintsOnWholeDevicePixels(painter.deviceTransform(), size(), ratio)) {
        paint(painter, shown);
        return;
    }

    const QImage::Format format = static_cast<const QImage*>(device)->format();
    std::vector<PaintedDiagram>& painted = paintedDiagrams();
    auto found = std::find_if(painted.begin(), painted.end(), [&](const PaintedDiagram& candidate) {
        return candidate.devicePixelRatio == ratio && candidate.size == size() && candidate.format == format
            && candidate.appearance == shown;
    });
    if (found == painted.end()) {
        QImage image(size() * ratio, format);
        image.setDevicePixelRatio(ratio);
        QPainter imagePainter(&image);
        paint(imagePainter, shown);
        imagePainter.end();
        if (painted.size() == kPaintedDiagramsKept)
            painted.pop_back();
        painted.insert(painted.begin(), PaintedDiagram { ratio, size(), format, shown, std::move(image) });
        found = painted.begin();
    } else if (found != painted.begin()) {
        std::rotate(painted.begin(), found, found + 1);
        found = painted.begin();
    }
    painter.drawImage(QPointF(0, 0), found->image);
}

void TreeDiagram::paint(QPainter& painter, const Appearance& shown) const
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), toQColor(display::kDarkBlue));

    // Lines first, so the circles cover their ends; the texts go on top of all.
    for (const PathLineFigure& figure : kPathLineFigures) {
        painter.setPen(QPen(shown.lineColor[indexOf(figure.id)], kPathLineWidthPixels, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(toPixelsF(figure.segment));
    }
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
            painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

    if (shown.focusRing) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kFocusRing, kFocusRingWidth));
        const QRectF circle = toPixelsF(kSphereFigures[static_cast<std::size_t>(*shown.focusRing)].circleBox());
        painter.drawEllipse(circle.adjusted(-kFocusRingGap, -kFocusRingGap, kFocusRingGap, kFocusRingGap));
    }

    if (shown.hintVisible)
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
        if (!shown.signLabelVisible[indexOf(figure.sign)])
            continue;
        drawLabel(painter, toPixelsF(figure.labelBox()), toQString(sunSignName(figure.sign)), toQColor(kSignLabelWhite),
            normal);
    }
    if (shown.hintVisible) {
        drawWrappedLabel(painter, toPixelsF(kHintCaptionBox), toQString(kHintCaption), toQColor(kHintYellow), normal);
    }
}
