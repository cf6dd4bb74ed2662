/*
 * Drives the program's main entry window through Qt Test, with a fresh Fixture per test whose
 * AppContext builds the window on first use and whose RecordingUiServices takes every message box,
 * file request and opened address so tests can queue file answers and read back what the window
 * asked for. The tests check layout in twips, fonts, tab order and menus, then the name box's key
 * filter, the checks Proceed makes before details reach the frame window, opening saved reading
 * files, links, F1 help, About and each way of ending the event loop. window() must run before
 * accepted(), because it attaches the ContextProbe that records accepted details. A final test
 * builds a frmMain without any context to show the window only emits its requests.
 */
#include "AppContext.h"
#include "ContextProbe.h"
#include "RecordingUiServices.h"
#include "Twips.h"
#include "WebAddresses.h"
#include "WindowTestSupport.h"
#include "frmMain.h"
#include "frmMdi.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using WindowTest::kStillRunning;
using WindowTest::runEventLoop;

namespace {

// One run's windows with recorded services and a counted update reminder.
struct Fixture {
    // Collects what the window asks for; fileAnswers must be queued before any click that asks for
    // a file, and messages, openedUrls and fileRequests are read back by the tests.
    RecordingUiServices services;
    // Counts runs of the reminder callback; each test expects exactly one per fixture however
    // often the window is shown.
    int remindersRun = 0;
    // Stays -1 until the reminder runs, so a 0 here proves the reminder ran while the day list was
    // still empty.
    int dayEntriesAtReminder = -1;
    // Declared after services and the counters, so members are built in that order and both exist
    // before the context that refers to them; the lambda is the context's reminder and only
    // forwards to noteReminder.
    AppContext context { services, [this](UiServices&) { noteReminder(); } };
    // Watches the birth-details window once a test has it made.
    std::optional<ContextProbe::AcceptedBirthDetails> accepted;

    // Called by the context while the main window loads; finds the window by its object name among
    // all top-level widgets and reads how many days its date list holds at that moment.
    void noteReminder()
    {
        // Counted first, so the count rises even if no window named frmMain is found.
        ++remindersRun;
        // The window is being loaded: its controls exist, its lists are not filled yet.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // If several top-level windows carried this name, the last one visited would set the
            // value.
            if (window->objectName() == QLatin1String("frmMain"))
                dayEntriesAtReminder = window->findChild<QComboBox*>(QStringLiteral("cboDate"))->count();
        }
    }
};

// Types each character as a key press of its own, as a keyboard would.
void type(QWidget* widget, const QString& characters)
{
    // Sends one click per character, so the window's filter sees every key on its own, as a user's
    // typing would arrive.
    for (const QChar character : characters) {
        // ASCII goes through keyClick; anything else is sent with the key of its upper-case form
        // and its own text, e.g. ë is sent as the key for Ë carrying the text ë.
        if (character.unicode() < 128)
            QTest::keyClick(widget, char(character.unicode()));
        else // QTest's character clicks are ASCII only
            QTest::sendKeyEvent(
                QTest::Click, widget, Qt::Key(character.toUpper().unicode()), QString(character), Qt::NoModifier);
    }
}

// Writes a reading file with these lines, each shifted up by 85 independently
// of the program's own shift and ended by CR LF.
bool writeShiftedFile(const QString& path, const QStringList& lines)
{
    // Opened for writing only, which creates the file or empties an existing one, so reusing a
    // path replaces the earlier lines.
    QFile file(path);
    // Only a failed open returns false; QFile closes the file when it goes out of scope.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines) {
        QByteArray stored;
        // Each Latin-1 byte is raised by 85 in char arithmetic, so the stored byte wraps modulo
        // 256: 'A' (65) becomes 150, and any byte above 170 wraps past 255.
        for (const char character : line.toLatin1())
            stored.append(char(character + 85));
        // Every line, the last included, ends with CR LF; an empty line is stored as CR LF alone.
        file.write(stored + "\r\n");
    }
    return true;
}

// Compared character for character with the texts the window sends to the services, so spacing and
// punctuation here, such as the double space in kEnterName, must match exactly.
const QString kOnlyLetters = QStringLiteral("Please Enter only Letters");
const QString kEnterName = QStringLiteral("Please Enter  Your Name !");
const QString kCorrectDate = QStringLiteral("Please Enter Correct Date of Birth !");

} // namespace

// QTEST_MAIN runs the private slots in declaration order, calling init before and cleanup after
// each, and every slot ending in _data supplies the rows for the slot of the same name without
// that suffix.
class tst_frmMain final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsFixedCentredAndCaptioned();
    void controlsSitAtTheirTwips_data();
    void controlsSitAtTheirTwips();
    void fontsColoursAndPointers_data();
    void fontsColoursAndPointers();
    void tabVisitsTheInputsInOrder();
    void menusHaveTheirCaptionsInOrder();
    void loadRunsTheReminderThenFillsTheLists();

    void typedNameIsFiltered_data();
    void typedNameIsFiltered();
    void copyCutPasteChordsAreRefused_data();
    void copyCutPasteChordsAreRefused();
    void navigationAndEditingKeysAreNotFiltered();
    void textNotTypedIsNotFiltered();

    void proceedChecksTheDetails_data();
    void proceedChecksTheDetails();
    void focusAfterARefusal_data();
    void focusAfterARefusal();
    void proceedFromTheMenu();
    void backShowsTheEntriesAndKeepsRunning();
    void proceedAgainMakesANewFrame();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();

    void openingAReadingFile_data();
    void openingAReadingFile();
    void fillingKeepsListsWithoutAMatch();

    void linksOpenTheirPages_data();
    void linksOpenTheirPages();
    void f1OpensHelpWhereverTheFocusIs_data();
    void f1OpensHelpWhereverTheFocusIs();
    void aboutIsModalOverTheWindow();
    void windowOnlySaysWhatWasAsked_data();
    void windowOnlySaysWhatWasAsked();

