#include "LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// What a screen reader is told about a link label: a link (or, for a mere
// caption, static text) named by its caption, described by its address, with
// a press action that clicks it.
class LinkLabelAccessible final : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* label)
        : QAccessibleWidget(label, label->look() == LinkLabel::Look::Link ? QAccessible::Link : QAccessible::StaticText)
    {
    }

    // A name or description the window gives wins. Otherwise the caption names
    // the label, never the group it sits in, which is what a widget without a
    // name of its own would be called.
    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return label()->accessibleName().isEmpty() ? label()->text() : label()->accessibleName();
        case QAccessible::Description:
            return label()->accessibleDescription().isEmpty() ? label()->address().toString()
                                                              : label()->accessibleDescription();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = label()->look() == LinkLabel::Look::Link;
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            label()->activate();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* linkLabelAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("LinkLabel") && object && object->isWidgetType())
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

bool isActivationKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select;
}

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent, Look look)
    : QLabel(text, parent)
    , m_look(look)
{
    // Once for the program, before any link is asked about.
    static const bool factoryInstalled = (QAccessible::installFactory(&linkLabelAccessible), true);
    Q_UNUSED(factoryInstalled);
    if (m_look == Look::Link) {
        setCursor(Qt::PointingHandCursor);
        // Tab, but not a click, gives a link the focus: a click opens the page
        // and leaves the keyboard where it was, so Enter still means what it did.
        setFocusPolicy(Qt::TabFocus);
    }
}

void LinkLabel::activate() { emit clicked(); }

bool LinkLabel::event(QEvent* event)
{
    // QLabel makes a text document, when polished, for a label that takes
    // the focus (about 0.8 million instructions a link at start-up); this one
    // draws its caption itself, so it is polished as one that does not.
    if (event->type() != QEvent::Polish || focusPolicy() == Qt::NoFocus)
        return QLabel::event(event);
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    const bool handled = QLabel::event(event);
    setFocusPolicy(policy);
    return handled;
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the label and released elsewhere is not a click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter comes with the keypad modifier; no other modifier may.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (m_look == Look::Link && modifiers == Qt::NoModifier && isActivationKey(event->key())) {
        // A held key opens the page once, not once per repeat.
        if (!event->isAutoRepeat())
            activate();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent*)
{
    // The caption is drawn as a plain-text label draws it. QLabel itself
    // would, for a label that takes the focus, lay the caption out as a text
    // document (a few milliseconds a label at start-up) for the same pixels.
    QPainter painter(this);
    drawFrame(&painter);
    const int inset = margin();
    const QRect area = contentsRect().adjusted(inset, inset, -inset, -inset);
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flags = QStyle::visualAlignment(direction, alignment())
        | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), text(), foregroundRole());

    if (!hasFocus())
        return;
    // The label's own text colour, dotted, round the whole label: visible on
    // every ground the program puts links on.
    QPen pen(palette().color(foregroundRole()), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
