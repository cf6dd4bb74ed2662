/*
 * Checks that one constexpr table of control rows turns into a working window. TableWindow passes
 * its table to buildControls, and each row's store and click entries put the built widget into a
 * typed member and connect a member handler. The tests then look the widgets up by object name and
 * check their class, parent, geometry, palette roles, font, cursor, text, keyboard behaviour,
 * focus drawing and accessible text. The last two tests call containersComeFirst and
 * buddiesAreRows on small tables at run time, while build() also requires both at compile time.
 */
#include "ControlTable.h"
#include "LinkLabel.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

// The link row passes this function as its caption instead of a string, and fontsPointersAndText
// expects the link's text to equal what it returns.
QString madeCaption() { return QStringLiteral("made at build time"); }

} // namespace

// A small window built from one table of every kind of control, with typed
// members and click handlers of its own, as the program's windows have.
class TableWindow final : public QWidget {
    Q_OBJECT
public:
    // Every test makes a fresh window, so nothing one test clicks or focuses carries over into
    // another.
    TableWindow()
    {
        // Rows without a container are expected to have "window" as their parent's object name, so
        // the name must be set before build() runs.
        setObjectName(QStringLiteral("window"));
        // The font is set before the rows are built so that rows without a font inherit it;
        // leftOutFieldsKeepWhatIsInherited compares the quiet link's font with this one.
        setFont(look::verdana(8.25, look::FontStyle::Regular));
        build();
    }

    // Each member stays null until a row's store entry fills it, so it can be used only after
    // build() has run.
    QFrame* m_panel = nullptr;
    QGroupBox* m_group = nullptr;
    QLabel* m_label = nullptr;
    LinkLabel* m_link = nullptr;
    LinkLabel* m_quietLink = nullptr;
    QLineEdit* m_textBox = nullptr;
    QComboBox* m_list = nullptr;
    QPushButton* m_button = nullptr;
    QPushButton* m_wrappingButton = nullptr;
    QPushButton* m_defaultButton = nullptr;
    QTextEdit* m_textView = nullptr;
    // The click handlers append to this list, so its order records the order in which the handlers
    // ran.
    QStringList clicks;

private:
    void build()
    {
        using namespace controls;
        using look::FontStyle;
        // Each box is in units that the tests expect divided by 15 and placed relative to the
        // row's container; for example the panel's box of 150, 300, 3000, 1500 becomes QRect(10,
        // 20, 200, 100). The rows leave fields out on purpose: the quiet link has no colours or
        // font, the caption row has only a buddy, and the default button has no handler.
        static constexpr auto kControls = std::to_array<ControlRow>({
            { .name = "panel",
                .kind = Kind::Panel,
                .box = { 150, 300, 3000, 1500 },
                .face = Rgb { 10, 20, 30 },
                .store = storeWidget<&TableWindow::m_panel> },
            { .name = "group",
                .kind = Kind::Group,
                .container = "panel",
                .box = { 15, 30, 2250, 1200 },
                .caption = "Group",
                .font = Font { 9, FontStyle::Bold },
                .text = Rgb { 1, 2, 3 },
                .store = storeWidget<&TableWindow::m_group> },
            { .name = "label",
                .kind = Kind::Label,
                .container = "group",
                .box = { 150, 150, 600, 300 },
                .caption = "Label",
                .font = Font { 8.25, FontStyle::Underlined },
                .text = Rgb { 4, 5, 6 },
                .alignment = Qt::AlignCenter,
                .wrap = Wrap::Yes,
                .store = storeWidget<&TableWindow::m_label> },
            { .name = "link",
                .kind = Kind::Link,
                .box = { -150, 0, 1500, 300 },
                .caption = &madeCaption,
                .font = Font { 10, FontStyle::BoldUnderlined },
                .text = Rgb { 7, 8, 9 },
                .pointer = Pointer::Hand,
                .address = "https://www.example.net/made.html",
                .store = storeWidget<&TableWindow::m_link>,
                .click = connectClick<&TableWindow::link_Click> },
            { .name = "quietLink",
                .kind = Kind::Link,
                .container = "panel",
                .box = { 2400, 30, 450, 300 },
                .caption = "Quiet",
                .store = storeWidget<&TableWindow::m_quietLink>,
                .click = connectClick<&TableWindow::link_Click> },
            { .name = "textBoxCaption",
                .kind = Kind::Label,
                .box = { 3300, 0, 1500, 300 },
                .caption = "Your name",
                .buddy = "textBox" },
            { .name = "textBox",
                .kind = Kind::TextBox,
                .box = { 3300, 300, 1500, 375 },
                .text = Rgb { 64, 0, 0 },
                .face = Rgb { 250, 250, 250 },
                .store = storeWidget<&TableWindow::m_textBox> },
            { .name = "list",
                .kind = Kind::List,
                .box = { 3300, 750, 1500, 315 },
                .text = Rgb { 11, 12, 13 },
                .face = Rgb { 240, 241, 242 },
                .accessibleName = "Day of the week",
                .store = storeWidget<&TableWindow::m_list> },
            { .name = "button",
                .kind = Kind::Button,
                .box = { 3300, 1200, 1125, 345 },
                .caption = "&Go",
                .font = Font { 8.25, FontStyle::Bold, "MS Sans Serif" },
                .text = Rgb { 14, 15, 16 },
                .face = Rgb { 128, 128, 128 },
                .store = storeWidget<&TableWindow::m_button>,
                .click = connectClick<&TableWindow::button_Click> },
            { .name = "wrappingButton",
                .kind = Kind::WrappingButton,
                .box = { 3300, 1650, 1125, 690 },
                .caption = "A caption longer than the button",
                .store = storeWidget<&TableWindow::m_wrappingButton>,
                .click = connectClick<&TableWindow::wrappingButton_Click> },
            { .name = "defaultButton",
                .kind = Kind::Button,
                .box = { 4500, 1200, 600, 345 },
                .caption = "OK",
                .role = ButtonRole::Default,
                .store = storeWidget<&TableWindow::m_defaultButton> },
            { .name = "textView",
                .kind = Kind::TextView,
                .box = { 150, 1950, 3000, 900 },
                .store = storeWidget<&TableWindow::m_textView> },
        });
        // Both checks run at compile time, so a row naming a later container or an unknown buddy
        // stops the build instead of failing when the window is made.
        static_assert(containersComeFirst(kControls) && buddiesAreRows(kControls));
        // Rows are built in table order, which is why each container row has to come before the
        // rows placed inside it.
        buildControls(*this, *this, kControls);
    }