private:
    // The first call in a test makes the main window through the context, which loads it and runs
    // the reminder, then attaches the ContextProbe once; control, nameBox and selected all go
    // through here, so any of them builds the window.
    frmMain& window()
    {
        frmMain& main = m_fixture->context.mainWindow();
        if (!m_fixture->accepted)
            m_fixture->accepted.emplace(m_fixture->context);
        return main;
    }
    // Dereferences the probe without checking it, so window() must have run earlier in the test;
    // tests compare it with an empty BirthDetails when nothing was accepted.
    const BirthDetails& accepted() const { return m_fixture->accepted->last(); }
    // Looks the control up by object name among all descendants of the main window; a missing name
    // gives null.
    template <typename Widget> Widget* control(const char* name)
    {
        return window().findChild<Widget*>(QString::fromLatin1(name));
    }
    QLineEdit* nameBox() { return control<QLineEdit>("txtName"); }
    // Reads the visible text of the named list, which is what the tests compare with day, month
    // and year strings.
    QString selected(const char* list) { return control<QComboBox>(list)->currentText(); }
    // On the window's lists, which are not editable, setCurrentText selects the item with that
    // text and leaves the selection as it was when no item matches.
    void selectDate(const QString& day, const QString& month, const QString& year);
    // setText puts the name in without key events, so the name filter never sees it, then Proceed
    // is clicked without moving the focus.
    void proceedWith(const QString& name, const QString& day, const QString& month, const QString& year);
    // Opens a reading file with these lines through the Open button.
    void openReadingFile(const QStringList& lines);

    // Replaced by init before each test and dropped by cleanup after it, so no state or window
    // carries from one test into the next.
    std::unique_ptr<Fixture> m_fixture;
    // Lives for the whole run; openReadingFile writes the same file name in it each time,
    // replacing the earlier contents.
    QTemporaryDir m_folder;
};

// Test mode points QStandardPaths at test locations, so nothing the program stores touches the
// user's real folders.
void tst_frmMain::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void tst_frmMain::init() { m_fixture = std::make_unique<Fixture>(); }

// Drops the fixture and its context, then runs WindowTest::deletePostedWindows so no window left
// over from this test outlives it.
void tst_frmMain::cleanup()
{
    m_fixture.reset();
    WindowTest::deletePostedWindows();
}

void tst_frmMain::selectDate(const QString& day, const QString& month, const QString& year)
{
    control<QComboBox>("cboDate")->setCurrentText(day);
    control<QComboBox>("cboMonth")->setCurrentText(month);
    control<QComboBox>("cboYear")->setCurrentText(year);
}

void tst_frmMain::proceedWith(const QString& name, const QString& day, const QString& month, const QString& year)
{
    nameBox()->setText(name);
    selectDate(day, month, year);
    control<QPushButton>("cmdProceed")->click();
}

void tst_frmMain::openReadingFile(const QStringList& lines)
{
    // QVERIFY leaves only this helper on failure; the calling test goes on and its later
    // comparisons fail instead.
    QVERIFY(m_folder.isValid());
    const QString path = m_folder.filePath(QStringLiteral("opened.kab"));
    QVERIFY(writeShiftedFile(path, lines));
    // Queued before the click because the Open button asks the services for a file, and the queued
    // path is handed back as the answer.
    m_fixture->services.fileAnswers.enqueue(path);
    control<QPushButton>("cmdOpen")->click();
}

void tst_frmMain::windowIsFixedCentredAndCaptioned()
{
    frmMain& main = window();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    QCOMPARE(main.windowTitle(), QStringLiteral("Orvalith v1.75"));
    // The ratio is 15 twips per pixel: 7440 / 15 = 496 and 5820 / 15 = 388.
    QCOMPARE(main.centralWidget()->size(), QSize(496, 388)); // 7440 x 5820 twips
    QCOMPARE(main.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 64));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(main.minimumSize(), main.maximumSize());
    // The menu bar sits above the central widget, so the window is that much taller than the
    // client area.
    QCOMPARE(main.size(), QSize(496, 388 + main.menuBar()->height()));
    const Qt::WindowFlags flags = main.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    // Compares the frame, title bar included, with the screen's available area; the Manhattan
    // length allows 2 pixels in all, e.g. 1,1 passes and 2,1 fails.
    const QPoint offset = main.frameGeometry().center() - main.screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
        qPrintable(QStringLiteral("off centre by %1,%2").arg(offset.x()).arg(offset.y())));
}

