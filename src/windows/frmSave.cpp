#include "frmSave.h"

#include "ControlTable.h"
#include "KeyboardOrder.h"
#include "Look.h"
#include "ReadingFile.h"
#include "ReportComposer.h"
#include "ReportDocumentSink.h"
#include "ReportPrinter.h"
#include "SafeFileWriter.h"
#include "Twips.h"
#include "UiServices.h"
#include "VisibleText.h"
#include "WebAddresses.h"
#include "WidgetColours.h"
#include "WindowFit.h"
#include "modHelp.h"
#include "modRTB.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>

#include <array>

namespace {

constexpr int kClientSizeTwips = 7680;

QString makerSiteInvitation() { return QStringLiteral("Visit %1").arg(look::hostOf(WebAddresses::kMakerSite)); }

QString portalPromotion()
{
    return QStringLiteral("Free daily horoscopes, tarot and love signs at %1").arg(look::portalHost());
}

FileDialogRequest saveDialogRequest()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = QString::fromLatin1(kApplicationTitle);
    request.filter = QString::fromLatin1(kReadingFileFilter);
    // A name typed without an extension gets "kab", so Open accepts it later.
    request.defaultSuffix = QString::fromLatin1(kReadingFileExtension);
    return request;
}

QString separatedByBlanks(const QString& characters)
{
    QStringList list;
    for (const char32_t codePoint : characters.toUcs4())
        list.append(QString::fromUcs4(&codePoint, 1));
    return list.join(QLatin1Char(' '));
}

} // namespace

frmSave::frmSave(UiServices& services, const Reading& reading, const BirthDetails& birthDetails, QWidget* parent)
    : QDialog(parent, windowFit::fixedBorder(Qt::Dialog))
    , m_services(services)
    , m_birthDetails(birthDetails)
{
    createControls();
    Form_Load(reading);
}

frmSave::~frmSave()
{
    // A window destroyed without being closed unloads here instead.
    Form_Unload();
}

void frmSave::createControls()
{
    setObjectName(QStringLiteral("frmSave"));
    setWindowTitle(look::versionCaption());
    setModal(true);
    setFont(look::verdana(8.25, look::FontStyle::Regular));
    fillBackground(*this, look::toQColor(look::kDarkBlue));
    const int side = twipsToPixels(kClientSizeTwips);
    setFixedSize(side, side);

    using namespace controls;
    using look::FontStyle;
    constexpr Rgb kButtonFace { 128, 128, 128 };
    // Neither button answers Enter or Escape on the window's behalf. The
    // report view takes the report's font with its other settings below.
    static constexpr auto kControls = std::to_array<ControlRow>({
        { .name = "cmdSave",
            .kind = Kind::Button,
            .box = { 5400, 6570, 1125, 345 },
            .caption = "&Save",
            .font = Font { 8.25, FontStyle::Bold, "MS Sans Serif" },
            .face = kButtonFace,
            .store = storeWidget<&frmSave::m_cmdSave>,
            .click = connectClick<&frmSave::cmdSave_Click> },
        { .name = "cmdPrint",
            .kind = Kind::Button,
            .box = { 6540, 6570, 1125, 345 },
            .caption = "&Print",
            .font = Font { 8.25, FontStyle::Bold },
            .face = kButtonFace,
            .store = storeWidget<&frmSave::m_cmdPrint>,
            .click = connectClick<&frmSave::cmdPrint_Click> },
        { .name = "RTB",
            .kind = Kind::TextView,
            .box = { 0, 480, 7665, 6015 },
            .accessibleName = "Report",
            .store = storeWidget<&frmSave::m_RTB> },
        { .name = "Label8",
            .kind = Kind::Link,
            .box = { 0, 6960, 7665, 615 },
            .caption = look::kHomeBusinessCaption,
            .font = Font { 8.25, FontStyle::BoldUnderlined },
            .text = look::kWhite,
            .pointer = Pointer::Hand,
            .alignment = Qt::AlignCenter,
            .wrap = Wrap::Yes,
            .address = WebAddresses::kBrandedPage,
            .store = storeWidget<&frmSave::m_Label8>,
            .click = connectClick<&frmSave::Label8_Click> },
        { .name = "Label1",
            .kind = Kind::Link,
            .box = { 120, 6600, 3990, 195 },
            .caption = &makerSiteInvitation,
            .font = Font { 8.25, FontStyle::BoldUnderlined },
            .text = look::kWhite,
            .pointer = Pointer::Hand,
            .alignment = Qt::AlignCenter,
            .wrap = Wrap::Yes,
            .address = WebAddresses::kHomePage,
            .store = storeWidget<&frmSave::m_Label1>,
            .click = connectClick<&frmSave::Label1_Click> },
        { .name = "Label14",
            .kind = Kind::Link,
            .box = { -135, 0, 7620, 435 },
            .caption = &portalPromotion,
            .font = Font { 8.25, FontStyle::Underlined },
            .text = look::kWhite,
            .pointer = Pointer::Hand,
            .alignment = Qt::AlignCenter,
            .wrap = Wrap::Yes,
            .address = WebAddresses::kPortalPage,
            .store = storeWidget<&frmSave::m_Label14>,
            .click = connectClick<&frmSave::Label14_Click> },
    });
    static_assert(containersComeFirst(kControls));
    buildControls(*this, *this, kControls);
    // On a screen too small for it, the window fits and its client area scrolls.
    windowFit::scrollWhenTooBig(*this);
    windowFit::centreOnScreen(*this);

    m_RTB->setFont(look::reportFont());
    m_RTB->setAcceptRichText(false);
    m_RTB->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab walks the keyboard order instead of typing a tab into the report.
    m_RTB->setTabChangesFocus(true);
    m_RTB->installEventFilter(this);

    // The report, then its two buttons, Print first; then the links from the
    // bottom left round to the top, which leads back into the report.
    setKeyboardOrder(std::to_array<QWidget*>({ m_RTB, m_cmdPrint, m_cmdSave, m_Label1, m_Label8, m_Label14 }));
    m_RTB->setFocus();
}

