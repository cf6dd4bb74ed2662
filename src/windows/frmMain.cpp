/*
 * Runs the birth-details window: a name box, day, month and year lists, buttons and link labels
 * built from one control table, plus a File menu and link menus. Name key presses go through
 * eventFilter, which lets each typed code through, changes it or refuses it. proceed checks the
 * current entries and either emits birthDetailsAccepted or returns a refusal. Opening a saved file
 * first fills the entries from its lines and then runs the same check. Messages and file choice go
 * through the shared UiServices, and Exit and the close box both only emit exitRequested.
 */
#include "frmMain.h"

#include "ControlTable.h"
#include "KeyboardOrder.h"
#include "LinkMenus.h"
#include "Look.h"
#include "MenuItems.h"
#include "ReadingFile.h"
#include "RefusalMessages.h"
#include "Twips.h"
#include "UiServices.h"
#include "WebAddresses.h"
#include "WidgetColours.h"
#include "WindowFit.h"
#include "modHelp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The client area's size in twips; createControls converts it to pixels.
constexpr int kClientWidth = 7440;
constexpr int kClientHeight = 5820;

QString portalBannerCaption()
{
    // Built at run time from the portal's address, which is why the table refers to this function
    // instead of holding a fixed caption.
    return QStringLiteral("Discover your complete astrology chart at the Star Portal - %1").arg(look::portalHost());
}

// An Open dialog limited to reading files, which appends the reading-file suffix when none is
// typed.
FileDialogRequest openDialogRequest()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = QStringLiteral("Select the source file");
    request.filter = QString::fromLatin1(kReadingFileFilter);
    request.defaultSuffix = QString::fromLatin1(kReadingFileExtension);
    return request;
}

// The character codes a key press types, as the name box's filter sees them:
// the control code of a Ctrl+letter chord (Ctrl+C is 3), otherwise the codes
// of the event's text. Keys that type nothing give none: navigation and
// editing keys (arrows, Home, End, Delete, Tab) pass through unfiltered.
std::vector<int> typedCharacterCodes(const QKeyEvent& event)
{
    const int key = event.key();
    // An empty text means the key types nothing; Tab, Backtab and Delete are listed because they
    // can still carry a text.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete || event.text().isEmpty())
        return {};
    // Only Ctrl and Alt count here: Ctrl with Alt held too is not a Ctrl chord, and its text is
    // used as typed.
    const Qt::KeyboardModifiers chord = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (chord == Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return { key - Qt::Key_A + 1 };
        return {}; // word-wise moves and deletes
    }
    std::vector<int> codes;
    for (const QChar character : event.text())
        codes.push_back(character.unicode());
    return codes;
}

// True when Alt or Meta is held without Ctrl; Shift is ignored, and Ctrl+Alt counts as typing, not
// as a chord.
bool isAltChord(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers chord = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return chord != Qt::NoModifier && !(chord & Qt::ControlModifier);
}

} // namespace

frmMain::frmMain(UiServices& services, const std::function<void()>& beforeLoad, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(look::versionCaption());
    // The border is fixed, so the window keeps the size its table gives it.
    setWindowFlags(windowFit::fixedBorder(Qt::Window));
    createControls();
    createMenus();
    // On a screen too small for it, the window fits and its client area scrolls.
    windowFit::scrollWhenTooBig(*this);
    // The name box refuses text beyond the limit; openReadingFileQuietly refuses longer names from
    // files instead of letting them be cut.
    m_txtName->setMaxLength(int(kNameLengthLimit));
    // Set only after createControls, which creates and stores m_txtName.
    m_txtName->installEventFilter(this);
    // Called last, once every list it fills exists.
    Form_Load(beforeLoad);
}

frmMain::~frmMain() = default;