    // The link and the quiet link both connect to this handler, so either click records "link".
    void link_Click() { clicks << QStringLiteral("link"); }
    void button_Click() { clicks << QStringLiteral("button"); }
    void wrappingButton_Click() { clicks << QStringLiteral("wrappingButton"); }
};

class tst_ControlTable : public QObject {
    Q_OBJECT

private slots:
    void eachRowIsBuiltInItsContainer_data();
    void eachRowIsBuiltInItsContainer();
    void coloursGoToTheRolesOfTheKind_data();
    void coloursGoToTheRolesOfTheKind();
    void leftOutFieldsKeepWhatIsInherited();
    void fontsPointersAndText();
    void clicksReachTheWindowsHandlers();
    void noPlainButtonIsTheDefault();
    void focusedButtonAnswersEnterAndSpace_data();
    void focusedButtonAnswersEnterAndSpace();
    void focusShows_data();
    void focusShows();
    void screenReadersAreToldWhatEachControlIs();
    void containersMustComeFirst();
    void buddiesMustBeRows();
};

// Each expected rectangle is the row's box divided by 15, relative to its container: the group's
// 15, 30 becomes 1, 2 inside the panel. The link's negative x of -150 stays negative, as -10.
void tst_ControlTable::eachRowIsBuiltInItsContainer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("panel") << "panel"
                           << "QFrame"
                           << "window" << QRect(10, 20, 200, 100);
    QTest::newRow("group in the panel") << "group"
                                        << "QGroupBox"
                                        << "panel" << QRect(1, 2, 150, 80);
    QTest::newRow("label in the group") << "label"
                                        << "QLabel"
                                        << "group" << QRect(10, 10, 40, 20);
    QTest::newRow("link left of the window's edge") << "link"
                                                    << "LinkLabel"
                                                    << "window" << QRect(-10, 0, 100, 20);
    QTest::newRow("link after a sibling, in the panel") << "quietLink"
                                                        << "LinkLabel"
                                                        << "panel" << QRect(160, 2, 30, 20);
    QTest::newRow("text box") << "textBox"
                              << "QLineEdit"
                              << "window" << QRect(220, 20, 100, 25);
    QTest::newRow("list") << "list"
                          << "QComboBox"
                          << "window" << QRect(220, 50, 100, 21);
    QTest::newRow("button") << "button"
                            << "QPushButton"
                            << "window" << QRect(220, 80, 75, 23);
    QTest::newRow("wrapping button") << "wrappingButton"
                                     << "WrappingPushButton"
                                     << "window" << QRect(220, 110, 75, 46);
    QTest::newRow("text view") << "textView"
                               << "QTextEdit"
                               << "window" << QRect(10, 130, 200, 60);
}