void tst_frmMain::controlsSitAtTheirTwips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("caption");

    // Rows are named after the control, and toPixels turns the twips box into the pixel QRect
    // compared with geometry; a nullptr caption becomes a null QString, which skips the caption
    // check, while "" is empty but not null and is still compared.
    const auto row = [](const char* name, const char* container, TwipsRect box, const char* caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(container) << toPixels(box)
                            << QString::fromLatin1(caption);
    };
    // clientArea is the object name the tests expect for the parent of the top-level frames.
    row("Frame2", "clientArea", { 0, 0, 7455, 615 }, "");
    row("Label5_0", "Frame2", { 120, 120, 7170, 450 }, nullptr);
    row("Frame1", "clientArea", { 0, 600, 7455, 3735 }, "");
    row("Label3", "Frame1", { 120, 240, 7095, 615 },
        "Welcome to Orvalith Software. This software aims to give you a better idea between your sun sign and its "
        "relationship with the Kabbalah Tree of Life.");
    row("Label4", "Frame1", { 240, 860, 7095, 435 },
        "Enter Your Name and Date of Birth and Get Your Kabbalah Astrology Reading.");
    row("cmdOpen", "Frame1", { 120, 1440, 1815, 1335 },
        "Click Here To Open Previously Saved Kabbalah Astrology Reading");
    row("Frame3", "Frame1", { 2040, 1320, 5295, 1455 }, "Your Details");
    row("Label1", "Frame3", { 240, 330, 555, 195 }, "Name");
    row("txtName", "Frame3", { 1560, 240, 3615, 375 }, "");
    row("Label5_1", "Frame3", { 1785, 840, 450, 195 }, "Date");
    // 615 twips wide, so that "Month" shows whole in faces wider than Verdana.
    row("Label7", "Frame3", { 3000, 840, 615, 195 }, "Month");
    row("Label6", "Frame3", { 4440, 840, 450, 195 }, "Year");
    row("Label2", "Frame3", { 120, 1140, 1245, 195 }, "Date Of Birth");
    row("cboDate", "Frame3", { 1560, 1080, 900, 315 }, nullptr);
    row("cboMonth", "Frame3", { 2580, 1080, 1380, 315 }, nullptr);
    row("cboYear", "Frame3", { 4080, 1080, 1020, 315 }, nullptr);
    row("cmdProceed", "Frame1", { 120, 2880, 7260, 615 }, "Get My &Kabbalah Astrology (Mazal) Reading");
    row("Label61", "clientArea", { 4560, 4440, 2820, 195 }, nullptr);
    row("Frame5", "clientArea", { 0, 4800, 7455, 975 }, "");
    row("Label8", "Frame5", { 120, 240, 6015, 615 },
        "Home Business Opportunity. Start your own Internet business and make money online. Get this software "
        "fully branded for your website. Click here for more details.");
    row("cmdExit", "Frame5", { 6360, 360, 975, 375 }, "&Exit");
}

// Checks the parent by object name and the geometry relative to that parent.
void tst_frmMain::controlsSitAtTheirTwips()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, box);
    QFETCH(QString, caption);

    QWidget* widget = window().findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(widget->geometry(), box);
    // Null means the caption is set elsewhere, e.g. by the program at run time, and is not checked
    // here.
    if (caption.isNull())
        return;
    // The caption is compared only for labels, push buttons and group boxes; for other widgets,
    // such as txtName with its "" row, nothing further is checked.
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), caption);
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), caption);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        QCOMPARE(group->title(), caption);
}

void tst_frmMain::fontsColoursAndPointers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<QColor>("textColour");
    QTest::addColumn<bool>("handPointer");

    // Each row gives point size, bold, underline, text colour and whether the pointer is a hand;
    // 8.25 points is a size Qt holds exactly as a double, so QCOMPARE on pointSizeF can be exact.
    QTest::newRow("portal banner") << "Label5_0" << 9.0 << true << true << QColor(244, 230, 196) << true;
    QTest::newRow("welcome") << "Label3" << 8.25 << true << false << QColor(252, 224, 248) << false;
    QTest::newRow("instruction") << "Label4" << 8.25 << true << false << QColor(255, 255, 128) << false;
    QTest::newRow("Date caption, a link without the hand")
        << "Label5_1" << 8.25 << true << true << QColor(Qt::white) << false;
    QTest::newRow("site invitation") << "Label61" << 8.25 << false << true << QColor(Qt::white) << true;
    QTest::newRow("home business") << "Label8" << 8.25 << true << true << QColor(Qt::white) << true;
    // Frame3 is the group box titled Your Details; its font is checked like a label's.
    QTest::newRow("Your Details") << "Frame3" << 9.0 << true << false << QColor(Qt::white) << false;
}

void tst_frmMain::fontsColoursAndPointers()
{
    QFETCH(QString, name);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, underlined);
    QFETCH(QColor, textColour);
    QFETCH(bool, handPointer);

    QWidget* widget = window().findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->font().underline(), underlined);
    QCOMPARE(widget->palette().color(QPalette::WindowText), textColour);
    // Compared as a bool, so any pointer other than the hand counts as no hand.
    QCOMPARE(widget->cursor().shape() == Qt::PointingHandCursor, handPointer);
}

void tst_frmMain::tabVisitsTheInputsInOrder()
{
    frmMain& main = window();
    main.show();
    main.activateWindow();
    // Keyboard focus and Tab travel need an active window, so the test waits until the window
    // manager has activated it.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    nameBox()->setFocus();
    QCOMPARE(QApplication::focusWidget(), nameBox());

    // The inputs and buttons, then the three web links; the "Date" caption,
    // which looks like no link, is no stop.
    QStringList visited;
    // Ten presses from the name box end back at the name box, proving the whole tab chain has
    // exactly these ten stops.
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
        (QStringList { "cboDate", "cboMonth", "cboYear", "cmdProceed", "cmdOpen", "cmdExit", "Label5_0", "Label61",
            "Label8", "txtName" }));
    // Tab reaches the name box's key handling too, and must not be refused with a message.
    QVERIFY(m_fixture->services.messages.isEmpty());
    // None of the three buttons may be default or auto-default, which is checked after Tab has
    // visited each of them.
    for (const char* name : { "cmdProceed", "cmdOpen", "cmdExit" }) {
        QVERIFY(!control<QPushButton>(name)->isDefault());
        QVERIFY(!control<QPushButton>(name)->autoDefault());
    }
}