void frmSave::Form_Load(const Reading& reading)
{
    m_linkDetectionAttached = modRTB::EnableLinkDetection(*m_RTB, *this, m_services);
    ReportDocumentSink sink(*m_RTB->document());
    ComposeReport(sink, reading);
    // The report opens at its title, not where composition ended.
    m_RTB->moveCursor(QTextCursor::Start);
}

// Runs once however the window ends: closing it, destroying it, or both.
void frmSave::Form_Unload()
{
    if (!m_linkDetectionAttached)
        return;
    m_linkDetectionAttached = false;
    modRTB::DisableLinkDetection();
}

void frmSave::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted())
        Form_Unload();
}

bool frmSave::eventFilter(QObject* watched, QEvent* event)
{
    // A key pressed with Alt, Ctrl or Meta is a command: one that no
    // shortcut of this window takes (Alt+B, the frame's Back, by habit) must
    // not type its letter into the report, which would print so.
    if (watched == m_RTB && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool command = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        if (command && !key->text().isEmpty() && key->text().front().isPrint())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSave::keyPressEvent(QKeyEvent* event)
{
    // Without a mouse the window closes as other windows of the desktop do
    // (Ctrl+W, Ctrl+F4), not by Escape.
    if (event->matches(QKeySequence::Close)) {
        close();
        return;
    }
    // The window has no cancel button: Escape leaves it open.
    if (event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSave::cmdSave_Click()
{
    const ReadingFileLines lines = readingFileLinesOf(m_birthDetails);
    // The shift would drop these characters, and the file would then open as
    // different birth details; better to save nothing.
    const QString unstorable = unstorableCharacters(lines);
    if (!unstorable.isEmpty()) {
        m_services.showMessage(this,
            QStringLiteral("This reading cannot be saved: a reading file cannot store "
                           "these characters of the name: %1")
                .arg(separatedByBlanks(unstorable)),
            MessageIcon::Information);
        return;
    }

    const QString path = m_services.chooseFile(this, saveDialogRequest());
    if (path.isEmpty())
        return;

    const FileWriteResult result = writeFileWhole(path, readingFileContent(lines));
    if (!result.written) {
        m_services.showMessage(this,
            QStringLiteral("The reading could not be saved to %1.\n%2")
                .arg(withVisibleControlCharacters(QDir::toNativeSeparators(path)), result.reason),
            MessageIcon::Error);
    }
}

void frmSave::cmdPrint_Click() { PrintReport(); }

void frmSave::PrintReport()
{
    QString problem;
    const ReportPrinter* printer = reportPrinter(&problem);
    if (!printer) {
        m_services.showMessage(this,
            QStringLiteral("The report cannot be printed: the printing module of this installation "
                           "could not be loaded.\n%1")
                .arg(withVisibleControlCharacters(problem)),
            MessageIcon::Error);
        return;
    }
    printer->printReport(this, m_services, m_RTB->textCursor(), QString::fromStdString(m_birthDetails.personName));
}

void frmSave::Label8_Click() { modHelp::OpenBrandedPage(m_services); }

void frmSave::Label1_Click() { modHelp::OpenHomePage(m_services); }

void frmSave::Label14_Click() { modHelp::OpenPortalPage(m_services); }