void frmMain::createControls()
{
    using namespace controls;
    using look::FontStyle;

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    // The client area is as large as the table's layout, and every control lies inside it.
    fillBackground(*client, look::toQColor(look::kDarkBlue));
    // The client font is inherited by any control without its own.
    client->setFont(look::verdana(8.25, FontStyle::Regular));
    setCentralWidget(client);
    // The window is exactly as big as its client area and its menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    constexpr Font kRegular { 8.25, FontStyle::Regular };
    constexpr Font kBold { 8.25, FontStyle::Bold };
    constexpr Font kBoldUnderlined { 8.25, FontStyle::BoldUnderlined };
    constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
    constexpr Rgb kDarkRed { 64, 0, 0 };
    // Top to bottom; later controls lie above earlier ones.
    static constexpr auto kControls = std::to_array<ControlRow>({
        { .name = "Frame2",
            .kind = Kind::Panel,
            .box = { 0, 0, 7455, 615 },
            .font = kRegular,
            .face = look::kDarkBlue },
        { .name = "Label5_0",
            .kind = Kind::Link,
            .container = "Frame2",
            .box = { 120, 120, 7170, 450 },
            .caption = &portalBannerCaption,
            .font = Font { 9, FontStyle::BoldUnderlined },
            .text = look::kBannerBeige,
            .pointer = Pointer::Hand,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes,
            .address = WebAddresses::kPortalPage,
            .store = storeWidget<&frmMain::m_Label5_0>,
            .click = connectClick<&frmMain::Label5_Click> },
        { .name = "Frame1",
            .kind = Kind::Panel,
            .box = { 0, 600, 7455, 3735 },
            .font = kRegular,
            .face = look::kDarkBlue },
        { .name = "Label3",
            .kind = Kind::Label,
            .container = "Frame1",
            .box = { 120, 240, 7095, 615 },
            .caption = "Welcome to Orvalith Software. This software aims to give you a better idea between your sun "
                       "sign and its relationship with the Kabbalah Tree of Life.",
            .font = kBold,
            .text = Rgb { 252, 224, 248 },
            .alignment = kTopLeft,
            .wrap = Wrap::Yes },
        { .name = "Label4",
            .kind = Kind::Label,
            .container = "Frame1",
            .box = { 240, 860, 7095, 435 },
            .caption = "Enter Your Name and Date of Birth and Get Your Kabbalah Astrology Reading.",
            .font = kBold,
            .text = Rgb { 255, 255, 128 },
            .alignment = kTopLeft,
            .wrap = Wrap::Yes },
        { .name = "cmdOpen",
            .kind = Kind::WrappingButton,
            .container = "Frame1",
            .box = { 120, 1440, 1815, 1335 },
            .caption = "Click Here To Open Previously Saved Kabbalah Astrology Reading",
            .font = Font { 9, FontStyle::Bold },
            .text = look::kBlack,
            .face = look::kWhite,
            .store = storeWidget<&frmMain::m_cmdOpen>,
            .click = connectClick<&frmMain::cmdOpen_Click> },
        { .name = "Frame3",
            .kind = Kind::Group,
            .container = "Frame1",
            .box = { 2040, 1320, 5295, 1455 },
            .caption = "Your Details",
            .font = Font { 9, FontStyle::Bold },
            .text = look::kWhite },
        { .name = "Label1",
            .kind = Kind::Label,
            .container = "Frame3",
            .box = { 240, 330, 555, 195 },
            .caption = "Name",
            .font = kBoldUnderlined,
            .text = look::kWhite,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes,
            .buddy = "txtName" },
        { .name = "txtName",
            .kind = Kind::TextBox,
            .container = "Frame3",
            .box = { 1560, 240, 3615, 375 },
            .font = kRegular,
            .text = kDarkRed,
            .face = look::kWhite,
            .store = storeWidget<&frmMain::m_txtName> },
        // The "Date" caption shares the banner's click action but not its
        // pointer: it looks like a caption, so it stays one to the keyboard and
        // to screen readers. The banner leads to the same page.
        { .name = "Label5_1",
            .kind = Kind::Link,
            .container = "Frame3",
            .box = { 1785, 840, 450, 195 },
            .caption = "Date",
            .font = kBoldUnderlined,
            .text = look::kWhite,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes,
            .click = connectClick<&frmMain::Label5_Click> },
        { .name = "Label7",
            .kind = Kind::Label,
            .container = "Frame3",
            // 615 twips: wide enough for the "h" of "Month" in faces wider than Verdana.
            .box = { 3000, 840, 615, 195 },
            .caption = "Month",
            .font = kBoldUnderlined,
            .text = look::kWhite,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes },
        { .name = "Label6",
            .kind = Kind::Label,
            .container = "Frame3",
            .box = { 4440, 840, 450, 195 },
            .caption = "Year",
            .font = kBoldUnderlined,
            .text = look::kWhite,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes },
        { .name = "Label2",
            .kind = Kind::Label,
            .container = "Frame3",
            .box = { 120, 1140, 1245, 195 },
            .caption = "Date Of Birth",
            .font = kBoldUnderlined,
            .text = look::kWhite,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes },
        { .name = "cboDate",
            .kind = Kind::List,
            .container = "Frame3",
            .box = { 1560, 1080, 900, 315 },
            .font = kRegular,
            .text = kDarkRed,
            .face = look::kWhite,
            .accessibleName = "Day of birth",
            .store = storeWidget<&frmMain::m_cboDate> },
        { .name = "cboMonth",
            .kind = Kind::List,
            .container = "Frame3",
            .box = { 2580, 1080, 1380, 315 },
            .font = kRegular,
            .text = kDarkRed,
            .face = look::kWhite,
            .accessibleName = "Month of birth",
            .store = storeWidget<&frmMain::m_cboMonth> },
        { .name = "cboYear",
            .kind = Kind::List,
            .container = "Frame3",
            .box = { 4080, 1080, 1020, 315 },
            .font = kRegular,
            .text = kDarkRed,
            .face = look::kWhite,
            .accessibleName = "Year of birth",
            .store = storeWidget<&frmMain::m_cboYear> },
        { .name = "cmdProceed",
            .kind = Kind::Button,
            .container = "Frame1",
            .box = { 120, 2880, 7260, 615 },
            .caption = "Get My &Kabbalah Astrology (Mazal) Reading",
            .font = Font { 9, FontStyle::Bold },
            .text = look::kBlack,
            .face = look::kWhite,
            .store = storeWidget<&frmMain::m_cmdProceed>,
            .click = connectClick<&frmMain::cmdProceed_Click> },
        { .name = "Label61",
            .kind = Kind::Link,
            .box = { 4560, 4440, 2820, 195 },
            .caption = "Visit Our Web Site",
            .font = Font { 8.25, FontStyle::Underlined },
            .text = look::kWhite,
            .pointer = Pointer::Hand,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes,
            .address = WebAddresses::kHomePage,
            .store = storeWidget<&frmMain::m_Label61>,
            .click = connectClick<&frmMain::Label61_Click> },
        { .name = "Frame5",
            .kind = Kind::Panel,
            .box = { 0, 4800, 7455, 975 },
            .font = kRegular,
            .face = look::kDarkBlue },
        { .name = "Label8",
            .kind = Kind::Link,
            .container = "Frame5",
            .box = { 120, 240, 6015, 615 },
            .caption = look::kHomeBusinessCaption,
            .font = kBoldUnderlined,
            .text = look::kWhite,
            .pointer = Pointer::Hand,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes,
            .address = WebAddresses::kBrandedPage,
            .store = storeWidget<&frmMain::m_Label8>,
            .click = connectClick<&frmMain::Label8_Click> },
        { .name = "cmdExit",
            .kind = Kind::Button,
            .container = "Frame5",
            .box = { 6360, 360, 975, 375 },
            .caption = "&Exit",
            .font = kBold,
            .text = look::kBlack,
            .face = look::kWhite,
            .store = storeWidget<&frmMain::m_cmdExit>,
            .click = connectClick<&frmMain::cmdExit_Click> },
    });
    // Checked at compile time, so a broken table fails to build instead of failing when the window
    // opens.
    static_assert(containersComeFirst(kControls) && buddiesAreRows(kControls));
    // Creates the widgets in table order, parenting each to its container; rows with a store entry
    // put their widget into the matching member used below.
    buildControls(*this, *client, kControls);

    // The entries and buttons first, in the order a reading is entered and
    // started; then the links, top to bottom, before Tab comes round to the
    // name box again.
    setKeyboardOrder(std::to_array<QWidget*>({ m_txtName, m_cboDate, m_cboMonth, m_cboYear, m_cmdProceed, m_cmdOpen,
        m_cmdExit, m_Label5_0, m_Label61, m_Label8 }));
    // The name box is the first entry of a reading, and the Tab order above starts there too.
    m_txtName->setFocus();
}

