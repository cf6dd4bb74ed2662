#include "frmMain.h"

#include "AppContext.h"
#include "LinkLabel.h"
#include "LinkMenus.h"
#include "Twips.h"
#include "UiServices.h"
#include "Look.h"
#include "RefusalMessages.h"
#include "WrappingPushButton.h"
#include "modHelp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr int kClientWidth = 7440;
constexpr int kClientHeight = 5820;

using look::FontStyle;
using look::kHomeBusinessCaption;
using look::toQString;
using look::verdana;

constexpr QRgb kDarkBlue = qRgb(look::kDarkBlue.red, look::kDarkBlue.green, look::kDarkBlue.blue);

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kDarkRed = qRgb(64, 0, 0);

enum class Kind { Panel, Group, Label, Link, TextBox, List, Button, WrappingButton };
enum class Pointer { Arrow, Hand };

// One control of the window: where it lies (twips, relative to its
// container), what it says and how it looks. `text` is the caption or text
// colour; `face` the background of panels, boxes, lists and buttons.
struct ControlSpec {
    const char* name;
    Kind kind;
    const char* container; // nullptr: the window's client area
    TwipsRect box;
    const char* caption; // nullptr: none, or the portal banner's, made from its address
    double points;
    FontStyle fontStyle;
    QRgb text;
    QRgb face;
    Pointer pointer;
};

// Top to bottom, every container before what it holds; later controls lie
// above earlier ones.
constexpr auto kControls = std::to_array<ControlSpec>({
    { "Frame2", Kind::Panel, nullptr, { 0, 0, 7455, 615 }, nullptr, 8.25, FontStyle::Regular, kWhite, kDarkBlue,
        Pointer::Arrow },
    { "Label5_0", Kind::Link, "Frame2", { 120, 120, 7170, 450 }, nullptr, 9, FontStyle::BoldUnderlined,
        qRgb(244, 230, 196), kDarkBlue, Pointer::Hand },
    { "Frame1", Kind::Panel, nullptr, { 0, 600, 7455, 3735 }, nullptr, 8.25, FontStyle::Regular, kWhite, kDarkBlue,
        Pointer::Arrow },
    { "Label3", Kind::Label, "Frame1", { 120, 240, 7095, 615 },
        "Welcome to Orvalith Software. This software aims to give you a better idea between your sun sign and its "
        "relationship with the Kabbalah Tree of Life.",
        8.25, FontStyle::Bold, qRgb(252, 224, 248), kDarkBlue, Pointer::Arrow },
    { "Label4", Kind::Label, "Frame1", { 240, 860, 7095, 435 },
        "Enter Your Name and Date of Birth and Get Your Kabbalah Astrology Reading.", 8.25, FontStyle::Bold,
        qRgb(255, 255, 128), kDarkBlue, Pointer::Arrow },
    { "cmdOpen", Kind::WrappingButton, "Frame1", { 120, 1440, 1815, 1335 },
        "Click Here To Open Previously Saved Kabbalah Astrology Reading", 9, FontStyle::Bold, qRgb(0, 0, 0), kWhite,
        Pointer::Arrow },
    { "Frame3", Kind::Group, "Frame1", { 2040, 1320, 5295, 1455 }, "Your Details", 9, FontStyle::Bold, kWhite,
        kDarkBlue, Pointer::Arrow },
    { "Label1", Kind::Label, "Frame3", { 240, 330, 555, 195 }, "Name", 8.25, FontStyle::BoldUnderlined, kWhite,
        kDarkBlue, Pointer::Arrow },
    { "txtName", Kind::TextBox, "Frame3", { 1560, 240, 3615, 375 }, nullptr, 8.25, FontStyle::Regular, kDarkRed, kWhite,
        Pointer::Arrow },
    // The "Date" caption shares the banner's click action but not its pointer.
    { "Label5_1", Kind::Link, "Frame3", { 1785, 840, 450, 195 }, "Date", 8.25, FontStyle::BoldUnderlined, kWhite,
        kDarkBlue, Pointer::Arrow },
    { "Label7", Kind::Label, "Frame3", { 3000, 840, 585, 195 }, "Month", 8.25, FontStyle::BoldUnderlined, kWhite,
        kDarkBlue, Pointer::Arrow },
    { "Label6", Kind::Label, "Frame3", { 4440, 840, 450, 195 }, "Year", 8.25, FontStyle::BoldUnderlined, kWhite,
        kDarkBlue, Pointer::Arrow },
    { "Label2", Kind::Label, "Frame3", { 120, 1140, 1245, 195 }, "Date Of Birth", 8.25, FontStyle::BoldUnderlined,
        kWhite, kDarkBlue, Pointer::Arrow },
    { "cboDate", Kind::List, "Frame3", { 1560, 1080, 900, 315 }, nullptr, 8.25, FontStyle::Regular, kDarkRed, kWhite,
        Pointer::Arrow },
    { "cboMonth", Kind::List, "Frame3", { 2580, 1080, 1380, 315 }, nullptr, 8.25, FontStyle::Regular, kDarkRed, kWhite,
        Pointer::Arrow },
    { "cboYear", Kind::List, "Frame3", { 4080, 1080, 1020, 315 }, nullptr, 8.25, FontStyle::Regular, kDarkRed, kWhite,
        Pointer::Arrow },
    { "cmdProceed", Kind::Button, "Frame1", { 120, 2880, 7260, 615 }, "Get My &Kabbalah Astrology (Mazal) Reading", 9,
        FontStyle::Bold, qRgb(0, 0, 0), kWhite, Pointer::Arrow },
    { "Label61", Kind::Link, nullptr, { 4560, 4440, 2820, 195 }, "Visit Our Web Site", 8.25, FontStyle::Underlined,
        kWhite, kDarkBlue, Pointer::Hand },
    { "Frame5", Kind::Panel, nullptr, { 0, 4800, 7455, 975 }, nullptr, 8.25, FontStyle::Regular, kWhite, kDarkBlue,
        Pointer::Arrow },
    { "Label8", Kind::Link, "Frame5", { 120, 240, 6015, 615 }, kHomeBusinessCaption, 8.25, FontStyle::BoldUnderlined,
        kWhite, kDarkBlue, Pointer::Hand },
    { "cmdExit", Kind::Button, "Frame5", { 6360, 360, 975, 375 }, "&Exit", 8.25, FontStyle::Bold, qRgb(0, 0, 0), kWhite,
        Pointer::Arrow },
});

