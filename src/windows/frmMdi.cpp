#include "frmMdi.h"

#include "ControlTable.h"
#include "FrameLayout.h"
#include "KeyboardOrder.h"
#include "LinkMenus.h"
#include "Look.h"
#include "MenuItems.h"
#include "ReadingPictureFiles.h"
#include "SafeFileWriter.h"
#include "Twips.h"
#include "UiServices.h"
#include "VisibleText.h"
#include "WebAddresses.h"
#include "WidgetColours.h"
#include "frmDisplay.h"
#include "modHelp.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// How long after the frame is restored from maximized it checks its place.
constexpr int kRestoredFrameCheckMs = 300;

QWidget* createBar(const char* name, int height, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setFixedHeight(twipsToPixels(height));
    return bar;
}

QString portalBannerCaption()
{
    return QStringLiteral("Your free daily horoscope and complete birth chart: %1").arg(look::portalHost());
}

bool takesTab(const QWidget& widget, const QWidget& window)
{
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy() && widget.isEnabled()
        && widget.window() == &window && widget.isVisibleTo(&window);
}

// The reading window's holder in the workspace. A multiple-document child
// keeps Tab among its own controls, for moving between documents is Ctrl+Tab;
// as the frame's only child that would shut the keyboard in, away from Print,
// Back, Exit and the links. Here Tab goes on along the frame's keyboard order.
class ReadingWindowHolder final : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    bool focusNextPrevChild(bool next) override
    {
        QWidget* start = QApplication::focusWidget();
        if (!start || start->window() != window())
            start = this;
        const auto step
            = [next](QWidget* widget) { return next ? widget->nextInFocusChain() : widget->previousInFocusChain(); };
        for (QWidget* candidate = step(start); candidate && candidate != start; candidate = step(candidate)) {
            if (candidate != this && takesTab(*candidate, *window())) {
                candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        return false;
    }
};

} // namespace