void frmMain::createMenus()
{
    // The File menu reuses the buttons' click handlers, so a menu item and its button always act
    // the same.
    addFileMenu<frmMain>(*menuBar(), *this,
        {
            { "mnuGetMyKabbalisticAstrology", "Get My &Kabbalah Astrology (Mazal) Reading",
                &frmMain::cmdProceed_Click },
            { "mnuOpenPreviouslySavedKabbalah", "Open Previously Saved Kabbalah Information", &frmMain::cmdOpen_Click },
            { "mnuExit", "E&xit", &frmMain::cmdExit_Click },
        });
    auto* links = new LinkMenus(m_services, *menuBar(), { "mnuHelp1", "mnuHelp2" });
    // The About request is only passed on as this window's own signal.
    connect(links, &LinkMenus::aboutRequested, this, &frmMain::aboutRequested);
}

void frmMain::Form_Load(const std::function<void()>& beforeLoad)
{
    // The callback runs before any list is filled.
    if (beforeLoad)
        beforeLoad();

    // Each list filled at once: one insertion into its model, not one a row.
    const auto numbers = [](int first, int last) {
        QStringList texts;
        // numbers(1, 31), for example, reserves 31 entries and returns "1" to "31".
        texts.reserve(last - first + 1);
        for (int number = first; number <= last; ++number)
            texts.append(QString::number(number));
        return texts;
    };
    QStringList months;
    months.reserve(qsizetype(std::size(kMonthNames)));
    for (std::string_view month : kMonthNames)
        months.append(look::toQString(month));
    m_cboDate->addItems(numbers(kFirstDay, kLastDay));
    m_cboMonth->addItems(months);
    m_cboYear->addItems(numbers(kFirstYear, kLastYear));
    // The first day, month and year start selected, so every list always has a current text for
    // proceed to read.
    for (QComboBox* list : { m_cboDate, m_cboMonth, m_cboYear })
        list->setCurrentIndex(0);
}

