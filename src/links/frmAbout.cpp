#include "frmAbout.h"

#include "AppIcon.h"
#include "LinkLabel.h"
#include "Look.h"
#include "Twips.h"
#include "UiServices.h"
#include "WebAddresses.h"
#include "WidgetColours.h"
#include "modHelp.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <array>

namespace {

constexpr int kClientWidth = 6060;
constexpr int kClientHeight = 5130;

const QString kDescription = QStringLiteral(
    "Orvalith is a zodiac sign based software that relates a person's sun sign to the Kabbalah Tree of Life. "
    "Orvalith clearly highlights the two spheres of the Tree of Life that are joined by the path ruled over by "
    "your Sun Sign. It is with the help of this software that you get to know yourself better. "
    "All rights to this software are reserved by the makers of Orvalith.");
const QString kBusinessOffer = QStringLiteral(
    "Home Business Opportunity. Start your own Internet business and make money online. Get this software fully "
    "branded for your website.");
const QString kPartnerProgramme = QStringLiteral("StarPortal Partner Programme");
const QString kPortalInvitation = QStringLiteral("Visit our partner astrology portal for daily horoscopes");
const QString kMoreDetails = QStringLiteral("Click here for more details.");

enum class Weight { Normal, Bold };

struct ControlLook {
    const char* name;
    TwipsRect box; // relative to the control's container
    double pointSize;
    Weight weight;
    QRgb textColour;
};

// Every control but the rule, in the window's coordinates, except the two
// Label5 items, which sit inside Frame1.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kBlue = 0xff0000ff;
constexpr std::array<ControlLook, 10> kControls { {
    { "picIcon", { 150, 150, 510, 510 }, 8.25, Weight::Normal, kWhite },
    { "Label2", { 960, 240, 3735, 240 }, 9.75, Weight::Bold, kWhite },
    { "Label1", { 240, 840, 5745, 1215 }, 8.25, Weight::Normal, kWhite },
    { "lblHomePage", { 1320, 2160, 4650, 195 }, 8.25, Weight::Normal, kWhite },
    { "Frame1", { 120, 2520, 5925, 1095 }, 9.0, Weight::Bold, kBlack },
    { "Label5_0", { 120, 360, 5715, 210 }, 8.25, Weight::Normal, kBlack },
    { "Label5_1", { 2175, 720, 3450, 195 }, 8.25, Weight::Normal, kBlue },
    { "Label3", { 150, 3720, 6165, 555 }, 8.25, Weight::Bold, kWhite },
    { "lblCoBrand", { 3240, 4320, 2670, 195 }, 8.25, Weight::Normal, kWhite },
    { "cmdOK", { 4650, 4680, 1260, 345 }, 8.25, Weight::Bold, kBlack },
} };

// Line2: a white rule across the whole window, a little past both edges.
constexpr int kRuleLeft = -60;
constexpr int kRuleRight = 6090;
constexpr int kRuleY = 4590;

QFont verdana(double pointSize, Weight weight)
{
    return look::verdana(pointSize, weight == Weight::Bold ? look::FontStyle::Bold : look::FontStyle::Regular);
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

LinkLabel* addLink(QWidget* parent, const char* name, const QString& text)
{
    auto* link = new LinkLabel(text, parent);
    link->setObjectName(QLatin1String(name));
    link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return link;
}

} // namespace

frmAbout::frmAbout(UiServices& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(look::versionCaption());
    setModal(true);
    // A fixed dialog border: a title and a close box, nothing to minimize,
    // maximize or drag to another size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setFont(verdana(8.25, Weight::Normal));
    setAutoFillBackground(true);
    setColour(*this, QPalette::Window, look::toQColor(look::kDarkBlue));

    createControls();
    placeControls();
    connectLinks();
    centreOnScreen();
}

void frmAbout::createControls()
{
    // OK is made first so that it leads the keyboard order; none of the
    // labels takes the focus.
    auto* cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    setColour(*cmdOK, QPalette::Button, Qt::white);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    addLabel(this, "picIcon", QString());

    addLabel(this, "Label2", look::versionCaption());
    addLabel(this, "Label1", kDescription)->setWordWrap(true);
    addLink(this, "lblHomePage", QStringLiteral("Click to visit us at %1").arg(look::hostOf(WebAddresses::kHomePage)));

    auto* Frame1 = new QGroupBox(kPartnerProgramme, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAutoFillBackground(true);
    setColour(*Frame1, QPalette::Window, look::toQColor(look::kBannerBeige));
    addLink(Frame1, "Label5_0", kPortalInvitation);
    addLink(Frame1, "Label5_1", look::hostOf(WebAddresses::kPortalPage));

    addLabel(this, "Label3", kBusinessOffer)->setWordWrap(true);
    addLink(this, "lblCoBrand", kMoreDetails);

    auto* Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setAutoFillBackground(true);
    setColour(*Line2, QPalette::Window, Qt::white);

    cmdOK->setFocus();
}

void frmAbout::placeControls()
{
    for (const ControlLook& row : kControls) {
        auto* control = findChild<QWidget*>(QLatin1String(row.name));
        Q_ASSERT(control);
        control->setGeometry(toPixels(row.box));
        control->setFont(verdana(row.pointSize, row.weight));
        const QPalette::ColorRole textRole
            = qobject_cast<QPushButton*>(control) ? QPalette::ButtonText : QPalette::WindowText;
        setColour(*control, textRole, QColor::fromRgb(row.textColour));
    }

    const QLine rule = lineToPixels(kRuleLeft, kRuleY, kRuleRight, kRuleY);
    findChild<QFrame*>(QStringLiteral("Line2"))->setGeometry(rule.x1(), rule.y1(), rule.dx() + 1, 1);

    // The icon is drawn for the size its place gives it, not scaled.
    auto* picIcon = findChild<QLabel*>(QStringLiteral("picIcon"));
    picIcon->setPixmap(programIcon().pixmap(picIcon->size()));
}

void frmAbout::connectLinks()
{
    const auto link = [this](const QString& name) { return findChild<LinkLabel*>(name); };
    connect(link(QStringLiteral("lblHomePage")), &LinkLabel::clicked, this, &frmAbout::lblHomePage_Click);
    connect(link(QStringLiteral("lblCoBrand")), &LinkLabel::clicked, this, &frmAbout::lblCoBrand_Click);
    for (int index : { 0, 1 }) {
        connect(link(QStringLiteral("Label5_%1").arg(index)), &LinkLabel::clicked, this,
            [this, index] { Label5_Click(index); });
    }
}

void frmAbout::centreOnScreen()
{
    // The client area is centred; the frame the window manager adds around it
    // is not known before the window shows. Placing the window here also keeps
    // QDialog from centring it over its parent instead.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
}

void frmAbout::lblHomePage_Click() { modHelp::OpenHomePage(m_services); }

// Both items of the partner frame, its invitation and its address, lead to
// the portal.
void frmAbout::Label5_Click(int) { modHelp::OpenPortalPage(m_services); }

void frmAbout::lblCoBrand_Click() { modHelp::OpenBrandedPage(m_services); }

void frmAbout::cmdOK_Click() { accept(); }