void tst_ControlTable::eachRowIsBuiltInItsContainer()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, container);
    QFETCH(QRect, geometry);
    TableWindow window;

    // findChildren searches the whole tree, so requiring exactly one match also shows that the
    // name is used only once.
    const QList<QWidget*> found = window.findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QWidget* control = found.constFirst();
    // The exact meta-object class name is compared, which tells a WrappingPushButton apart from a
    // plain QPushButton.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), geometry);
    // The member the row names holds this very control.
    const QList<QWidget*> members { window.m_panel, window.m_group, window.m_label, window.m_link, window.m_quietLink,
        window.m_textBox, window.m_list, window.m_button, window.m_wrappingButton, window.m_textView };
    // Only the controls in the data rows are listed; the default button and the caption row have
    // no data row here.
    QVERIFY(members.contains(control));
}

// A list has colours on both the open roles (Text, Base) and the closed roles (ButtonText,
// Button), so each of its two row colours is checked twice.
void tst_ControlTable::coloursGoToTheRolesOfTheKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("panel face") << "panel" << int(QPalette::Window) << QColor(10, 20, 30);
    QTest::newRow("group title") << "group" << int(QPalette::WindowText) << QColor(1, 2, 3);
    QTest::newRow("label text") << "label" << int(QPalette::WindowText) << QColor(4, 5, 6);
    QTest::newRow("link text") << "link" << int(QPalette::WindowText) << QColor(7, 8, 9);
    QTest::newRow("text box text") << "textBox" << int(QPalette::Text) << QColor(64, 0, 0);
    QTest::newRow("text box ground") << "textBox" << int(QPalette::Base) << QColor(250, 250, 250);
    QTest::newRow("list text") << "list" << int(QPalette::Text) << QColor(11, 12, 13);
    QTest::newRow("list's closed text") << "list" << int(QPalette::ButtonText) << QColor(11, 12, 13);
    QTest::newRow("list ground") << "list" << int(QPalette::Base) << QColor(240, 241, 242);
    QTest::newRow("list's closed ground") << "list" << int(QPalette::Button) << QColor(240, 241, 242);
    QTest::newRow("button text") << "button" << int(QPalette::ButtonText) << QColor(14, 15, 16);
    QTest::newRow("button face") << "button" << int(QPalette::Button) << QColor(128, 128, 128);
}

void tst_ControlTable::coloursGoToTheRolesOfTheKind()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    TableWindow window;

    const QWidget* control = window.findChild<QWidget*>(name);
    QVERIFY(control);
    // The role is stored as an int in the data table and cast back to QPalette::ColorRole before
    // the lookup.
    QCOMPARE(control->palette().color(QPalette::ColorRole(role)), colour);
}