void tst_frmMain::menusHaveTheirCaptionsInOrder()
{
    // Describes each action as objectName=text, with "-" for a separator, so order, names,
    // captions and separators are compared in one list.
    const auto items = [](const QList<QAction*>& actions) {
        QStringList described;
        for (const QAction* action : actions)
            described << action->objectName() + QLatin1Char('=') + (action->isSeparator() ? "-" : action->text());
        return described;
    };
    QMenuBar* bar = window().menuBar();
    QStringList topLevel;
    for (const QAction* action : bar->actions())
        topLevel << action->text();
    QCOMPARE(topLevel, (QStringList { "&File", "&Help", "&Donate", "Make Money &Online" }));
    QCOMPARE(items(control<QMenu>("mnuFile")->actions()),
        (QStringList { "mnuGetMyKabbalisticAstrology=Get My &Kabbalah Astrology (Mazal) Reading",
            "mnuOpenPreviouslySavedKabbalah=Open Previously Saved Kabbalah Information", "mnuExit=E&xit" }));
    QCOMPARE(items(control<QMenu>("mnuHelp")->actions()),
        (QStringList { "mnuOnline=&Online Help", "mnuVisit=&Visit Us Online", "mnuHelp1=-",
            "mnuUpdate=Check for Software &Update", "mnuHelp2=-", "mnuAbout=&About Software" }));
    // Donate and mkmoney are plain actions on the bar itself with no drop-down menu, as the two
    // checks after this show.
    QCOMPARE(bar->actions().at(2)->objectName(), QStringLiteral("mnuDonate"));
    QCOMPARE(bar->actions().at(3)->objectName(), QStringLiteral("mkmoney"));
    QVERIFY(!bar->actions().at(2)->menu());
    QVERIFY(!bar->actions().at(3)->menu());
}

void tst_frmMain::loadRunsTheReminderThenFillsTheLists()
{
    // Building the window is what runs its load, so this one call both runs the reminder and fills
    // the lists.
    window();
    QCOMPARE(m_fixture->remindersRun, 1);
    // 0 entries at the reminder shows it runs before the lists are filled.
    QCOMPARE(m_fixture->dayEntriesAtReminder, 0);

    struct Expected {
        const char* name;
        int count;
        const char* first;
        const char* last;
    };
    for (const Expected& list : { Expected { "cboDate", 31, "1", "31" },
             Expected { "cboMonth", 12, "January", "December" }, Expected { "cboYear", 151, "1900", "2050" } }) {
        auto* box = control<QComboBox>(list.name);
        QCOMPARE(box->count(), list.count);
        QCOMPARE(box->itemText(0), QString::fromLatin1(list.first));
        QCOMPARE(box->itemText(box->count() - 1), QString::fromLatin1(list.last));
        // Each list starts on its first item, which is why a fresh window proceeds with 1 January
        // 1900.
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(!box->isEditable());
    }
    // Index 8 being September checks that the months run in calendar order, not only that the ends
    // match.
    QCOMPARE(control<QComboBox>("cboMonth")->itemText(8), QStringLiteral("September"));

    // Showing the window again does not load it again.
    window().show();
    window().hide();
    window().show();
    QCOMPARE(m_fixture->remindersRun, 1);
}

void tst_frmMain::typedNameIsFiltered_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("refusals");

    // Each row gives the characters typed, the text the box ends with and how many refusal
    // messages appeared; letters are upper-cased, a space is kept and each refused character gives
    // one message of its own.
    QTest::newRow("small letters and a space") << "john smith"
                                               << "JOHN SMITH" << 0;
    QTest::newRow("apostrophe dropped") << "john o'neil"
                                        << "JOHN ONEIL" << 1;
    QTest::newRow("capitals unchanged") << "ANNA Lee"
                                        << "ANNA LEE" << 0;
    QTest::newRow("digit alone") << "5"
                                 << "" << 1;
    QTest::newRow("digits inside") << "ann2e9"
                                   << "ANNE" << 2;
    QTest::newRow("hyphen and full stop") << "jean-luc jr."
                                          << "JEANLUC JR" << 2;
    // Backspace removes b and Enter is let through without a message or text, so ab, Backspace, c,
    // space, d, Enter ends as AC D.
    QTest::newRow("backspace, space, Enter") << "ab\bc d\r"
                                             << "AC D" << 0;
    QTest::newRow("Esc") << "a\x1b"
                         << "A" << 1;
    // ë is a letter outside A to Z and is refused like a digit.
    QTest::newRow("letter outside A to Z") << QString::fromUtf8("zo\xc3\xab") << "ZO" << 1;
}

void tst_frmMain::typedNameIsFiltered()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, refusals);

    type(nameBox(), typed);
    QCOMPARE(nameBox()->text(), shown);
    QCOMPARE(m_fixture->services.messages.size(), refusals);
    // Every refusal, however many, carries the same text, the information icon and a single OK
    // button.
    for (const RecordingUiServices::Message& message : m_fixture->services.messages) {
        QCOMPARE(message.text, kOnlyLetters);
        QCOMPARE(message.icon, MessageIcon::Information);
        QCOMPARE(message.buttons, MessageButtons::Ok);
    }
}

void tst_frmMain::copyCutPasteChordsAreRefused_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C);
    QTest::newRow("Ctrl+X") << int(Qt::Key_X);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V);
}

// Ctrl+C, Ctrl+X and Ctrl+V must each be refused with one message and do nothing else.
void tst_frmMain::copyCutPasteChordsAreRefused()
{
    QFETCH(int, key);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("on the clipboard"));
    nameBox()->setText(QStringLiteral("ANNA"));
    // Selecting everything first means a cut would empty the box and a paste would replace ANNA,
    // so an unchanged ANNA shows the chord did nothing.
    nameBox()->selectAll();

    QTest::keyClick(nameBox(), Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(nameBox()->text(), QStringLiteral("ANNA"));
    // An unchanged clipboard shows Ctrl+C and Ctrl+X copied nothing.
    QCOMPARE(clipboard->text(), QStringLiteral("on the clipboard"));
    QCOMPARE(m_fixture->services.messageTexts(), QStringList { kOnlyLetters });
}