void frmMain::fillBirthDetails(const ReadingFileLines& lines)
{
    // The name is set even when a list value below is not found.
    m_txtName->setText(lines.name);
    const auto select = [](QComboBox* list, const QString& text) {
        // Only an exact, case-sensitive match selects an entry; a text not in a list leaves that
        // list's previous selection in place.
        const int position = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (position >= 0)
            list->setCurrentIndex(position);
    };
    select(m_cboDate, lines.day);
    select(m_cboMonth, lines.month);
    select(m_cboYear, lines.year);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the name box are filtered; true swallows the press and false lets the
    // box handle it.
    if (watched == m_txtName && event->type() == QEvent::KeyPress)
        return txtName_KeyPress(*static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

// Returns true when the press is consumed here and false when the name box should handle it
// itself.
bool frmMain::txtName_KeyPress(const QKeyEvent& event)
{
    // An Alt or Meta chord that no menu took types nothing.
    if (isAltChord(event))
        return true;
    const std::vector<int> codes = typedCharacterCodes(event);
    if (codes.empty())
        return false;

    QString entered;
    for (int code : codes) {
        // Each code is checked on its own; a verdict may replace the code with another one to
        // insert.
        const NameKeyVerdict verdict = filterNameKey(code);
        if (verdict.refused()) {
            m_services.showMessage(this, refusalMessage(BirthDetailsRefusal::NotALetter), MessageIcon::Information);
            // One refused code drops the whole press, so nothing of a multi-character text is
            // inserted.
            return true;
        }
        entered.append(QChar(*verdict.accepted));
    }
    if (entered == event.text())
        return false; // capitals, space, backspace and Enter do what they always do
    // Only changed text is inserted by hand, at the cursor and within the box's length limit.
    m_txtName->insert(entered);
    return true;
}

void frmMain::cmdProceed_Click()
{
    // The refusal is shown as an information message, and nothing is emitted.
    if (const std::optional<BirthDetailsRefusal> refusal = proceed()) {
        m_services.showMessage(this, refusalMessage(*refusal), MessageIcon::Information);
        if (*refusal == BirthDetailsRefusal::EmptyName)
            m_txtName->setFocus();
    }
}

// Shared by the Proceed button, the menu item and file opening: reads all four entries and either
// emits the accepted details or returns why they were refused, showing nothing itself.
std::optional<BirthDetailsRefusal> frmMain::proceed()
{
    const std::string name = m_txtName->text().toStdString();
    const std::string day = m_cboDate->currentText().toStdString();
    const std::string month = m_cboMonth->currentText().toStdString();
    const std::string year = m_cboYear->currentText().toStdString();
    const auto accepted = birthDetailsFromEntries({ name, day, month, year });
    // birthDetailsFromEntries yields either a refusal or accepted details, never both.
    if (const auto* refusal = std::get_if<BirthDetailsRefusal>(&accepted))
        return *refusal;
    emit birthDetailsAccepted(std::get<BirthDetails>(accepted));
    return std::nullopt;
}

void frmMain::cmdOpen_Click()
{
    const QString path = m_services.chooseFile(this, openDialogRequest());
    // An empty path means the dialog was cancelled, and nothing happens.
    if (!path.isEmpty())
        openReadingFile(path);
}

void frmMain::openReadingFile(const QString& path)
{
    if (const std::optional<ReadingFileRefusal> refusal = openReadingFileQuietly(path))
        showReadingFileRefusal(*refusal);
}

// Checks and applies a file without showing anything, returning the refusal for the caller to
// show.
std::optional<frmMain::ReadingFileRefusal> frmMain::openReadingFileQuietly(const QString& path)
{
    // A path with the wrong extension is refused without reading the file.
    const std::optional<ReadingFileLines> lines = hasReadingFileExtension(path) ? readReadingFile(path) : std::nullopt;
    // A name longer than the name box holds would be cut without a word, and
    // saved cut by the next Save: such a file is not one this program wrote.
    if (!lines || lines->name.size() > kNameLengthLimit)
        return ReadingFileRefusal { QString::fromLatin1(kCheckTheFileMessage), MessageIcon::Error };
    // The entries are filled before proceed runs, so a file whose details are refused still leaves
    // its values in the boxes.
    fillBirthDetails(*lines);
    if (const std::optional<BirthDetailsRefusal> refusal = proceed())
        return ReadingFileRefusal { refusalMessage(*refusal), MessageIcon::Information,
            *refusal == BirthDetailsRefusal::EmptyName };
    return std::nullopt;
}

void frmMain::showReadingFileRefusal(const ReadingFileRefusal& refusal)
{
    // The signal is emitted before the message box opens.
    emit refusingReadingFile();
    m_services.showMessage(this, refusal.text, refusal.icon);
    if (refusal.nameWanted)
        m_txtName->setFocus();
}

// Goes through the file-line form so details and files fill the entries in one way.
void frmMain::showBirthDetails(const BirthDetails& details) { fillBirthDetails(readingFileLinesOf(details)); }

// The window does not close itself; whoever handles the signal decides.
void frmMain::cmdExit_Click() { emit exitRequested(); }

void frmMain::Label5_Click()
{
    // Both labels of the array, the banner and the "Date" caption, open the portal.
    modHelp::OpenPortalPage(m_services);
}

void frmMain::Label61_Click() { modHelp::OpenHomePage(m_services); }

void frmMain::Label8_Click() { modHelp::OpenBrandedPage(m_services); }

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show centres the window; later shows keep the place it was moved to.
    if (m_centred)
        return;
    m_centred = true;
    windowFit::centreOnScreen(*this);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The close box asks to end the program, like Exit.
    emit exitRequested();
    // Accepted once the signal has been sent, whatever its handlers do.
    event->accept();
}