constexpr bool containersComeFirst()
{
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (!kControls[i].container)
            continue;
        bool found = false;
        for (std::size_t j = 0; j < i; ++j)
            found = found || std::string_view(kControls[j].name) == kControls[i].container;
        if (!found)
            return false;
    }
    return true;
}
static_assert(containersComeFirst(), "every container is created before the controls it holds");

// Keyboard order of the window's input controls.
constexpr std::array<const char*, 7> kTabOrder
    = { "txtName", "cboDate", "cboMonth", "cboYear", "cmdProceed", "cmdOpen", "cmdExit" };

QString portalBannerCaption()
{
    return QStringLiteral("Discover your complete astrology chart at the Star Portal - %1")
        .arg(look::portalHost());
}

QWidget* createControl(const ControlSpec& entry, QWidget* container)
{
    const QString caption = entry.caption ? QString::fromLatin1(entry.caption) : QString();
    QWidget* control = nullptr;
    QPalette palette = container->palette();
    switch (entry.kind) {
    case Kind::Panel: {
        auto* panel = new QFrame(container);
        panel->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, QColor(entry.face));
        control = panel;
        break;
    }
    case Kind::Group:
        control = new QGroupBox(caption, container);
        palette.setColor(QPalette::WindowText, QColor(entry.text));
        break;
    case Kind::Label:
    case Kind::Link: {
        auto* label = entry.kind == Kind::Label ? new QLabel(container) : new LinkLabel(QString(), container);
        label->setText(caption);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        palette.setColor(QPalette::WindowText, QColor(entry.text));
        control = label;
        break;
    }
    case Kind::TextBox:
        control = new QLineEdit(container);
        palette.setColor(QPalette::Base, QColor(entry.face));
        palette.setColor(QPalette::Text, QColor(entry.text));
        break;
    case Kind::List: {
        auto* list = new QComboBox(container);
        // The box is fixed; measuring 151 entries for a size hint is wasted work.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        palette.setColor(QPalette::Base, QColor(entry.face));
        palette.setColor(QPalette::Button, QColor(entry.face));
        palette.setColor(QPalette::Text, QColor(entry.text));
        palette.setColor(QPalette::ButtonText, QColor(entry.text));
        control = list;
        break;
    }
    case Kind::Button:
    case Kind::WrappingButton: {
        auto* button = entry.kind == Kind::Button ? new QPushButton(container) : new WrappingPushButton(container);
        button->setText(caption);
        button->setAutoDefault(false);
        palette.setColor(QPalette::Button, QColor(entry.face));
        palette.setColor(QPalette::ButtonText, QColor(entry.text));
        control = button;
        break;
    }
    }
    control->setObjectName(QString::fromLatin1(entry.name));
    control->setPalette(palette);
    control->setFont(verdana(entry.points, entry.fontStyle));
    control->setGeometry(toPixels(entry.box));
    if (entry.pointer == Pointer::Hand)
        control->setCursor(Qt::PointingHandCursor);
    else
        control->unsetCursor(); // a link's click action without the link's pointer
    return control;
}