void tst_ControlTable::leftOutFieldsKeepWhatIsInherited()
{
    TableWindow window;
    // The window's palette is the baseline that controls with no colours of their own should
    // match.
    const QPalette standard = window.palette();

    // Only a face colour fills a control's background.
    QVERIFY(window.m_panel->autoFillBackground());
    // The label and the group set a text colour but no face, so neither may fill its background.
    QVERIFY(!window.m_label->autoFillBackground());
    QVERIFY(!window.m_group->autoFillBackground());
    // Rows without colours or a font take their container's.
    QCOMPARE(window.m_quietLink->palette().color(QPalette::WindowText), standard.color(QPalette::WindowText));
    // The quiet link sits in the panel, so it takes the panel's face colour rather than the
    // window's.
    QCOMPARE(window.m_quietLink->palette().color(QPalette::Window), QColor(10, 20, 30));
    QCOMPARE(window.m_quietLink->font(), window.font());
    // The text view and the wrapping button rows give no colours, so their Base and Button roles
    // must match the window's.
    QCOMPARE(window.m_textView->palette().color(QPalette::Base), standard.color(QPalette::Base));
    QCOMPARE(window.m_wrappingButton->palette().color(QPalette::Button), standard.color(QPalette::Button));
    // A label keeps its own alignment unless the row gives one.
    QCOMPARE(window.m_quietLink->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(!window.m_quietLink->wordWrap());
}

void tst_ControlTable::fontsPointersAndText()
{
    TableWindow window;

    const QFont linkFont = window.m_link->font();
    // The link row's Font gives no family, yet Verdana is expected here; the button row names its
    // family and gets it.
    QCOMPARE(linkFont.family(), QStringLiteral("Verdana"));
    QCOMPARE(linkFont.pointSizeF(), 10.0);
    QVERIFY(linkFont.bold());
    QVERIFY(linkFont.underline());
    const QFont labelFont = window.m_label->font();
    QCOMPARE(labelFont.pointSizeF(), 8.25);
    QVERIFY(!labelFont.bold());
    QVERIFY(labelFont.underline());
    const QFont buttonFont = window.m_button->font();
    QCOMPARE(buttonFont.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(buttonFont.pointSizeF(), 8.25);
    QVERIFY(buttonFont.bold());
    QVERIFY(!buttonFont.underline());

    QCOMPARE(window.m_link->cursor().shape(), Qt::PointingHandCursor);
    // Arrow takes away a link's hand and a text box's I-beam.
    QVERIFY(!window.m_quietLink->testAttribute(Qt::WA_SetCursor));
    // QLineEdit is expected to set no cursor and to fall back to the arrow, even though its row
    // gives no pointer.
    QVERIFY(!window.m_textBox->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(window.m_textBox->cursor().shape(), Qt::ArrowCursor);

    // The link's text comes from calling madeCaption, not from a string in the row.
    QCOMPARE(window.m_link->text(), QStringLiteral("made at build time"));
    QCOMPARE(window.m_group->title(), QStringLiteral("Group"));
    // The ampersand stays in the button text; it is removed only from the accessible name, which
    // is checked further down.
    QCOMPARE(window.m_button->text(), QStringLiteral("&Go"));
    QCOMPARE(window.m_wrappingButton->text(), QStringLiteral("A caption longer than the button"));
    QCOMPARE(window.m_label->alignment(), Qt::AlignCenter);
    QVERIFY(window.m_label->wordWrap());
}

void tst_ControlTable::clicksReachTheWindowsHandlers()
{
    TableWindow window;
    // Mouse clicks are only delivered once the window is shown and exposed.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Mouse clicks, a programmatic click() and a click on a row without a handler are mixed to
    // show that each path reaches the handler once, in order, and that the default button adds
    // nothing.
    QTest::mouseClick(window.m_link, Qt::LeftButton);
    window.m_button->click();
    QTest::mouseClick(window.m_quietLink, Qt::LeftButton);
    QTest::mouseClick(window.m_wrappingButton, Qt::LeftButton);
    window.m_defaultButton->click(); // a row without a handler

    QCOMPARE(window.clicks, (QStringList { "link", "button", "link", "wrappingButton" }));
}

void tst_ControlTable::noPlainButtonIsTheDefault()
{
    TableWindow window;
    // Only the row with ButtonRole::Default is the default. The plain buttons must also not be
    // auto-default, so Enter typed elsewhere does not press them.
    QVERIFY(window.m_defaultButton->isDefault());
    for (QPushButton* plain : { window.m_button, window.m_wrappingButton }) {
        QVERIFY(!plain->isDefault());
        QVERIFY(!plain->autoDefault());
    }
}

void tst_ControlTable::focusedButtonAnswersEnterAndSpace_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("clicks");

    // A default-constructed Qt::KeyboardModifiers is the empty set, used for rows with no
    // modifier.
    const Qt::KeyboardModifiers none;
    QTest::newRow("Return on a button") << "button" << int(Qt::Key_Return) << none << QStringList { "button" };
    QTest::newRow("keypad Enter on a button")
        << "button" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QStringList { "button" };
    QTest::newRow("Space on a button") << "button" << int(Qt::Key_Space) << none << QStringList { "button" };
    QTest::newRow("Return on a wrapping button")
        << "wrappingButton" << int(Qt::Key_Return) << none << QStringList { "wrappingButton" };
    QTest::newRow("Space on a wrapping button")
        << "wrappingButton" << int(Qt::Key_Space) << none << QStringList { "wrappingButton" };
    // Ctrl+Return on a focused button is expected to press nothing.
    QTest::newRow("Ctrl+Return on a button")
        << "button" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << QStringList();
    // Return in the text box must not reach any button; the default button has no handler, so any
    // entry recorded here would come from a plain button.
    QTest::newRow("Return in the text box presses nothing")
        << "textBox" << int(Qt::Key_Return) << none << QStringList();
    QTest::newRow("Return on the link") << "link" << int(Qt::Key_Return) << none << QStringList { "link" };
}

// Enter and Space press only what has the focus; no plain button takes Enter
// typed elsewhere.
void tst_ControlTable::focusedButtonAnswersEnterAndSpace()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, clicks);
    TableWindow window;
    window.show();
    window.activateWindow();
    // Key clicks need the window to be active so that focus changes take effect and focusWidget
    // can be checked.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* target = window.findChild<QWidget*>(focused);
    // TabFocusReason sets focus as keyboard navigation would.
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCOMPARE(window.clicks, clicks);

    // A key held down presses once.
    window.clicks.clear();
    // The fifth argument marks the event as an auto-repeat. Only the press is sent, and it must
    // record no click.
    QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
    QApplication::sendEvent(target, &repeat);
    QCOMPARE(window.clicks, QStringList());
}