void tst_frmMain::navigationAndEditingKeysAreNotFiltered()
{
    nameBox()->setText(QStringLiteral("ANNA"));
    // end(false) moves the cursor to the end without selecting, so the presses below start from
    // position 4.
    nameBox()->end(false);
    // The texts an X11 keyboard sends with these keys; Delete carries code 127.
    const QList<std::pair<Qt::Key, QString>> presses = {
        { Qt::Key_Home, QString() },
        { Qt::Key_Delete, QStringLiteral("\x7f") },
        { Qt::Key_End, QString() },
        { Qt::Key_Left, QString() },
        { Qt::Key_Backspace, QStringLiteral("\b") },
        { Qt::Key_Right, QString() },
    };
    // Traced from ANNA: Home to 0, Delete gives NNA, End to 3, Left to 2, Backspace removes the N
    // at 1 giving NA with the cursor at 1, Right to 2.
    for (const auto& [key, text] : presses)
        QTest::sendKeyEvent(QTest::Click, nameBox(), key, text, Qt::NoModifier);
    QCOMPARE(nameBox()->text(), QStringLiteral("NA"));
    // Shift+Left selects back to 1 and Ctrl+Left moves a word left to 0, both without a message.
    QTest::keyClick(nameBox(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(nameBox(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(nameBox()->cursorPosition(), 0);
    // An Alt chord that no menu takes types nothing, and says nothing.
    QTest::keyClick(nameBox(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(nameBox()->text(), QStringLiteral("NA"));
    QVERIFY(m_fixture->services.messages.isEmpty());
}

void tst_frmMain::textNotTypedIsNotFiltered()
{
    // Put there by the reading-file opener...
    openReadingFile({ QStringLiteral("mary o'neil 2"), {}, {}, {} });
    // Small letters, an apostrophe and a digit stay as the file gave them, since only typed keys
    // are filtered.
    QCOMPARE(nameBox()->text(), QStringLiteral("mary o'neil 2"));
    // ...or pasted through the box's context menu, which runs paste().
    QGuiApplication::clipboard()->setText(QStringLiteral("-x9"));
    // end(false) puts the cursor after the loaded text without selecting it, so paste appends
    // instead of replacing.
    nameBox()->end(false);
    nameBox()->paste();
    QCOMPARE(nameBox()->text(), QStringLiteral("mary o'neil 2-x9"));
    QVERIFY(m_fixture->services.messages.isEmpty());
}

void tst_frmMain::proceedChecksTheDetails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    // storedName is the name the frame window is expected to get, after trimming.
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("storedName");

    QTest::newRow("fresh window's preset date") << "ANNA"
                                                << "1"
                                                << "January"
                                                << "1900"
                                                << ""
                                                << "ANNA";
    // The name is checked before the date, so an empty name with an impossible date gives only the
    // name message.
    QTest::newRow("empty name before a bad date") << ""
                                                  << "31"
                                                  << "February"
                                                  << "1980" << kEnterName << "";
    QTest::newRow("30 February") << "ANNA"
                                 << "30"
                                 << "February"
                                 << "1980" << kCorrectDate << "";
    QTest::newRow("31 February") << "ANNA"
                                 << "31"
                                 << "February"
                                 << "1980" << kCorrectDate << "";
    // February takes 29 in any year, so 1900 is accepted although it is not a Gregorian leap year;
    // 30 and 31 February are refused.
    QTest::newRow("29 February 1900, no leap rule") << "ANNA"
                                                    << "29"
                                                    << "February"
                                                    << "1900"
                                                    << ""
                                                    << "ANNA";
    QTest::newRow("31 April") << "ANNA"
                              << "31"
                              << "April"
                              << "1980" << kCorrectDate << "";
    QTest::newRow("30 April") << "ANNA"
                              << "30"
                              << "April"
                              << "1980"
                              << ""
                              << "ANNA";
    QTest::newRow("31 June") << "ANNA"
                             << "31"
                             << "June"
                             << "1980" << kCorrectDate << "";
    QTest::newRow("31 September") << "ANNA"
                                  << "31"
                                  << "September"
                                  << "1980" << kCorrectDate << "";
    QTest::newRow("31 November") << "ANNA"
                                 << "31"
                                 << "November"
                                 << "1980" << kCorrectDate << "";
    // The last item of each list, 31 December 2050, is accepted.
    QTest::newRow("31 December") << "ANNA"
                                 << "31"
                                 << "December"
                                 << "2050"
                                 << ""
                                 << "ANNA";
    QTest::newRow("blanks around the name trimmed") << "  MARY ANN "
                                                    << "5"
                                                    << "March"
                                                    << "1980"
                                                    << ""
                                                    << "MARY ANN";
    // A name of blanks passes the empty-name check and is stored trimmed to nothing, unlike the
    // empty name above, which is refused.
    QTest::newRow("name of blanks only") << "   "
                                         << "5"
                                         << "March"
                                         << "1980"
                                         << ""
                                         << "";
}

void tst_frmMain::proceedChecksTheDetails()
{
    QFETCH(QString, name);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, message);
    QFETCH(QString, storedName);

    frmMain& main = window();
    main.show();
    proceedWith(name, day, month, year);

    // On a refusal the window stays up with the name as entered, no frame window appears and
    // nothing reaches the probe.
    if (!message.isEmpty()) {
        QCOMPARE(m_fixture->services.messageTexts(), QStringList { message });
        QCOMPARE(m_fixture->services.messages.constFirst().icon, MessageIcon::Information);
        QVERIFY(main.isVisible());
        QVERIFY(!WindowTest::shownWindow<frmMdi>());
        QCOMPARE(accepted(), BirthDetails {});
        QCOMPARE(nameBox()->text(), name);
        return;
    }
    QVERIFY(m_fixture->services.messages.isEmpty());
    QVERIFY(!main.isVisible());
    frmMdi* frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    // On acceptance the entry window hides and the frame window is shown maximized.
    QVERIFY(frame->windowState() & Qt::WindowMaximized);

    const BirthDetails& stored = accepted();
    QCOMPARE(QString::fromStdString(stored.personName), storedName);
    QCOMPARE(int(stored.birthDay), day.toInt());
    QCOMPARE(QString::fromStdString(stored.birthMonth), month);
    QCOMPARE(int(stored.birthYear), year.toInt());
    // The reading shown is that of the stored details.
    const QStringList report = ContextProbe::reportText(*frame).split(QLatin1Char('\n'));
    // The report must hold a Name :- line with the trimmed name and a Date Of Birth :- line in
    // month/day/year order, e.g. March/5/1980.
    QVERIFY2(report.contains(QStringLiteral("Name :- ") + QString::fromStdString(stored.personName)),
        qPrintable(report.join(QLatin1Char('\n'))));
    QVERIFY(report.contains(QStringLiteral("Date Of Birth :- %1/%2/%3")
                                .arg(QString::fromStdString(stored.birthMonth))
                                .arg(stored.birthDay)
                                .arg(stored.birthYear)));
    // QTRY_VERIFY waits, since the sign labels may be filled after the frame window appears.
    QTRY_VERIFY(!ContextProbe::readingLabel(*frame, "lblSunSignName").isEmpty());
    QVERIFY(!ContextProbe::readingLabel(*frame, "lblPathName").isEmpty());
}

void tst_frmMain::focusAfterARefusal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("focusAfter");

    QTest::newRow("name message moves the focus") << ""
                                                  << "February"
                                                  << "txtName";
    QTest::newRow("date message leaves it") << "ANNA"
                                            << "April"
                                            << "cboYear";
}

// Focus starts on the year list, and proceedWith clicks without moving it, so any change comes
// from the refusal itself.
void tst_frmMain::focusAfterARefusal()
{
    QFETCH(QString, name);
    QFETCH(QString, month);
    QFETCH(QString, focusAfter);

    frmMain& main = window();
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    control<QComboBox>("cboYear")->setFocus();

    // Day 31 with February or April is always a bad date, so the name decides which message comes
    // first.
    proceedWith(name, QStringLiteral("31"), month, QStringLiteral("1980"));

    QCOMPARE(m_fixture->services.messages.size(), 1);
    // The name message moves focus to the name box; the date message leaves it on the year list.
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
}

void tst_frmMain::proceedFromTheMenu()
{
    window().show();
    nameBox()->setText(QStringLiteral("ANNA"));
    selectDate(QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980"));
    // The menu item takes the same path as the Proceed button; 5 March gives Pisces.
    control<QAction>("mnuGetMyKabbalisticAstrology")->trigger();
    QVERIFY(WindowTest::shownWindow<frmMdi>());
    QVERIFY(!window().isVisible());
    QTRY_COMPARE(
        ContextProbe::readingLabel(*WindowTest::shownWindow<frmMdi>(), "lblSunSignName"), QStringLiteral("Pisces"));
}

void tst_frmMain::backShowsTheEntriesAndKeepsRunning()
{
    window().show();
    proceedWith(QStringLiteral("MARY ANN"), QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980"));
    QPointer<frmMdi> frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(frame);
    QPointer<QWidget> readingWindow = frame->findChild<QWidget*>(QStringLiteral("frmDisplay"));
    QVERIFY(readingWindow);

    // runEventLoop clicks Back and runs the event loop for 300 ms; kStillRunning means nothing
    // ended the loop in that time.
    const int ending = runEventLoop([&] { frame->findChild<QPushButton*>(QStringLiteral("cmdBack"))->click(); }, 300);

    QCOMPARE(ending, kStillRunning);
    QVERIFY(window().isVisible());
    // The QPointers become null only once the frame and its reading window are deleted, not merely
    // hidden.
    QVERIFY(!frame);
    QVERIFY(!readingWindow);
    QVERIFY(!WindowTest::shownWindow<frmMdi>());
    // Going back keeps every entry as it was, and does not load the window again.
    QCOMPARE(nameBox()->text(), QStringLiteral("MARY ANN"));
    QCOMPARE(selected("cboDate"), QStringLiteral("5"));
    QCOMPARE(selected("cboMonth"), QStringLiteral("March"));
    QCOMPARE(selected("cboYear"), QStringLiteral("1980"));
    QCOMPARE(m_fixture->remindersRun, 1);
}

void tst_frmMain::proceedAgainMakesANewFrame()
{
    window().show();
    proceedWith(QStringLiteral("ANNA"), QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980"));
    QPointer<frmMdi> first = WindowTest::shownWindow<frmMdi>();
    first->findChild<QAction*>(QStringLiteral("mnuBack"))->trigger();
    // deletePostedWindows processes the frame's pending deletion, so the QPointer can be checked
    // straight after.
    WindowTest::deletePostedWindows();
    QVERIFY(!first);

    selectDate(QStringLiteral("20"), QStringLiteral("July"), QStringLiteral("1990"));
    // The name ANNA is still in the box, so only the date changes for the second reading.
    control<QPushButton>("cmdProceed")->click();

    QPointer<frmMdi> second = WindowTest::shownWindow<frmMdi>();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    // Exactly one reading window in the new frame shows it was made afresh.
    QCOMPARE(second->findChildren<QWidget*>(QStringLiteral("frmDisplay")).size(), 1);
    // 20 July gives Cancer, and the year accepted is the new one.
    QTRY_COMPARE(ContextProbe::readingLabel(*second, "lblSunSignName"), QStringLiteral("Cancer"));
    QCOMPARE(int(accepted().birthYear), 1990);
    QVERIFY(!window().isVisible());
}

void tst_frmMain::exitEndsTheProgram_data()
{
    QTest::addColumn<bool>("fromFrame");
    QTest::addColumn<QString>("trigger"); // a button, a menu item, or "close box"

    QTest::newRow("Exit button") << false << "cmdExit";
    QTest::newRow("File > Exit") << false << "mnuExit";
    QTest::newRow("close box") << false << "close box";
    QTest::newRow("frame's Exit button") << true << "cmdMdiExit";
    QTest::newRow("frame's File > Exit") << true << "mnuExit";
    QTest::newRow("frame's close box") << true << "close box";
}

void tst_frmMain::exitEndsTheProgram()
{
    QFETCH(bool, fromFrame);
    QFETCH(QString, trigger);

    window().show();
    if (fromFrame)
        proceedWith(QStringLiteral("ANNA"), QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980"));
    // Chosen after Proceed, so frame rows act on the frame window and the others on the entry
    // window.
    QWidget* target = fromFrame ? static_cast<QWidget*>(WindowTest::shownWindow<frmMdi>()) : &window();
    // Null when no frame was made, so the later check on it then holds at once.
    QPointer<QWidget> frame = WindowTest::shownWindow<frmMdi>();

    // The 5000 ms limit leaves the trigger time to end the loop; pullTrigger clicks a button,
    // triggers a menu item or closes the window for "close box".
    const int ending = runEventLoop([&] { WindowTest::pullTrigger(*target, trigger); }, 5000);

    // 0 is the exit code the loop must end with, as against kStillRunning when it is not ended.
    QCOMPARE(ending, 0);
    QVERIFY(ContextProbe::hasEnded(m_fixture->context, m_fixture->services));
    QVERIFY(!window().isVisible());
    QVERIFY(!frame);
    // Every top-level widget must be hidden, so no window is left showing after exit.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
    QVERIFY(m_fixture->services.messages.isEmpty());
    // Exiting shows no message and opens no page.
    QVERIFY(m_fixture->services.openedUrls.isEmpty());
}

void tst_frmMain::openingAReadingFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("opens");

    // Accepted names end in lower-case kab, with or without a dot, so notekab opens while .KAB and
    // .kab.txt are refused.
    QTest::newRow("kab") << "mary.kab" << true;
    QTest::newRow("no dot before kab") << "notekab" << true;
    QTest::newRow("capital KAB") << "mary.KAB" << false;
    QTest::newRow("txt") << "mary.kab.txt" << false;
}

void tst_frmMain::openingAReadingFile()
{
    QFETCH(QString, fileName);
    QFETCH(bool, opens);

    // A folder of its own per row, so each file name is written fresh.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(fileName);
    QVERIFY(writeShiftedFile(path, { "MARY ANN", "5", "March", "1980" }));

    window().show();
    // Distinct entries first, so a refused file can be seen to leave them untouched.
    nameBox()->setText(QStringLiteral("BEN"));
    selectDate(QStringLiteral("7"), QStringLiteral("July"), QStringLiteral("1999"));
    m_fixture->services.fileAnswers.enqueue(path);
    control<QPushButton>("cmdOpen")->click();

    // Exactly one file request per click of Open.
    QCOMPARE(m_fixture->services.fileRequests.size(), 1);
    if (!opens) {
        // A refused file gives one error message and changes nothing: the entries stay and no
        // frame window opens.
        QCOMPARE(m_fixture->services.messageTexts(), QStringList { QStringLiteral("Please Check The File.") });
        QCOMPARE(m_fixture->services.messages.constFirst().icon, MessageIcon::Error);
        QCOMPARE(nameBox()->text(), QStringLiteral("BEN"));
        QCOMPARE(selected("cboMonth"), QStringLiteral("July"));
        QVERIFY(window().isVisible());
        QVERIFY(!WindowTest::shownWindow<frmMdi>());
        return;
    }
    QVERIFY(m_fixture->services.messages.isEmpty());
    // An accepted file fills the name and lists from its four lines and proceeds at once, hiding
    // the entry window.
    QCOMPARE(nameBox()->text(), QStringLiteral("MARY ANN"));
    QCOMPARE(selected("cboDate"), QStringLiteral("5"));
    QCOMPARE(selected("cboMonth"), QStringLiteral("March"));
    QCOMPARE(selected("cboYear"), QStringLiteral("1980"));
    QVERIFY(!window().isVisible());
    QVERIFY(WindowTest::shownWindow<frmMdi>());
    QCOMPARE(accepted(), (BirthDetails { "MARY ANN", 5, "March", 1980 }));
}

void tst_frmMain::fillingKeepsListsWithoutAMatch()
{
    selectDate(QStringLiteral("7"), QStringLiteral("July"), QStringLiteral("1999"));
    // 32 is past the last day, march is not the capitalised item and 1899 is before the first
    // year, so the name changes while each list keeps its selection.
    openReadingFile({ QStringLiteral("ZOE"), QStringLiteral("32"), QStringLiteral("march"), QStringLiteral("1899") });
    QCOMPARE(nameBox()->text(), QStringLiteral("ZOE"));
    QCOMPARE(selected("cboDate"), QStringLiteral("7"));
    QCOMPARE(selected("cboMonth"), QStringLiteral("July"));
    QCOMPARE(selected("cboYear"), QStringLiteral("1999"));

    // Open ran Proceed, which took the kept date: back to the entries first.
    frmMdi* frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(frame);
    // Back through the frame's menu item shows the entry window again before the second file is
    // opened.
    frame->findChild<QAction*>(QStringLiteral("mnuBack"))->trigger();
    // An empty first line empties the name, while valid date lines select their items.
    openReadingFile({ QString(), QStringLiteral("31"), QStringLiteral("May"), QStringLiteral("2050") });
    QCOMPARE(nameBox()->text(), QString());
    QCOMPARE(selected("cboDate"), QStringLiteral("31"));
    QCOMPARE(selected("cboMonth"), QStringLiteral("May"));
    QCOMPARE(selected("cboYear"), QStringLiteral("2050"));
}

void tst_frmMain::linksOpenTheirPages_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QUrl>("page");

    // The address constants come from WebAddresses; each row pairs a link control with the page it
    // must open.
    const auto url = [](const char* address) { return QUrl(QString::fromLatin1(address)); };
    QTest::newRow("portal banner") << "Label5_0" << url(WebAddresses::kPortalPage);
    QTest::newRow("Date caption") << "Label5_1" << url(WebAddresses::kPortalPage);
    QTest::newRow("site invitation") << "Label61" << url(WebAddresses::kHomePage);
    QTest::newRow("home business banner") << "Label8" << url(WebAddresses::kBrandedPage);
    // WindowTest adds its own rows of menu triggers and pages to this table.
    WindowTest::addSharedMenuLinkRows();
}

void tst_frmMain::linksOpenTheirPages()
{
    QFETCH(QString, trigger);
    QFETCH(QUrl, page);

    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    // Twice: each click hands the page to the browser again.
    for (int click = 0; click < 2; ++click) {
        WindowTest::activateLink(window(), trigger);
    }
    // Each click hands the page to the services once, and the window stays up.
    QCOMPARE(m_fixture->services.openedUrls, (QList<QUrl> { page, page }));
    QVERIFY(window().isVisible());
}

void tst_frmMain::f1OpensHelpWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("name box") << "txtName";
    QTest::newRow("month list") << "cboMonth";
    QTest::newRow("Proceed") << "cmdProceed";
    QTest::newRow("Exit") << "cmdExit";
}

void tst_frmMain::f1OpensHelpWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    frmMain& main = window();
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto* widget = main.findChild<QWidget*>(focus);
    QVERIFY(widget);
    // Focus is set explicitly and awaited with QTRY_COMPARE, since focus may arrive only after
    // events are processed.
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), widget);

    // F1 is sent to the focused widget, not the window, so help must answer from any of these
    // controls.
    QTest::keyClick(widget, Qt::Key_F1);

    // The test program has no guide installed beside it: the web page.
    QCOMPARE(m_fixture->services.openedUrls, QList<QUrl> { QUrl(QString::fromLatin1(WebAddresses::kHelpPage)) });
    QVERIFY(main.isVisible());
}

void tst_frmMain::aboutIsModalOverTheWindow()
{
    window().show();
    // The closer must exist before the trigger, so it sees the modal window the action shows.
    WindowTest::ModalWindowCloser closer;
    control<QAction>("mnuAbout")->trigger();

    // Exactly one modal window was seen: frmAbout, application-modal and parented to the main
    // window, which stays visible.
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen.constFirst().objectName, QStringLiteral("frmAbout"));
    QCOMPARE(closer.seen.constFirst().modality, Qt::ApplicationModal);
    QCOMPARE(closer.seen.constFirst().parent.data(), &window());
    QVERIFY(window().isVisible());
}