frmMdi::frmMdi(UiServices& services, const Reading& reading, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_reading(reading)
{
    setObjectName(QStringLiteral("frmMdi"));
    setWindowTitle(look::versionCaption());
    createMenus();
    createBars();
    MDIForm_Load();
    setKeyboardOrder();
    connect(qApp, &QApplication::focusChanged, this, &frmMdi::keepFocusInView);
    // Filled once, before it is ever shown.
    m_display->applyReading(reading);
}

frmMdi::~frmMdi()
{
    // The controls are destroyed after this, and their focus moves with them.
    disconnect(qApp, &QApplication::focusChanged, this, &frmMdi::keepFocusInView);
}

void frmMdi::createMenus()
{
    addFileMenu<frmMdi>(*menuBar(), *this,
        {
            { "mnuPrint", "&Print", &frmMdi::cmdPrint_Click },
            { "mnuBack", "&Back", &frmMdi::cmdBack_Click },
            { "mnuExit", "E&xit", &frmMdi::cmdMdiExit_Click },
        });
    auto* links = new LinkMenus(m_services, *menuBar(), { "mnuSep1", "mnuSep2" });
    connect(links, &LinkMenus::aboutRequested, this, &frmMdi::aboutRequested);
}

void frmMdi::createBars()
{
    using namespace FrameLayout;
    using namespace controls;
    using look::FontStyle;
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The left edges of the banner, the product name and the buttons follow
    // the frame's width; placeBarContents places them.
    QWidget* bannerBar = createBar("Picture1", kBannerBarHeight, client);
    fillBackground(*bannerBar, look::toQColor(look::kDarkBlue));
    static constexpr auto kBannerBar = std::to_array<ControlRow>({
        { .name = "lblQuellmarkBanner",
            .kind = Kind::Link,
            .box = { 0, 0, kBannerWidth, kBannerHeight },
            .caption = &portalBannerCaption,
            .font = Font { 9, FontStyle::BoldUnderlined },
            .text = look::kBannerBeige,
            .pointer = Pointer::Hand,
            .alignment = Qt::AlignCenter,
            .wrap = Wrap::Yes,
            .address = WebAddresses::kPortalPage,
            .store = storeWidget<&frmMdi::m_lblQuellmarkBanner>,
            .click = connectClick<&frmMdi::lblQuellmarkBanner_Click> },
    });
    buildControls(*this, *bannerBar, kBannerBar);

    // The product bar keeps the system's window colour.
    QWidget* productBar = createBar("Picture3", kProductBarHeight, client);
    productBar->setAutoFillBackground(true);
    static constexpr auto kProductBar = std::to_array<ControlRow>({
        { .name = "lblSoftwareName",
            .kind = Kind::Label,
            .box = { 0, 0, kProductNameWidth, kProductNameHeight },
            .caption = "Orvalith",
            .font = Font { 14.25, FontStyle::Bold },
            .text = Rgb { 255, 0, 255 },
            .alignment = Qt::AlignCenter,
            .store = storeWidget<&frmMdi::m_lblSoftwareName> },
    });
    buildControls(*this, *productBar, kProductBar);

    m_mdiArea = new QMdiArea(client);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setBackground(look::toQColor(look::kDarkBlue));
    m_mdiArea->setFrameShape(QFrame::NoFrame);
    // On a screen too short or too narrow for the reading window the
    // workspace scrolls, so the bars stay on screen and all of it is reachable.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QWidget* commandBar = createBar("Picture2", kCommandBarHeight, client);
    fillBackground(*commandBar, look::toQColor(look::kDarkBlue));
    constexpr Font kButtonFont { 9, FontStyle::Bold };
    static constexpr auto kCommandBar = std::to_array<ControlRow>({
        { .name = "Label8",
            .kind = Kind::Link,
            .box = { kHomeBusinessLeft, kHomeBusinessTop, kHomeBusinessWidth, kHomeBusinessHeight },
            .caption = look::kHomeBusinessCaption,
            .font = Font { 8.25, FontStyle::BoldUnderlined },
            .text = look::kWhite,
            .pointer = Pointer::Hand,
            .wrap = Wrap::Yes,
            .address = WebAddresses::kBrandedPage,
            .store = storeWidget<&frmMdi::m_Label8>,
            .click = connectClick<&frmMdi::Label8_Click> },
        { .name = "cmdPrint",
            .kind = Kind::Button,
            .box = { 0, kButtonTop, kPrintWidth, kPrintHeight },
            .caption = "&Print",
            .font = kButtonFont,
            .face = look::kWhite,
            .store = storeWidget<&frmMdi::m_cmdPrint>,
            .click = connectClick<&frmMdi::cmdPrint_Click> },
        { .name = "cmdBack",
            .kind = Kind::Button,
            .box = { 0, kButtonTop, kBackWidth, kBackHeight },
            .caption = "&Back",
            .font = kButtonFont,
            .face = look::kWhite,
            .store = storeWidget<&frmMdi::m_cmdBack>,
            .click = connectClick<&frmMdi::cmdBack_Click> },
        { .name = "cmdMdiExit",
            .kind = Kind::Button,
            .box = { 0, kButtonTop, kExitWidth, kExitHeight },
            .caption = "&Exit",
            .font = kButtonFont,
            .face = look::kWhite,
            .store = storeWidget<&frmMdi::m_cmdMdiExit>,
            .click = connectClick<&frmMdi::cmdMdiExit_Click> },
    });
    buildControls(*this, *commandBar, kCommandBar);

    column->addWidget(bannerBar);
    column->addWidget(productBar);
    column->addWidget(m_mdiArea, 1);
    column->addWidget(commandBar);
    setCentralWidget(client);
    m_Picture1 = bannerBar;
    m_Picture2 = commandBar;
    // The bars span the client area: its width is theirs.
    client->installEventFilter(this);
    m_mdiArea->viewport()->installEventFilter(this);
    setMinimumWidth(twipsToPixels(kNarrowestFrameWidth));
}

void frmMdi::MDIForm_Load()
{
    m_display = new frmDisplay;
    connect(m_display, &frmDisplay::copyPictureRequested, this, &frmMdi::copyPicture);
    connect(m_display, &frmDisplay::savePictureRequested, this, &frmMdi::savePicture);
    auto* holder = new ReadingWindowHolder;
    holder->setWidget(m_display);
    // The holder is no stop of its own: Tab goes to the reading window's controls.
    holder->setFocusPolicy(Qt::NoFocus);
    m_displayWindow = m_mdiArea->addSubWindow(holder, Qt::FramelessWindowHint);
    // Without a system menu the borderless child offers no way to close it.
    m_displayWindow->setSystemMenu(nullptr);
    placeBarContents();
    placeReadingWindow();
}

bool frmMdi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == centralWidget())
            placeBarContents();
        else if (m_mdiArea && watched == m_mdiArea->viewport())
            placeReadingWindow();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMdi::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The window manager sets the restored size after it says the state
    // changed; the frame looks once that is done.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(kRestoredFrameCheckMs, this, &frmMdi::keepFrameOnScreen);
}

