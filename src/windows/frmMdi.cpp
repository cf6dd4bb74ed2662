#include "frmMdi.h"

#include "AppContext.h"
#include "FrameLayout.h"
#include "LinkLabel.h"
#include "LinkMenus.h"
#include "Twips.h"
#include "Look.h"
#include "WidgetColours.h"
#include "frmDisplay.h"
#include "frmSave.h"
#include "modHelp.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using look::FontStyle;
using look::toQColor;
using look::verdana;


QWidget* createBar(const char* name, int height, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setFixedHeight(twipsToPixels(height));
    bar->setAutoFillBackground(true);
    return bar;
}

LinkLabel* createLinkLabel(
    const char* name, const QString& caption, const QFont& font, const QColor& colour, QWidget* bar)
{
    auto* label = new LinkLabel(caption, bar);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setFont(font);
    setColour(*label, QPalette::WindowText, colour);
    return label;
}

QPushButton* createButton(const char* name, const char* caption, int width, int height, QWidget* bar)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(verdana(9, FontStyle::Bold));
    button->setAutoDefault(false);
    setColour(*button, QPalette::Button, Qt::white);
    button->resize(twipsToPixels(width), twipsToPixels(height));
    return button;
}

} // namespace

frmMdi::frmMdi(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmMdi"));
    setWindowTitle(look::versionCaption());
    createMenus();
    createBars();
    MDIForm_Load();
}

frmMdi::~frmMdi() = default;

void frmMdi::createMenus()
{
    struct Item {
        const char* objectName;
        const char* caption;
        void (frmMdi::*handler)();
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    for (const Item& item : {
             Item { "mnuPrint", "&Print", &frmMdi::cmdPrint_Click },
             Item { "mnuBack", "&Back", &frmMdi::cmdBack_Click },
             Item { "mnuExit", "E&xit", &frmMdi::cmdMdiExit_Click },
         }) {
        QAction* action = file->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.objectName));
        connect(action, &QAction::triggered, this, item.handler);
    }
    new LinkMenus(m_context.services(), *this, *menuBar(), { "mnuSep1", "mnuSep2" });
}

void frmMdi::createBars()
{
    using namespace FrameLayout;
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* bannerBar = createBar("Picture1", kBannerBarHeight, client);
    setColour(*bannerBar, QPalette::Window, toQColor(look::kDarkBlue));
    LinkLabel* banner = createLinkLabel("lblQuellmarkBanner",
        QStringLiteral("Your free daily horoscope and complete birth chart: %1").arg(look::portalHost()),
        verdana(9, FontStyle::BoldUnderlined), toQColor(look::kBannerBeige), bannerBar);
    banner->setAlignment(Qt::AlignCenter);
    banner->setGeometry(toPixels({ 0, 0, kBannerWidth, kBannerHeight }));
    connect(banner, &LinkLabel::clicked, this, &frmMdi::lblQuellmarkBanner_Click);

    // The product bar keeps the system's window colour.
    QWidget* productBar = createBar("Picture3", kProductBarHeight, client);
    auto* productName = new QLabel(QStringLiteral("Orvalith"), productBar);
    productName->setObjectName(QStringLiteral("lblSoftwareName"));
    productName->setFont(verdana(14.25, FontStyle::Bold));
    productName->setAlignment(Qt::AlignCenter);
    setColour(*productName, QPalette::WindowText, QColor(255, 0, 255));
    productName->setGeometry(toPixels({ 0, 0, kProductNameWidth, kProductNameHeight }));

    m_mdiArea = new QMdiArea(client);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setBackground(toQColor(look::kDarkBlue));
    m_mdiArea->setFrameShape(QFrame::NoFrame);

    QWidget* commandBar = createBar("Picture2", kCommandBarHeight, client);
    setColour(*commandBar, QPalette::Window, toQColor(look::kDarkBlue));
    LinkLabel* homeBusiness = createLinkLabel("Label8", QString::fromLatin1(look::kHomeBusinessCaption),
        verdana(8.25, FontStyle::BoldUnderlined), Qt::white, commandBar);
    homeBusiness->setGeometry(toPixels({ 120, 120, 5775, 615 }));
    connect(homeBusiness, &LinkLabel::clicked, this, &frmMdi::Label8_Click);
    connect(createButton("cmdPrint", "&Print", kPrintWidth, kPrintHeight, commandBar), &QPushButton::clicked, this,
        &frmMdi::cmdPrint_Click);
    connect(createButton("cmdBack", "&Back", kBackWidth, kBackHeight, commandBar), &QPushButton::clicked, this,
        &frmMdi::cmdBack_Click);
    connect(createButton("cmdMdiExit", "&Exit", kExitWidth, kExitHeight, commandBar), &QPushButton::clicked, this,
        &frmMdi::cmdMdiExit_Click);

    column->addWidget(bannerBar);
    column->addWidget(productBar);
    column->addWidget(m_mdiArea, 1);
    column->addWidget(commandBar);
    setCentralWidget(client);
}

void frmMdi::MDIForm_Load()
{
    m_display = new frmDisplay;
    m_displayWindow = m_mdiArea->addSubWindow(m_display, Qt::FramelessWindowHint);
    // Without a system menu the borderless child offers no way to close it.
    m_displayWindow->setSystemMenu(nullptr);

    // Placed once, from the screen's width; resizing the frame moves nothing.
    const int screenWidth = pixelsToTwips(screen()->geometry().width());
    const FrameLayout::Placement placement
        = FrameLayout::placeForScreen(screenWidth, pixelsToTwips(m_display->width()));
    const auto placeLeft = [this](const char* name, int left) {
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(name));
        control->move(twipsToPixels(left), control->y());
    };
    placeLeft("lblQuellmarkBanner", placement.bannerLeft);
    placeLeft("lblSoftwareName", placement.productNameLeft);
    const int buttonTop = twipsToPixels(FrameLayout::kButtonTop);
    for (const auto& [name, left] : { std::pair { "cmdMdiExit", placement.exitLeft },
             std::pair { "cmdBack", placement.backLeft }, std::pair { "cmdPrint", placement.printLeft } })
        findChild<QWidget*>(QString::fromLatin1(name))->move(twipsToPixels(left), buttonTop);
    m_displayWindow->move(twipsToPixels(placement.readingWindowLeft), 0);
}

void frmMdi::showWithReadingWindow()
{
    // Where no window manager maximizes windows, the frame still covers the screen.
    setGeometry(screen()->availableGeometry());
    showMaximized();
    m_displayWindow->show();
}

void frmMdi::cmdPrint_Click()
{
    // The report window may delete itself on closing; the guard notices that.
    QPointer<frmSave> report = new frmSave(m_context.services(), m_context.reading(), m_context.birthDetails(), this);
    report->exec();
    delete report;
}

void frmMdi::cmdBack_Click() { m_context.returnToBirthDetails(); }

void frmMdi::cmdMdiExit_Click() { m_context.CloseAllWindows(); }

void frmMdi::lblQuellmarkBanner_Click() { modHelp::OpenPortalPage(m_context.services()); }

void frmMdi::Label8_Click() { modHelp::OpenBrandedPage(m_context.services()); }

void frmMdi::closeEvent(QCloseEvent* event)
{
    m_context.frameClosing();
    event->accept();
}
