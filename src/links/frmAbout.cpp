#include "frmAbout.h"

#include "AppIcon.h"
#include "ControlTable.h"
#include "Look.h"
#include "Twips.h"
#include "UiServices.h"
#include "WebAddresses.h"
#include "WidgetColours.h"
#include "WindowFit.h"
#include "modHelp.h"

#include <QPushButton>

namespace {

constexpr int kClientWidth = 6060;
constexpr int kClientHeight = 5130;

constexpr const char* kDescription
    = "Orvalith is a zodiac sign based software that relates a person's sun sign to the Kabbalah Tree of Life. "
      "Orvalith clearly highlights the two spheres of the Tree of Life that are joined by the path ruled over by "
      "your Sun Sign. It is with the help of this software that you get to know yourself better. "
      "All rights to this software are reserved by the makers of Orvalith.";
constexpr const char* kBusinessOffer
    = "Home Business Opportunity. Start your own Internet business and make money online. Get this software fully "
      "branded for your website.";

// Line2: a white rule across the whole window, a little past both edges; a
// line takes in the pixel at its end, so the rule is one pixel longer.
constexpr int kRuleLeft = -60;
constexpr int kRuleRight = 6090;
constexpr int kRuleY = 4590;

constexpr Rgb kBlue { 0, 0, 255 };

QString homePageInvitation()
{
    return QStringLiteral("Click to visit us at %1").arg(look::hostOf(WebAddresses::kHomePage));
}

QString portalAddress() { return look::hostOf(WebAddresses::kPortalPage); }

} // namespace

frmAbout::frmAbout(UiServices& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(look::versionCaption());
    setModal(true);
    setWindowFlags(windowFit::fixedBorder(Qt::Dialog));
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setFont(look::verdana(8.25, look::FontStyle::Regular));
    fillBackground(*this, look::toQColor(look::kDarkBlue));

    createControls();
    // Placing the window here also keeps QDialog from centring it over its
    // parent instead.
    windowFit::centreOnScreen(*this);
}

void frmAbout::createControls()
{
    using namespace controls;
    using look::FontStyle;
    constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
    // OK comes first so that it leads the keyboard order; Tab then visits the
    // links in the order they are made. Label5_0 and Label5_1 sit inside Frame1.
    static constexpr auto kControls = std::to_array<ControlRow>({
        { .name = "cmdOK",
            .kind = Kind::Button,
            .box = { 4650, 4680, 1260, 345 },
            .caption = "&OK",
            .font = Font { 8.25, FontStyle::Bold },
            .text = look::kBlack,
            .face = look::kWhite,
            .role = ButtonRole::Default,
            .store = storeWidget<&frmAbout::m_cmdOK>,
            .click = connectClick<&frmAbout::cmdOK_Click> },
        { .name = "picIcon",
            .kind = Kind::Label,
            .box = { 150, 150, 510, 510 },
            .font = Font { 8.25, FontStyle::Regular },
            .text = look::kWhite,
            .alignment = kTopLeft,
            .store = storeWidget<&frmAbout::m_picIcon> },
        { .name = "Label2",
            .kind = Kind::Label,
            .box = { 960, 240, 3735, 240 },
            .caption = &look::versionCaption,
            .font = Font { 9.75, FontStyle::Bold },
            .text = look::kWhite,
            .alignment = kTopLeft },
        { .name = "Label1",
            .kind = Kind::Label,
            .box = { 240, 840, 5745, 1215 },
            .caption = kDescription,
            .font = Font { 8.25, FontStyle::Regular },
            .text = look::kWhite,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes },
        { .name = "lblHomePage",
            .kind = Kind::Link,
            .box = { 1320, 2160, 4650, 195 },
            .caption = &homePageInvitation,
            .font = Font { 8.25, FontStyle::Regular },
            .text = look::kWhite,
            .pointer = Pointer::Hand,
            .alignment = kTopLeft,
            .address = WebAddresses::kHomePage,
            .click = connectClick<&frmAbout::lblHomePage_Click> },
        { .name = "Frame1",
            .kind = Kind::Group,
            .box = { 120, 2520, 5925, 1095 },
            .caption = "StarPortal Partner Programme",
            .font = Font { 9, FontStyle::Bold },
            .text = look::kBlack,
            .face = look::kBannerBeige },
        { .name = "Label5_0",
            .kind = Kind::Link,
            .container = "Frame1",
            .box = { 120, 360, 5715, 210 },
            .caption = "Visit our partner astrology portal for daily horoscopes",
            .font = Font { 8.25, FontStyle::Regular },
            .text = look::kBlack,
            .pointer = Pointer::Hand,
            .alignment = kTopLeft,
            .address = WebAddresses::kPortalPage,
            .click = connectClick<&frmAbout::Label5_Click> },
        { .name = "Label5_1",
            .kind = Kind::Link,
            .container = "Frame1",
            .box = { 2175, 720, 3450, 195 },
            .caption = &portalAddress,
            .font = Font { 8.25, FontStyle::Regular },
            .text = kBlue,
            .pointer = Pointer::Hand,
            .alignment = kTopLeft,
            .address = WebAddresses::kPortalPage,
            .click = connectClick<&frmAbout::Label5_Click> },
        { .name = "Label3",
            .kind = Kind::Label,
            // As wide as the window less the same margin on both sides, and
            // tall enough for the offer's lines in faces wider than Verdana:
            // no line runs past the window's right edge.
            .box = { 150, 3720, kClientWidth - 2 * 150, 600 },
            .caption = kBusinessOffer,
            .font = Font { 8.25, FontStyle::Bold },
            .text = look::kWhite,
            .alignment = kTopLeft,
            .wrap = Wrap::Yes },
        { .name = "lblCoBrand",
            .kind = Kind::Link,
            .box = { 3240, 4320, 2670, 195 },
            .caption = "Click here for more details.",
            .font = Font { 8.25, FontStyle::Regular },
            .text = look::kWhite,
            .pointer = Pointer::Hand,
            .alignment = kTopLeft,
            .address = WebAddresses::kBrandedPage,
            .click = connectClick<&frmAbout::lblCoBrand_Click> },
        { .name = "Line2",
            .kind = Kind::Panel,
            .box = { kRuleLeft, kRuleY, kRuleRight - kRuleLeft + kTwipsPerPixel, kTwipsPerPixel },
            .face = look::kWhite },
    });
    static_assert(containersComeFirst(kControls));
    buildControls(*this, *this, kControls);
    // On a screen too small for it, the window fits and its client area scrolls.
    windowFit::scrollWhenTooBig(*this);

    // The icon is drawn for the size its place gives it, not scaled.
    m_picIcon->setPixmap(programIcon().pixmap(m_picIcon->size()));
    m_cmdOK->setFocus();
}

void frmAbout::lblHomePage_Click() { modHelp::OpenHomePage(m_services); }

// Both items of the partner frame, its invitation and its address, lead to
// the portal.
void frmAbout::Label5_Click() { modHelp::OpenPortalPage(m_services); }

void frmAbout::lblCoBrand_Click() { modHelp::OpenBrandedPage(m_services); }

void frmAbout::cmdOK_Click() { accept(); }