void frmMdi::keepFrameOnScreen()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized) || !screen())
        return;
    const QRect available = screen()->availableGeometry();
    const QRect outline = frameGeometry();
    if (available.contains(outline))
        return;
    const QMargins frame(geometry().left() - outline.left(), geometry().top() - outline.top(),
        outline.right() - geometry().right(), outline.bottom() - geometry().bottom());
    // The client area that keeps the frame inside: as big as it was where
    // that fits, moved in from any edge it crossed.
    const QRect room = available.marginsRemoved(frame);
    const QSize size = geometry().size().boundedTo(room.size());
    const int left = std::clamp(geometry().left(), room.left(), room.right() + 1 - size.width());
    const int top = std::clamp(geometry().top(), room.top(), room.bottom() + 1 - size.height());
    setGeometry(QRect(QPoint(left, top), size));
}

void frmMdi::placeBarContents()
{
    using namespace FrameLayout;
    const int width = centralWidget()->width();
    const Placement placement = placeForWidth(pixelsToTwips(width));
    for (const auto& [control, left] : {
             std::pair<QWidget*, int> { m_lblSoftwareName, placement.productNameLeft },
             std::pair<QWidget*, int> { m_cmdMdiExit, placement.exitLeft },
             std::pair<QWidget*, int> { m_cmdBack, placement.backLeft },
             std::pair<QWidget*, int> { m_cmdPrint, placement.printLeft },
         })
        control->move(twipsToPixels(left), control->y());

    // A narrowed link wraps onto more lines; its bar grows to hold them,
    // keeping the margins it has at full width.
    const auto fitLink = [](QWidget& link, QWidget& bar, int left, int linkWidth, int linkHeight, int barHeight) {
        const int widthPixels = twipsToPixels(linkWidth);
        const int heightPixels = std::max(twipsToPixels(linkHeight), link.heightForWidth(widthPixels));
        link.setGeometry(twipsToPixels(left), link.y(), widthPixels, heightPixels);
        bar.setFixedHeight(std::max(twipsToPixels(barHeight), heightPixels + twipsToPixels(barHeight - linkHeight)));
    };
    fitLink(*m_lblQuellmarkBanner, *m_Picture1, placement.bannerLeft, placement.bannerWidth, kBannerHeight,
        kBannerBarHeight);
    fitLink(
        *m_Label8, *m_Picture2, kHomeBusinessLeft, placement.homeBusinessWidth, kHomeBusinessHeight, kCommandBarHeight);
}