// The character codes a key press types, as the name box's filter sees them:
// the control code of a Ctrl+letter chord (Ctrl+C is 3), otherwise the codes
// of the event's text. Keys that type nothing give none: navigation and
// editing keys (arrows, Home, End, Delete, Tab) pass through unfiltered.
std::vector<int> typedCharacterCodes(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete || event.text().isEmpty())
        return {};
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

bool isAltChord(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers chord = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return chord != Qt::NoModifier && !(chord & Qt::ControlModifier);
}

} // namespace

frmMain::frmMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(look::versionCaption());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    createControls();
    createMenus();
    connectControls();
    Form_Load();
}

frmMain::~frmMain() = default;

void frmMain::createControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    client->setAutoFillBackground(true);
    QPalette background = client->palette();
    background.setColor(QPalette::Window, QColor(kDarkBlue));
    client->setPalette(background);
    client->setFont(verdana(8.25, FontStyle::Regular));
    setCentralWidget(client);
    // The window is exactly as big as its client area and its menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (const ControlSpec& entry : kControls) {
        QWidget* container
            = entry.container ? client->findChild<QWidget*>(QString::fromLatin1(entry.container)) : client;
        createControl(entry, container);
    }
    findChild<QLabel*>(QStringLiteral("Label5_0"))->setText(portalBannerCaption());

    m_txtName = findChild<QLineEdit*>(QStringLiteral("txtName"));
    m_cboDate = findChild<QComboBox*>(QStringLiteral("cboDate"));
    m_cboMonth = findChild<QComboBox*>(QStringLiteral("cboMonth"));
    m_cboYear = findChild<QComboBox*>(QStringLiteral("cboYear"));
    m_cmdProceed = findChild<QPushButton*>(QStringLiteral("cmdProceed"));
    m_cmdOpen = findChild<QPushButton*>(QStringLiteral("cmdOpen"));
    m_cmdExit = findChild<QPushButton*>(QStringLiteral("cmdExit"));

    for (std::size_t i = 1; i < kTabOrder.size(); ++i)
        setTabOrder(findChild<QWidget*>(QString::fromLatin1(kTabOrder[i - 1])),
            findChild<QWidget*>(QString::fromLatin1(kTabOrder[i])));
    m_txtName->setFocus();
}

void frmMain::createMenus()
{
    struct Item {
        const char* objectName;
        const char* caption;
        void (frmMain::*handler)();
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    for (const Item& item : {
             Item { "mnuGetMyKabbalisticAstrology", "Get My &Kabbalah Astrology (Mazal) Reading",
                 &frmMain::cmdProceed_Click },
             Item { "mnuOpenPreviouslySavedKabbalah", "Open Previously Saved Kabbalah Information",
                 &frmMain::cmdOpen_Click },
             Item { "mnuExit", "E&xit", &frmMain::cmdExit_Click },
         }) {
        QAction* action = file->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.objectName));
        connect(action, &QAction::triggered, this, item.handler);
    }
    new LinkMenus(m_context.services(), *this, *menuBar(), { "mnuHelp1", "mnuHelp2" });
}