void tst_ControlTable::focusShows_data()
{
    QTest::addColumn<QString>("name");
    // The link row comes before the text box in the table, so it is reached with Shift+Tab; the
    // two buttons come after it and are reached with Tab.
    QTest::addColumn<bool>("backwards"); // from the text box
    QTest::newRow("button") << "button" << false;
    QTest::newRow("wrapping button") << "wrappingButton" << false;
    QTest::newRow("link") << "link" << true;
}

// What takes the keyboard looks different while it has it.
void tst_ControlTable::focusShows()
{
    QFETCH(QString, name);
    QFETCH(bool, backwards);
    TableWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* control = window.findChild<QWidget*>(name);
    window.m_textBox->setFocus();
    // This picture, taken while the text box has focus, is the baseline that the focused picture
    // must differ from.
    const QImage without = control->grab().toImage();

    // By Tab, as a person moves it: styles mark the focus only after that.
    for (int step = 0; step < 20 && !control->hasFocus(); ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    // The loop stops after 20 steps, so a control that never takes focus fails this check instead
    // of tabbing forever.
    QVERIFY(control->hasFocus());
    QVERIFY(control->grab().toImage() != without);
}

void tst_ControlTable::screenReadersAreToldWhatEachControlIs()
{
    TableWindow window;
    // A missing interface turns into a readable string, so a failed comparison names the problem
    // instead of dereferencing null.
    const auto named = [](QWidget* widget, QAccessible::Text text = QAccessible::Name) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
        return interface ? interface->text(text) : QStringLiteral("(no interface)");
    };

    // A caption on screen names its buddy, and gives it the caption's mnemonic.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("textBoxCaption"))->buddy(), window.m_textBox);
    QCOMPARE(named(window.m_textBox), QStringLiteral("Your name"));
    // Where nothing on screen does, the row names the control; a list's
    // entry is its value, not its name.
    window.m_list->addItems({ QStringLiteral("Monday"), QStringLiteral("Tuesday") });
    window.m_list->setCurrentIndex(1);
    QCOMPARE(named(window.m_list), QStringLiteral("Day of the week"));
    QCOMPARE(named(window.m_list, QAccessible::Value), QStringLiteral("Tuesday"));
    // A link says where it leads; a caption that answers clicks is just text.
    QCOMPARE(QAccessible::queryAccessibleInterface(window.m_link)->role(), QAccessible::Link);
    QCOMPARE(named(window.m_link), QStringLiteral("made at build time"));
    QCOMPARE(named(window.m_link, QAccessible::Description), QStringLiteral("https://www.example.net/made.html"));
    QCOMPARE(window.m_link->focusPolicy(), Qt::TabFocus);
    // The quiet link row gives no address, and it is expected to report static text and take no
    // focus, unlike the link.
    QCOMPARE(QAccessible::queryAccessibleInterface(window.m_quietLink)->role(), QAccessible::StaticText);
    QCOMPARE(window.m_quietLink->focusPolicy(), Qt::NoFocus);
    // Buttons go by their captions, without the mnemonic's mark.
    QCOMPARE(named(window.m_button), QStringLiteral("Go"));
    QCOMPARE(named(window.m_wrappingButton), QStringLiteral("A caption longer than the button"));
}