void frmMdi::placeReadingWindow()
{
    const QWidget* viewport = m_mdiArea->viewport();
    // The workspace's scrolling moves its children; the place is kept in the
    // scrolled contents' own coordinates.
    const int left = twipsToPixels(
        FrameLayout::readingWindowLeft(pixelsToTwips(viewport->width()), pixelsToTwips(m_displayWindow->width())));
    m_displayWindow->move(left - m_mdiArea->horizontalScrollBar()->value(), m_displayWindow->y());
}

void frmMdi::setKeyboardOrder()
{
    // The bar's buttons from left to right, then the two links; after them
    // come the reading window's controls, and Print again.
    ::setKeyboardOrder(
        std::to_array<QWidget*>({ m_cmdPrint, m_cmdBack, m_cmdMdiExit, m_lblQuellmarkBanner, m_Label8 }));
}

void frmMdi::keepFocusInView(QWidget* before, QWidget* now)
{
    // The reading window as a whole is where it was placed; only its controls
    // are brought into sight, and only when the keyboard or the mouse moves
    // within the frame. Focus that comes with the frame's activation (the
    // frame opening, or coming back from another window) leaves the reading
    // where it is, its top showing.
    if (!now || !m_display || !m_display->isAncestorOf(now) || !before || before->window() != this)
        return;
    // The least scrolling that shows the control. A control bigger than the
    // workspace is scrolled to its top left only when that is out of sight.
    const auto shift = [](int start, int end, int shownStart, int shownEnd) {
        if (start < shownStart)
            return start - shownStart;
        if (end <= shownEnd)
            return 0;
        if (end - start <= shownEnd - shownStart)
            return end - shownEnd;
        return start > shownEnd ? start - shownStart : 0;
    };
    const QWidget* viewport = m_mdiArea->viewport();
    const QRect control(now->mapTo(viewport, QPoint(0, 0)), now->size());
    QScrollBar* across = m_mdiArea->horizontalScrollBar();
    QScrollBar* down = m_mdiArea->verticalScrollBar();
    across->setValue(across->value() + shift(control.left(), control.right(), 0, viewport->width() - 1));
    down->setValue(down->value() + shift(control.top(), control.bottom(), 0, viewport->height() - 1));
}

void frmMdi::showWithReadingWindow()
{
    // Where no window manager maximizes windows, the frame still covers the screen.
    setGeometry(screen()->availableGeometry());
    showMaximized();
    m_displayWindow->show();
}

void frmMdi::cmdPrint_Click() { emit printRequested(); }

void frmMdi::cmdBack_Click() { emit backRequested(); }

void frmMdi::cmdMdiExit_Click() { emit exitRequested(); }

void frmMdi::lblQuellmarkBanner_Click() { modHelp::OpenPortalPage(m_services); }

void frmMdi::Label8_Click() { modHelp::OpenBrandedPage(m_services); }

void frmMdi::copyPicture() { QGuiApplication::clipboard()->setMimeData(readingPictureMimeData(m_reading)); }

void frmMdi::savePicture()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = QString::fromLatin1(kApplicationTitle);
    request.filter = pictureFileFilter();
    request.defaultSuffix = QStringLiteral("png");
    request.proposedName = proposedPicturePath(QString::fromStdString(m_reading.personName),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    const QString path = m_services.chooseFile(this, request);
    if (path.isEmpty())
        return;
    const QByteArray picture = readingPictureFile(m_reading, pictureFormatFor(path));
    const FileWriteResult result = picture.isEmpty()
        ? FileWriteResult { false, QStringLiteral("The picture could not be made.") }
        : writeFileWhole(path, picture);
    if (!result.written) {
        m_services.showMessage(this,
            QStringLiteral("The picture could not be saved to %1.\n%2")
                .arg(withVisibleControlCharacters(QDir::toNativeSeparators(path)), result.reason),
            MessageIcon::Error);
    }
}

void frmMdi::closeEvent(QCloseEvent* event)
{
    // The close box asks to end the program, like Exit.
    emit exitRequested();
    event->accept();
}