void tst_frmMain::windowOnlySaysWhatWasAsked_data()
{
    QTest::addColumn<QString>("trigger"); // a button, a menu item, or "close box"
    QTest::addColumn<QString>("request");

    // Each row pairs a trigger with the one signal the window must emit for it.
    QTest::newRow("Proceed button") << "cmdProceed"
                                    << "birthDetailsAccepted";
    QTest::newRow("File > Get My Reading") << "mnuGetMyKabbalisticAstrology"
                                           << "birthDetailsAccepted";
    QTest::newRow("Exit button") << "cmdExit"
                                 << "exitRequested";
    QTest::newRow("File > Exit") << "mnuExit"
                                 << "exitRequested";
    QTest::newRow("close box") << "close box"
                               << "exitRequested";
    QTest::newRow("Help > About Software") << "mnuAbout"
                                           << "aboutRequested";
}

// A window with nobody to answer it asks, and does nothing more: it opens,
// hides and ends nothing by itself.
void tst_frmMain::windowOnlySaysWhatWasAsked()
{
    QFETCH(QString, trigger);
    QFETCH(QString, request);

    // Services and window of its own, without any AppContext; the fixture from init is never asked
    // for its window here.
    RecordingUiServices services;
    frmMain lone(services);
    QStringList requests;
    BirthDetails accepted;
    // Lambdas capture locals by reference; this as context ties the connections to the test
    // object.
    connect(&lone, &frmMain::birthDetailsAccepted, this, [&](const BirthDetails& details) {
        requests << QStringLiteral("birthDetailsAccepted");
        accepted = details;
    });
    connect(&lone, &frmMain::exitRequested, this, [&] { requests << QStringLiteral("exitRequested"); });
    connect(&lone, &frmMain::aboutRequested, this, [&] { requests << QStringLiteral("aboutRequested"); });
    lone.show();
    // Blanks around the name show the emitted details are trimmed.
    lone.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral(" ANNA "));
    // Any modal window shown would be recorded, so an empty list afterwards shows About only
    // asked.
    WindowTest::ModalWindowCloser closer;

    // 300 ms is enough for any reaction to the trigger to happen without ending the loop.
    const int ending = runEventLoop([&] { WindowTest::pullTrigger(lone, trigger); }, 300);

    QCOMPARE(requests, QStringList { request });
    if (request == QLatin1String("birthDetailsAccepted"))
        QCOMPARE(accepted, (BirthDetails { "ANNA", 1, "January", 1900 }));
    QCOMPARE(ending, kStillRunning);
    // The close box hides the lone window; all other triggers leave it visible.
    QCOMPARE(lone.isVisible(), trigger != QLatin1String("close box"));
    QVERIFY(!WindowTest::shownWindow<frmMdi>());
    QVERIFY(closer.seen.isEmpty());
    QVERIFY(services.messages.isEmpty());
}

// QTEST_MAIN supplies main() with a QApplication, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
