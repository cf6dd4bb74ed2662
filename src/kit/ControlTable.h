#pragma once

#include "LinkLabel.h"
#include "Look.h"
#include "Rgb.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QString>

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// The controls of a window as a table: one row per control, in the order they
// are made, every container above what it holds. buildControls makes them all
// in one place, so every window gets its names, twips, fonts, colours,
// pointers and click handlers the same way.
namespace controls {

enum class Kind : unsigned char {
    Panel, // QFrame
    Group, // QGroupBox, its caption as title
    Label, // QLabel
    Link, // LinkLabel
    TextBox, // QLineEdit
    List, // QComboBox
    Button, // QPushButton
    WrappingButton, // WrappingPushButton
    TextView, // QTextEdit
};

// Arrow drops any pointer of the control's own (a link's hand, a text box's
// I-beam), so that the control shows its window's arrow. A link with the
// arrow is a caption that answers clicks: it looks like no link, so it is
// none to the keyboard or a screen reader either (LinkLabel::Look::Caption).
enum class Pointer : unsigned char { Arrow, Hand };

enum class Wrap : unsigned char { No, Yes };

// A plain button is pressed by Enter or Space only while it has the focus;
// the default button of a dialog also takes Enter pressed elsewhere.
enum class ButtonRole : unsigned char { Plain, Default };

struct Font {
    double points;
    look::FontStyle style;
    const char* face = nullptr; // nullptr: Verdana
};

// A fixed caption, or one made when the window is built (from a web address
// or the version).
class Caption {
public:
    constexpr Caption() = default;
    constexpr Caption(const char* text)
        : m_text(text)
    {
    }
    constexpr Caption(QString (*make)())
        : m_make(make)
    {
    }

    QString text() const { return m_make ? m_make() : QString::fromUtf8(m_text); }

private:
    const char* m_text = nullptr;
    QString (*m_make)() = nullptr;
};

// One control. `text` is the colour of its caption or text; `face` fills
// panels, groups and labels, and is the ground of boxes, lists and buttons.
// Fields left out keep what the control inherits.
struct ControlRow {
    const char* name;
    Kind kind;
    const char* container = nullptr; // a row above; nullptr: the area the table is built into
    TwipsRect box {}; // relative to the container
    Caption caption {};
    std::optional<Font> font {};
    std::optional<Rgb> text {};
    std::optional<Rgb> face {};
    Pointer pointer = Pointer::Arrow;
    Qt::Alignment alignment {}; // empty: the control's own
    Wrap wrap = Wrap::No;
    ButtonRole role = ButtonRole::Plain;
    const char* address = nullptr; // a link's web address, which screen readers tell
    const char* accessibleName = nullptr; // only where no caption on screen names the control
    const char* buddy = nullptr; // a label's row: the control it names for screen readers
    // Made by storeWidget and connectClick below.
    void (*store)(QWidget& window, QWidget& control) = nullptr;
    void (*click)(QWidget& window, QWidget& control) = nullptr;
};

// True when every row's container is a row above it.
constexpr bool containersComeFirst(std::span<const ControlRow> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].container)
            continue;
        bool found = false;
        for (std::size_t j = 0; j < i; ++j)
            found = found || std::string_view(rows[j].name) == rows[i].container;
        if (!found)
            return false;
    }
    return true;
}

// True when every label's buddy is a row of the table.
constexpr bool buddiesAreRows(std::span<const ControlRow> rows)
{
    for (const ControlRow& row : rows) {
        if (!row.buddy)
            continue;
        bool found = false;
        for (const ControlRow& other : rows)
            found = found || (std::string_view(other.name) == row.buddy && &other != &row);
        if (!found)
            return false;
    }
    return true;
}

// Makes the rows' controls in order inside `area` (a part of `window`, or the
// window itself), each in its container, and hands each to its row's store
// and click functions with `window`.
void buildControls(QWidget& window, QWidget& area, std::span<const ControlRow> rows);

namespace detail {
    template <typename MemberPointer> struct MemberOf;
    template <typename Owner, typename Type> struct MemberOf<Type Owner::*> {
        using Class = Owner;
        using Value = Type;
    };
} // namespace detail

// Keeps the control in the window's member `Member`, a pointer to the
// control's class: storeWidget<&frmMain::m_txtName>.
template <auto Member> void storeWidget(QWidget& window, QWidget& control)
{
    using Traits = detail::MemberOf<decltype(Member)>;
    using Widget = std::remove_pointer_t<typename Traits::Value>;
    auto* owner = qobject_cast<typename Traits::Class*>(&window);
    auto* widget = qobject_cast<Widget*>(&control);
    Q_ASSERT(owner && widget);
    owner->*Member = widget;
}

// Runs the window's `Slot` on each click of the control, a button or a link
// label: connectClick<&frmMain::cmdProceed_Click>.
template <auto Slot> void connectClick(QWidget& window, QWidget& control)
{
    auto* owner = qobject_cast<typename detail::MemberOf<decltype(Slot)>::Class*>(&window);
    Q_ASSERT(owner);
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        QObject::connect(button, &QAbstractButton::clicked, owner, Slot);
    else if (auto* link = qobject_cast<LinkLabel*>(&control))
        QObject::connect(link, &LinkLabel::clicked, owner, Slot);
    else
        Q_ASSERT_X(false, "connectClick", "only buttons and link labels are clicked");
}

} // namespace controls
