#include "frmSave.h"

#include "LinkLabel.h"
#include "Look.h"
#include "WidgetColours.h"
#include "ReadingFileDialogs.h"
#include "ReportComposer.h"
#include "ReportDocumentSink.h"
#include "ReportPrinting.h"
#include "Twips.h"
#include "UiServices.h"
#include "WebAddresses.h"
#include "modHelp.h"
#include "modRTB.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <array>

using look::FontStyle;
using look::verdana;

namespace {


constexpr int kClientSizeTwips = 7680;
constexpr double kControlPoints = 8.25;
const QColor kButtonFace(128, 128, 128);
const QColor kLinkText(Qt::white);

QFont saveButtonFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(kControlPoints);
    font.setBold(true);
    return font;
}

QString makerSiteInvitation()
{
    return QStringLiteral("Visit %1").arg(look::hostOf(WebAddresses::kMakerSite));
}

QString portalPromotion()
{
    return QStringLiteral("Free daily horoscopes, tarot and love signs at %1").arg(look::portalHost());
}

} // namespace

frmSave::frmSave(UiServices& services, const Reading& reading, const BirthDetails& birthDetails, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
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
    setFont(verdana(kControlPoints, FontStyle::Regular));
    setColour(*this, QPalette::Window, look::toQColor(look::kDarkBlue));
    const int side = twipsToPixels(kClientSizeTwips);
    setFixedSize(side, side);
    const QScreen* screen = parent() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());

    struct ButtonLayout {
        QPushButton*& button;
        const char* name;
        const char* caption;
        QFont font;
        TwipsRect box;
        void (frmSave::*click)();
    };
    const std::array buttons {
        ButtonLayout {
            cmdSave, "cmdSave", "&Save", saveButtonFont(), { 5400, 6570, 1125, 345 }, &frmSave::cmdSave_Click },
        ButtonLayout { cmdPrint, "cmdPrint", "&Print", verdana(kControlPoints, FontStyle::Bold),
            { 6540, 6570, 1125, 345 }, &frmSave::cmdPrint_Click },
    };
    for (const ButtonLayout& layout : buttons) {
        layout.button = new QPushButton(QString::fromLatin1(layout.caption), this);
        layout.button->setObjectName(QString::fromLatin1(layout.name));
        layout.button->setGeometry(toPixels(layout.box));
        layout.button->setFont(layout.font);
        setColour(*layout.button, QPalette::Button, kButtonFace);
        // Neither button answers Enter or Escape on the window's behalf.
        layout.button->setAutoDefault(false);
        layout.button->setDefault(false);
        connect(layout.button, &QPushButton::clicked, this, layout.click);
    }

    RTB = new QTextEdit(this);
    RTB->setObjectName(QStringLiteral("RTB"));
    RTB->setGeometry(toPixels({ 0, 480, 7665, 6015 }));
    RTB->setFont(look::reportFont());
    RTB->setAcceptRichText(false);
    RTB->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab walks the keyboard order instead of typing a tab into the report.
    RTB->setTabChangesFocus(true);

    struct LabelLayout {
        LinkLabel*& label;
        const char* name;
        QString caption;
        TwipsRect box;
        FontStyle style;
        void (frmSave::*click)();
    };
    const std::array labels {
        LabelLayout { Label8, "Label8", QString::fromLatin1(look::kHomeBusinessCaption), { 0, 6960, 7665, 615 },
            FontStyle::BoldUnderlined, &frmSave::Label8_Click },
        LabelLayout { Label1, "Label1", makerSiteInvitation(), { 120, 6600, 3990, 195 }, FontStyle::BoldUnderlined,
            &frmSave::Label1_Click },
        LabelLayout { Label14, "Label14", portalPromotion(), { -135, 0, 7620, 435 }, FontStyle::Underlined,
            &frmSave::Label14_Click },
    };
    for (const LabelLayout& layout : labels) {
        layout.label = new LinkLabel(layout.caption, this);
        layout.label->setObjectName(QString::fromLatin1(layout.name));
        layout.label->setGeometry(toPixels(layout.box));
        layout.label->setFont(verdana(kControlPoints, layout.style));
        layout.label->setAlignment(Qt::AlignCenter);
        layout.label->setWordWrap(true);
        setColour(*layout.label, QPalette::WindowText, kLinkText);
        connect(layout.label, &LinkLabel::clicked, this, layout.click);
    }

    setTabOrder(RTB, cmdPrint);
    setTabOrder(cmdPrint, cmdSave);
    RTB->setFocus();
}

void frmSave::Form_Load(const Reading& reading)
{
    m_linkDetectionAttached = modRTB::EnableLinkDetection(*RTB, *this, m_services);
    ReportDocumentSink sink(*RTB->document());
    ComposeReport(sink, reading);
    // The report opens at its title, not where composition ended.
    RTB->moveCursor(QTextCursor::Start);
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

void frmSave::keyPressEvent(QKeyEvent* event)
{
    // The window has no cancel button: Escape leaves it open.
    if (event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSave::cmdSave_Click() { SaveReading(m_services, this, m_birthDetails); }

void frmSave::cmdPrint_Click() { PrintReport(); }

void frmSave::PrintReport()
{
    const bool selected = RTB->textCursor().hasSelection();
    QPrinter printer(QPrinter::HighResolution);
    if (!m_services.choosePrinter(this, printer, selected ? PrintRange::Selection : PrintRange::All))
        return;
    printSelectionOrDocument(RTB->textCursor(), printer);
}

void frmSave::Label8_Click() { modHelp::OpenBrandedPage(m_services); }

void frmSave::Label1_Click() { modHelp::OpenHomePage(m_services); }

void frmSave::Label14_Click() { modHelp::OpenPortalPage(m_services); }
