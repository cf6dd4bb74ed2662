/*
 * Turns a table of control rows into Qt widgets. buildControls walks the rows in order and finds
 * each row's container among the widgets already built. It then calls createControl, which makes
 * the widget and sets its name, twips geometry, font, palette, cursor, label and button behaviour,
 * link address and accessible name. Each new widget goes to its row's store function and then its
 * click function. Label buddies are joined in a second pass, because a buddy may be built after
 * its label.
 */
#include "ControlTable.h"

#include "ListAccessible.h"
#include "WrappingPushButton.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <array>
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
    // Installed on each plain push button. It takes Return and keypad Enter with no other modifier
    // and lets every other event through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& press = static_cast<const QKeyEvent&>(*event);
        // Keypad Enter carries the keypad modifier, so that modifier is masked off; Shift+Enter or
        // Ctrl+Enter still reaches the button.
        const Qt::KeyboardModifiers modifiers = press.modifiers() & ~Qt::KeypadModifier;
        if ((press.key() != Qt::Key_Return && press.key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
            return false;
        // A held key presses once, not once per repeat.
        if (!press.isAutoRepeat())
            static_cast<QAbstractButton*>(watched)->click();
        // Repeats are consumed as well, so a held key neither clicks again nor reaches the button.
        return true;
    }
};

// Makes the bare widget for the row's kind, parented to the container. Only groups, labels, links
// and both button kinds receive the caption.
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
        // A hand pointer marks a real link; with the arrow, the label looks and reports itself as
        // a plain caption.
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
    // Every Kind is handled above, so control reaches this point only for a value outside the
    // enum.
    Q_UNREACHABLE();
    return nullptr;
}

QFont fontOf(const Font& font)
{
    // Without a face, the font comes from look::verdana. Otherwise it is built by hand, splitting
    // the style into bold and underline flags, so BoldUnderlined sets both.
    if (!font.face)
        return look::verdana(font.points, font.style);
    // Another face than Verdana, in the same sizes and styles.
    QFont other(QString::fromLatin1(font.face));
    other.setPointSizeF(font.points);
    other.setBold(font.style == look::FontStyle::Bold || font.style == look::FontStyle::BoldUnderlined);
    other.setUnderline(font.style == look::FontStyle::Underlined || font.style == look::FontStyle::BoldUnderlined);
    return other;
}

// The palette roles a row's text and face colours go to, by kind. A face
// behind a panel, a group, a label or a link fills the control's background.
struct ColourRoles {
    std::array<QPalette::ColorRole, 2> text;
    std::array<QPalette::ColorRole, 2> face;
    bool faceFillsBackground;
};

constexpr auto kNoRole = QPalette::NoRole;
constexpr ColourRoles kWindowColours { { QPalette::WindowText, kNoRole }, { QPalette::Window, kNoRole }, true };
constexpr ColourRoles kEditColours { { QPalette::Text, kNoRole }, { QPalette::Base, kNoRole }, false };
// A list's colours go to both the text-field roles and the button roles.
constexpr ColourRoles kListColours { { QPalette::Text, QPalette::ButtonText }, { QPalette::Base, QPalette::Button },
    false };
constexpr ColourRoles kButtonColours { { QPalette::ButtonText, kNoRole }, { QPalette::Button, kNoRole }, false };

// In the order of Kind.
constexpr std::array<ColourRoles, 9> kColourRoles = {
    kWindowColours, // Panel
    kWindowColours, // Group
    kWindowColours, // Label
    kWindowColours, // Link
    kEditColours, // TextBox
    kListColours, // List
    kButtonColours, // Button
    kButtonColours, // WrappingButton
    kEditColours, // TextView
};
// Indexed by the Kind value, so a new kind needs an entry in the same position here; the assertion
// only catches a wrong count.
static_assert(kColourRoles.size() == static_cast<std::size_t>(Kind::TextView) + 1, "one entry per kind");

void applyColours(QWidget& control, const ControlRow& row)
{
    // A row with neither colour keeps its inherited palette untouched.
    if (!row.text && !row.face)
        return;
    const ColourRoles& roles = kColourRoles[static_cast<std::size_t>(row.kind)];
    // All of a control's colours go into one palette, set once.
    QPalette palette = control.palette();
    // Pairs each optional colour with its roles. NoRole entries only pad the two-slot arrays and
    // are skipped.
    for (const auto& [colour, targets] : { std::pair { row.text, roles.text }, std::pair { row.face, roles.face } }) {
        if (!colour)
            continue;
        for (const QPalette::ColorRole role : targets) {
            if (role != kNoRole)
                palette.setColor(role, look::toQColor(*colour));
        }
    }
    // Without auto-fill, a panel, group, label or link would not paint its Window role, so the
    // face would not show.
    if (row.face && roles.faceFillsBackground)
        control.setAutoFillBackground(true);
    control.setPalette(palette);
}

QWidget& createControl(const ControlRow& row, QWidget& container)
{
    QWidget& control = *createWidget(row, row.caption.text(), &container);
    control.setObjectName(QString::fromLatin1(row.name));
    // For example, a box of 1200 x 300 twips becomes 80 x 20 pixels.
    control.setGeometry(toPixels(row.box));
    if (row.font)
        control.setFont(fontOf(*row.font));
    applyColours(control, row);
    // With the arrow, any cursor the widget set for itself is dropped, such as the hand LinkLabel
    // sets for a link.
    if (row.pointer == Pointer::Hand)
        control.setCursor(Qt::PointingHandCursor);
    else
        control.unsetCursor();
    // LinkLabel derives from QLabel, so links take the alignment and wrap settings here too.
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        if (row.alignment)
            label->setAlignment(row.alignment);
        if (row.wrap == Wrap::Yes)
            label->setWordWrap(true);
    }
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        // A default button answers Enter anywhere in the window. Any other button loses
        // auto-default and gets the filter instead, so Enter presses it only while it has the
        // focus.
        if (row.role == ButtonRole::Default) {
            button->setDefault(true);
        } else {
            button->setAutoDefault(false);
            // The filter is parented to the button, so it is destroyed with the button.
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
            // The search covers only rows already built, so a container listed below its child is
            // not found, and the assertion reports it.
            const auto holder = std::find_if(rows.begin(), rows.begin() + std::ptrdiff_t(built.size()),
                [&row](const ControlRow& earlier) { return std::string_view(earlier.name) == row.container; });
            Q_ASSERT_X(holder != rows.begin() + std::ptrdiff_t(built.size()), row.name, "container not built yet");
            // Rows and built widgets share indexes, so the container row's position also locates
            // its widget.
            container = built[std::size_t(holder - rows.begin())];
        }
        QWidget& control = createControl(row, *container);
        built.push_back(&control);
        // Store runs before click, so the window's member for this control is already set when the
        // click handler is connected.
        if (row.store)
            row.store(window, control);
        if (row.click)
            row.click(window, control);
    }
    // Buddies may name rows below them, so they are joined once all are made.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].buddy)
            continue;
        // The first row with the buddy's name wins, and its index in rows is also its index in
        // built.
        const auto named = std::find_if(rows.begin(), rows.end(),
            [&rows, i](const ControlRow& row) { return std::string_view(row.name) == rows[i].buddy; });
        Q_ASSERT_X(named != rows.end(), rows[i].name, "buddy is no row");
        // A buddy given on a row that is not a label is ignored.
        if (auto* label = qobject_cast<QLabel*>(built[i]))
            label->setBuddy(built[std::size_t(named - rows.begin())]);
    }
}