// These tables are constexpr but checked at run time with QVERIFY, so a false result fails this
// test instead of stopping the build.
void tst_ControlTable::containersMustComeFirst()
{
    using controls::ControlRow;
    using controls::Kind;
    constexpr auto inOrder = std::to_array<ControlRow>({
        { .name = "outer", .kind = Kind::Panel },
        { .name = "inner", .kind = Kind::Panel, .container = "outer" },
        { .name = "label", .kind = Kind::Label, .container = "inner" },
    });
    constexpr auto containerLater = std::to_array<ControlRow>({
        { .name = "label", .kind = Kind::Label, .container = "outer" },
        { .name = "outer", .kind = Kind::Panel },
    });
    constexpr auto ownContainer = std::to_array<ControlRow>({
        { .name = "outer", .kind = Kind::Panel, .container = "outer" },
    });
    // The names differ only in case, so the container lookup must match names exactly.
    constexpr auto noSuchContainer = std::to_array<ControlRow>({
        { .name = "outer", .kind = Kind::Panel },
        { .name = "label", .kind = Kind::Label, .container = "Outer" },
    });
    QVERIFY(controls::containersComeFirst(inOrder));
    QVERIFY(!controls::containersComeFirst(containerLater));
    QVERIFY(!controls::containersComeFirst(ownContainer));
    QVERIFY(!controls::containersComeFirst(noSuchContainer));
}

void tst_ControlTable::buddiesMustBeRows()
{
    using controls::ControlRow;
    using controls::Kind;
    constexpr auto named = std::to_array<ControlRow>({
        { .name = "caption", .kind = Kind::Label, .buddy = "box" },
        { .name = "box", .kind = Kind::TextBox },
    });
    constexpr auto misspelt = std::to_array<ControlRow>({
        { .name = "caption", .kind = Kind::Label, .buddy = "Box" },
        { .name = "box", .kind = Kind::TextBox },
    });
    // A label that names itself as its buddy is rejected, just like an unknown name.
    constexpr auto itself = std::to_array<ControlRow>({
        { .name = "caption", .kind = Kind::Label, .buddy = "caption" },
    });
    QVERIFY(controls::buddiesAreRows(named));
    QVERIFY(!controls::buddiesAreRows(misspelt));
    QVERIFY(!controls::buddiesAreRows(itself));
}

// The Q_OBJECT classes are declared in this file, so its moc output is included here.
QTEST_MAIN(tst_ControlTable)
#include "tst_controltable.moc"
