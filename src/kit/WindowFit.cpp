#include "WindowFit.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QRect availableArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

QScrollArea* scrollAreaFor(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("clientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    // The controls take the keyboard, not their holder; tabbing to one out
    // of sight scrolls it into view all the same.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The client area's own colour shows round it, not the style's.
    scroll->setBackgroundRole(content->backgroundRole());
    scroll->setPalette(content->palette());
    scroll->setWidget(content);
    return scroll;
}

// The window size that shows as much of a client area `needed` big as
// `room` allows: where the client area is cut one way, the scroll bar that
// brings in the rest takes room the other way.
QSize scrolledSize(const QSize& needed, const QSize& room, const QWidget& window)
{
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    QSize size = needed;
    if (needed.height() > room.height())
        size.rwidth() += bar;
    if (needed.width() > room.width())
        size.rheight() += bar;
    return size.boundedTo(room);
}

} // namespace

namespace windowFit {

QSize clientRoom(const QRect& available) { return (available.size() - kFrameAllowance).expandedTo(QSize(1, 1)); }

QPoint centredTopLeft(const QSize& frameSize, const QRect& available)
{
    QRect outline(QPoint(0, 0), frameSize);
    outline.moveCenter(available.center());
    return QPoint(std::max(outline.left(), available.left()), std::max(outline.top(), available.top()));
}

void centreOnScreen(QWidget& window)
{
    const QRect available = availableArea(window);
    if (available.isEmpty())
        return;
    if (window.frameGeometry().size() != window.size()) {
        window.move(centredTopLeft(window.frameGeometry().size(), available));
        return;
    }
    // No frame yet: the client area is centred, and kept far enough from the
    // top for the title bar the window manager will add above it.
    const QPoint clientAt = centredTopLeft(window.size(), available);
    window.setGeometry(QRect(
        QPoint(clientAt.x(), std::max(clientAt.y(), available.top() + kFrameAllowance.height() / 2)), window.size()));
}

bool scrollWhenTooBig(QMainWindow& window)
{
    QWidget* client = window.centralWidget();
    const QRect available = availableArea(window);
    if (!client || available.isEmpty())
        return false;
    const int menuHeight = window.menuWidget() ? window.menuWidget()->sizeHint().height() : 0;
    const QSize room = clientRoom(available) - QSize(0, menuHeight);
    const QSize needed = client->size().expandedTo(client->minimumSize());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return false;
    // Moved into the scroll area, the client area keeps the control that is
    // to have the keyboard first.
    QWidget* focus = window.focusWidget();
    window.takeCentralWidget();
    window.setCentralWidget(scrollAreaFor(client, &window));
    if (focus)
        focus->setFocus();
    window.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    window.setFixedSize(scrolledSize(needed, room, window) + QSize(0, menuHeight));
    return true;
}

bool scrollWhenTooBig(QDialog& dialog)
{
    const QRect available = availableArea(dialog);
    if (available.isEmpty())
        return false;
    const QSize room = clientRoom(available);
    const QSize needed = dialog.size();
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return false;
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(needed);
    client->setAutoFillBackground(true);
    client->setPalette(dialog.palette());
    client->setFont(dialog.font());
    QWidget* focus = dialog.focusWidget();
    const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        const bool shown = !control->isHidden();
        const QRect place = control->geometry();
        control->setParent(client);
        control->setGeometry(place);
        control->setVisible(shown);
    }
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scrollAreaFor(client, &dialog));
    dialog.setFixedSize(scrolledSize(needed, room, dialog));
    if (focus)
        focus->setFocus();
    return true;
}

} // namespace windowFit