void frmMain::connectControls()
{
    m_txtName->installEventFilter(this);
    connect(m_cmdProceed, &QPushButton::clicked, this, &frmMain::cmdProceed_Click);
    connect(m_cmdOpen, &QPushButton::clicked, this, &frmMain::cmdOpen_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
    for (int index : { 0, 1 }) {
        auto* label = findChild<LinkLabel*>(QStringLiteral("Label5_%1").arg(index));
        connect(label, &LinkLabel::clicked, this, [this, index] { Label5_Click(index); });
    }
    connect(findChild<LinkLabel*>(QStringLiteral("Label61")), &LinkLabel::clicked, this, &frmMain::Label61_Click);
    connect(findChild<LinkLabel*>(QStringLiteral("Label8")), &LinkLabel::clicked, this, &frmMain::Label8_Click);
}

void frmMain::Form_Load()
{
    m_context.runUpdateReminder();

    for (int day = kFirstDay; day <= kLastDay; ++day)
        m_cboDate->addItem(QString::number(day));
    for (std::string_view month : kMonthNames)
        m_cboMonth->addItem(toQString(month));
    for (int year = kFirstYear; year <= kLastYear; ++year)
        m_cboYear->addItem(QString::number(year));
    for (QComboBox* list : { m_cboDate, m_cboMonth, m_cboYear })
        list->setCurrentIndex(0);
}

void frmMain::fillBirthDetails(const ReadingFileLines& lines)
{
    m_txtName->setText(lines.name);
    const auto select = [](QComboBox* list, const QString& text) {
        const int position = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (position >= 0)
            list->setCurrentIndex(position);
    };
    select(m_cboDate, lines.day);
    select(m_cboMonth, lines.month);
    select(m_cboYear, lines.year);
}

void frmMain::proceed() { cmdProceed_Click(); }

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtName && event->type() == QEvent::KeyPress)
        return txtName_KeyPress(*static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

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
        const NameKeyVerdict verdict = filterNameKey(code);
        if (verdict.refused()) {
            m_context.services().showMessage(
                this, refusalMessage(BirthDetailsRefusal::NotALetter), MessageIcon::Information);
            return true;
        }
        entered.append(QChar(*verdict.accepted));
    }
    if (entered == event.text())
        return false; // capitals, space, backspace and Enter do what they always do
    m_txtName->insert(entered);
    return true;
}

void frmMain::cmdProceed_Click()
{
    const std::string name = m_txtName->text().toStdString();
    const std::string day = m_cboDate->currentText().toStdString();
    const std::string month = m_cboMonth->currentText().toStdString();
    const std::string year = m_cboYear->currentText().toStdString();
    const auto accepted = birthDetailsFromEntries({ name, day, month, year });
    if (const auto* refusal = std::get_if<BirthDetailsRefusal>(&accepted)) {
        m_context.services().showMessage(this, refusalMessage(*refusal), MessageIcon::Information);
        if (*refusal == BirthDetailsRefusal::EmptyName)
            m_txtName->setFocus();
        return;
    }
    m_context.acceptBirthDetails(std::get<BirthDetails>(accepted));
    hide();
    m_context.openFrame();
}

void frmMain::cmdOpen_Click() { OpenReading(m_context.services(), this, *this); }

void frmMain::cmdExit_Click() { m_context.CloseAllWindows(); }

void frmMain::Label5_Click(int)
{
    // Both labels of the array, the banner and the "Date" caption, open the portal.
    modHelp::OpenPortalPage(m_context.services());
}

void frmMain::Label61_Click() { modHelp::OpenHomePage(m_context.services()); }

void frmMain::Label8_Click() { modHelp::OpenBrandedPage(m_context.services()); }

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    QRect outline = frameGeometry();
    outline.moveCenter(screen()->availableGeometry().center());
    move(outline.topLeft());
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The close box ends the program like Exit; during the shutdown itself
    // this is just one of the windows being closed.
    if (!m_context.isShuttingDown())
        m_context.CloseAllWindows();
    event->accept();
}
