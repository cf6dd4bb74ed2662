#include "ControlTable.h"

#include "ListAccessible.h"
#include "WidgetColours.h"
#include "WrappingPushButton.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace {

using controls::ButtonRole;
using controls::ControlRow;
using controls::Font;
using controls::Kind;
using controls::Pointer;
using controls::Wrap;

// Enter presses the focused button, as Space does, without making any button
// the window's default: Enter typed into a text box goes where it always went.
class EnterPressesButton final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& press = static_cast<const QKeyEvent&>(*event);
        const Qt::KeyboardModifiers modifiers = press.modifiers() & ~Qt::KeypadModifier;
        if ((press.key() != Qt::Key_Return && press.key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
            return false;
        // A held key presses once, not once per repeat.
        if (!press.isAutoRepeat())
            static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

QWidget* createWidget(const ControlRow& row, const QString& caption, QWidget* container)
{
    switch (row.kind) {
    case Kind::Panel:
        return new QFrame(container);
    case Kind::Group:
        return new QGroupBox(caption, container);
    case Kind::Label:
        return new QLabel(caption, container);
    case Kind::Link:
        return new LinkLabel(
            caption, container, row.pointer == Pointer::Hand ? LinkLabel::Look::Link : LinkLabel::Look::Caption);
    case Kind::TextBox:
        return new QLineEdit(container);
    case Kind::List: {
        auto* list = new QComboBox(container);
        // The box is fixed; measuring every entry for a size hint is wasted work.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return list;
    }
    case Kind::Button:
        return new QPushButton(caption, container);
    case Kind::WrappingButton: {
        auto* button = new WrappingPushButton(container);
        button->setText(caption);
        return button;
    }
    case Kind::TextView:
        return new QTextEdit(container);
    }
    Q_UNREACHABLE();
    return nullptr;
}

QFont fontOf(const Font& font)
{
    if (!font.face)
        return look::verdana(font.points, font.style);
    // Another face than Verdana, in the same sizes and styles.
    QFont other(QString::fromLatin1(font.face));
    other.setPointSizeF(font.points);
    other.setBold(font.style == look::FontStyle::Bold || font.style == look::FontStyle::BoldUnderlined);
    other.setUnderline(font.style == look::FontStyle::Underlined || font.style == look::FontStyle::BoldUnderlined);
    return other;
}

void applyColours(QWidget& control, const ControlRow& row)
{
    const auto set = [&control](std::initializer_list<QPalette::ColorRole> roles, Rgb colour) {
        for (const QPalette::ColorRole role : roles)
            setColour(control, role, look::toQColor(colour));
    };
    switch (row.kind) {
    case Kind::Panel:
    case Kind::Group:
    case Kind::Label:
    case Kind::Link:
        if (row.text)
            set({ QPalette::WindowText }, *row.text);
        if (row.face)
            fillBackground(control, look::toQColor(*row.face));
        break;
    case Kind::TextBox:
    case Kind::TextView:
        if (row.text)
            set({ QPalette::Text }, *row.text);
        if (row.face)
            set({ QPalette::Base }, *row.face);
        break;
    case Kind::List:
        if (row.text)
            set({ QPalette::Text, QPalette::ButtonText }, *row.text);
        if (row.face)
            set({ QPalette::Base, QPalette::Button }, *row.face);
        break;
    case Kind::Button:
    case Kind::WrappingButton:
        if (row.text)
            set({ QPalette::ButtonText }, *row.text);
        if (row.face)
            set({ QPalette::Button }, *row.face);
        break;
    }
}

QWidget& createControl(const ControlRow& row, QWidget& container)
{
    QWidget& control = *createWidget(row, row.caption.text(), &container);
    control.setObjectName(QString::fromLatin1(row.name));
    control.setGeometry(toPixels(row.box));
    if (row.font)
        control.setFont(fontOf(*row.font));
    applyColours(control, row);
    if (row.pointer == Pointer::Hand)
        control.setCursor(Qt::PointingHandCursor);
    else
        control.unsetCursor();
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        if (row.alignment)
            label->setAlignment(row.alignment);
        if (row.wrap == Wrap::Yes)
            label->setWordWrap(true);
    }
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        if (row.role == ButtonRole::Default) {
            button->setDefault(true);
        } else {
            button->setAutoDefault(false);
            button->installEventFilter(new EnterPressesButton(button));
        }
    }
    if (auto* link = qobject_cast<LinkLabel*>(&control); link && row.address)
        link->setAddress(QUrl(QString::fromLatin1(row.address)));
    if (row.accessibleName) {
        control.setAccessibleName(QString::fromUtf8(row.accessibleName));
        if (auto* list = qobject_cast<QComboBox*>(&control))
            nameListForScreenReaders(*list);
    }
    return control;
}

} // namespace

void controls::buildControls(QWidget& window, QWidget& area, std::span<const ControlRow> rows)
{
    std::vector<QWidget*> built;
    built.reserve(rows.size());
    for (const ControlRow& row : rows) {
        QWidget* container = &area;
        if (row.container) {
            const auto holder = std::find_if(rows.begin(), rows.begin() + std::ptrdiff_t(built.size()),
                [&row](const ControlRow& earlier) { return std::string_view(earlier.name) == row.container; });
            Q_ASSERT_X(holder != rows.begin() + std::ptrdiff_t(built.size()), row.name, "container not built yet");
            container = built[std::size_t(holder - rows.begin())];
        }
        QWidget& control = createControl(row, *container);
        built.push_back(&control);
        if (row.store)
            row.store(window, control);
        if (row.click)
            row.click(window, control);
    }
    // Buddies may name rows below them, so they are joined once all are made.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].buddy)
            continue;
        const auto named = std::find_if(rows.begin(), rows.end(),
            [&rows, i](const ControlRow& row) { return std::string_view(row.name) == rows[i].buddy; });
        Q_ASSERT_X(named != rows.end(), rows[i].name, "buddy is no row");
        if (auto* label = qobject_cast<QLabel*>(built[i]))
            label->setBuddy(built[std::size_t(named - rows.begin())]);
    }
}
