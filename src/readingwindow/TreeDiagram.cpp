#include "TreeDiagram.h"

#include "DisplayStyle.h"
#include "TreePictureCache.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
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

// Accessible children: the spheres in circle-index order, then the lines.
constexpr int kAccessiblePartCount = static_cast<int>(kSphereCount + kPathLineCount);
constexpr int kFirstLinePart = static_cast<int>(kSphereCount);

// The circle index of the sphere label under a point, if any.
std::optional<int> sphereLabelAt(const QPointF& position)
{
    for (const SphereFigure& figure : kSphereFigures) {
        if (toPixelsF(figure.labelBox).contains(position))
            return static_cast<int>(figure.sphere);
    }
    return std::nullopt;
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

TreeDiagram::TreeDiagram(QWidget* parent)
    : QWidget(parent)
{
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

void TreeDiagram::showReading(const TreeHighlight& highlight)
{
    m_shown.mark(highlight, toQColor(HighlightColor));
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
    if (m_shown.hintVisible || (moved && hasFocus() && m_focusRingShown)) {
        m_shown.hintVisible = false;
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
    // The Menu key, and Shift+F10 where the keyboard has none. A platform that
    // also turns the Menu key into a context menu event opens no second menu.
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        showPictureMenu(keyboardMenuPosition());
        return;
    }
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

void TreeDiagram::contextMenuEvent(QContextMenuEvent* event)
{
    showPictureMenu(event->reason() == QContextMenuEvent::Keyboard ? keyboardMenuPosition() : event->pos());
}

QPoint TreeDiagram::keyboardMenuPosition() const { return circleCentre(m_currentSphere).toPoint(); }

void TreeDiagram::showPictureMenu(const QPoint& position)
{
    if (m_menuOpen)
        return;
    m_menuOpen = true;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPicture"));
    menu.setAccessibleName(QStringLiteral("Picture"));
    QAction* copy = menu.addAction(QStringLiteral("&Copy Picture"));
    copy->setObjectName(QStringLiteral("mnuCopyPicture"));
    QAction* save = menu.addAction(QStringLiteral("&Save Picture As\u2026"));
    save->setObjectName(QStringLiteral("mnuSavePicture"));
    const QPointer<TreeDiagram> alive(this);
    QAction* chosen = menu.exec(mapToGlobal(position));
    if (!alive)
        return;
    m_menuOpen = false;
    // Said after the menu is gone, so that a dialog opened for it has the
    // screen to itself.
    if (chosen == copy)
        emit copyPictureRequested();
    else if (chosen == save)
        emit savePictureRequested();
}

TreeAppearance TreeDiagram::appearance() const
{
    TreeAppearance shown = m_shown;
    if (hasFocus() && m_focusRingShown)
        shown.focusRing = m_currentSphere;
    return shown;
}

void TreeDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TreeAppearance shown = appearance();
    const qreal ratio = devicePixelRatioF();
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const bool onImage = device && device->devType() == QInternal::Image;
    // The keyboard's ring comes and goes as the focus moves: not worth keeping.
    if (shown.focusRing || !onImage || !paintsOnWholeDevicePixels(painter.deviceTransform(), size(), ratio)) {
        paintTree(painter, shown, size());
        return;
    }
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    painter.drawImage(QPointF(0, 0), TreePictureCache::shared().picture(shown, size(), ratio, format));
}
