#include "AppContext.h"

#include "ApplicationSetup.h"

#include "DesktopActivation.h"
#include "ReadingFile.h"
#include "UpdateReminder.h"
#include "VisibleText.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// How often a handed-over file looks again whether the modal window it waits
// for has closed.
constexpr int kModalRetryMs = 200;

// Of several files refused together, the names listed in their one message.
constexpr qsizetype kRefusedNamesListed = 10;

// One message for several refused files: Open's refusal and the files' names.
QString refusalOfSeveral(const QStringList& paths)
{
    QString text = QString::fromLatin1(kCheckTheFileMessage)
        + QStringLiteral("\n\nThese %1 files were not opened:").arg(paths.size());
    for (const QString& path : paths.first(std::min(paths.size(), kRefusedNamesListed)))
        text += QLatin1Char('\n') + withVisibleControlCharacters(QFileInfo(path).fileName());
    if (paths.size() > kRefusedNamesListed)
        text += QStringLiteral("\nand %1 more").arg(paths.size() - kRefusedNamesListed);
    return text;
}

} // namespace

AppContext::AppContext(UiServices& services)
    : AppContext(services, DeferringCheck(CheckForUpdateReminderKeepingFirstStart))
{
}

AppContext::AppContext(UiServices& services, StartupCheck updateReminder)
    : AppContext(services, DeferringCheck([check = std::move(updateReminder)](UiServices& ui) {
        if (check)
            check(ui);
        return LeftForLater();
    }))
{
}

AppContext::AppContext(UiServices& services, DeferringCheck updateReminder)
    : m_services(services)
    , m_updateReminder(std::move(updateReminder))
{
    // The birth-details window is hidden, not closed, while a reading is
    // shown, so closing the frame for Back leaves no visible window for a
    // moment; that must not end the program. It ends only in CloseAllWindows.
    QApplication::setQuitOnLastWindowClosed(false);
}

AppContext::~AppContext()
{
    finishStartup();
    delete m_frame;
    for (const QPointer<frmMdi>& frame : std::as_const(m_retiredFrames))
        delete frame;
}

frmMain& AppContext::mainWindow()
{
    if (m_mainWindow)
        return *m_mainWindow;
    // The reminder runs inside the window's load, before its lists are filled.
    m_mainWindow = std::make_unique<frmMain>(m_services, [this] {
        if (m_updateReminder)
            m_leftForLater = m_updateReminder(m_services);
    });
    frmMain* window = m_mainWindow.get();
    finishStartupAfterPaintOf(*window);
    connect(window, &frmMain::birthDetailsAccepted, this, &AppContext::showReading);
    connect(window, &frmMain::exitRequested, this, &AppContext::CloseAllWindows);
    connect(window, &frmMain::aboutRequested, this, [this, window] { showAboutWindow(*window); });
    connect(window, &frmMain::refusingReadingFile, this, &AppContext::showRefusedReadingFile);
    return *window;
}

void AppContext::showReading(const BirthDetails& details)
{
    m_birthDetails = details;
    // Every date the checks accept has a sun sign, so there is a reading.
    if (std::optional<Reading> reading = ComputeReading(m_birthDetails))
        m_reading = std::move(*reading);
    m_mainWindow->hide();
    openFrame();
}

void AppContext::openFrame()
{
    retireFrame();
    auto* frame = new frmMdi(m_services, m_reading);
    m_frame = frame;
    connect(frame, &frmMdi::printRequested, this, &AppContext::openReportWindow);
    connect(frame, &frmMdi::backRequested, this, &AppContext::returnToBirthDetails);
    connect(frame, &frmMdi::exitRequested, this, &AppContext::CloseAllWindows);
    connect(frame, &frmMdi::aboutRequested, this, [this, frame] { showAboutWindow(*frame); });
    // A start with a reading file shows the frame first.
    finishStartupAfterPaintOf(*frame);
    frame->showWithReadingWindow();
    if (m_activationToken)
        desktopActivation::bringToFront(*frame, *std::exchange(m_activationToken, std::nullopt));
}

void AppContext::returnToBirthDetails()
{
    retireFrame();
    mainWindow().show();
}

void AppContext::openReadingFileAtStart(const QString& path) { openReadingFile(path, {}); }

void AppContext::openHandedOverReadingFile(const HandOver& handOver)
{
    if (m_shuttingDown)
        return;
    m_handOvers.append(handOver);
    // A report, About or message window is in its own event loop; it comes
    // to the front, so that the user sees why the file waits, and the file
    // waits until that window has been closed, as Back would wait for it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        desktopActivation::bringToFront(*modal, handOver.activationToken);
        if (!m_openingHandOvers)
            openHandedOverReadingFilesOnceModalCloses();
        return;
    }
    // While a batch opens or its refusal is being said, files that come are
    // taken with the next batch: a burst of refused files makes one message,
    // not one after another.
    if (m_openingHandOvers)
        return;
    openHandedOverReadingFiles(handOver.activationToken);
}

void AppContext::openHandedOverReadingFiles(QByteArray activationToken)
{
    m_openingHandOvers = true;
    while (!m_shuttingDown && !m_handOvers.isEmpty() && !QApplication::activeModalWidget())
        openHandedOverBatch(std::exchange(m_handOvers, {}), std::exchange(activationToken, {}));
    m_openingHandOvers = false;
    // Files left behind a modal window wait for it.
    if (!m_shuttingDown && !m_handOvers.isEmpty())
        openHandedOverReadingFilesOnceModalCloses();
}

void AppContext::openHandedOverBatch(const QList<HandOver>& batch, const QByteArray& activationToken)
{
    frmMain& window = mainWindow();
    QStringList refusedPaths;
    std::optional<frmMain::ReadingFileRefusal> refusal;
    bool opened = false;
    for (const HandOver& handOver : batch) {
        if (m_shuttingDown)
            return;
        if (std::optional<frmMain::ReadingFileRefusal> refused = window.openReadingFileQuietly(handOver.path)) {
            refusedPaths.append(handOver.path);
            refusal = std::move(refused);
        } else {
            opened = true;
        }
    }
    if (m_shuttingDown)
        return;
    // One file keeps its own message; several share Open's, with their names.
    if (refusedPaths.size() > 1)
        refusal = frmMain::ReadingFileRefusal { refusalOfSeveral(refusedPaths), MessageIcon::Error };

    if (opened && m_frame) {
        // The last file that opened shows its reading, and the refusals are
        // said over it; the entries behind it are that reading's again.
        desktopActivation::bringToFront(*m_frame, activationToken);
        if (refusal) {
            window.showBirthDetails(m_birthDetails);
            m_services.showMessage(m_frame, refusal->text, refusal->icon);
        }
        return;
    }
    if (refusal) {
        // As Open refuses a file: the birth-details window in front, with the message.
        m_activationToken = activationToken;
        window.showReadingFileRefusal(*refusal);
        m_activationToken.reset();
    }
    if (!m_shuttingDown && !m_frame && !window.isVisible())
        window.show();
}

void AppContext::openHandedOverReadingFilesOnceModalCloses()
{
    if (std::exchange(m_waitingForModal, true))
        return;
    QTimer::singleShot(kModalRetryMs, this, [this] {
        m_waitingForModal = false;
        if (m_shuttingDown || m_openingHandOvers || m_handOvers.isEmpty())
            return;
        if (QApplication::activeModalWidget())
            return openHandedOverReadingFilesOnceModalCloses();
        // The tokens went to the modal window; the reading asks as the program.
        openHandedOverReadingFiles({});
    });
}

void AppContext::openReadingFile(const QString& path, const QByteArray& activationToken)
{
    m_activationToken = activationToken;
    frmMain& window = mainWindow();
    window.openReadingFile(path);
    m_activationToken.reset();
    // Every file is either opened or refused; should neither window show,
    // the birth-details window does, so that the program is never invisible.
    if (!m_shuttingDown && !m_frame && !window.isVisible())
        window.show();
}

void AppContext::showRefusedReadingFile()
{
    if (m_frame)
        retireFrame();
    desktopActivation::bringToFront(mainWindow(), m_activationToken.value_or(QByteArray()));
    m_activationToken.reset();
}

void AppContext::openReportWindow()
{
    // The report window may delete itself on closing; the guard notices that.
    QPointer<frmSave> report = new frmSave(m_services, m_reading, m_birthDetails, m_frame);
    report->exec();
    delete report;
}

void AppContext::showAboutWindow(QWidget& over)
{
    // The window may delete itself on closing; the guard notices that.
    QPointer<frmAbout> about = new frmAbout(m_services, &over);
    about->exec();
    delete about;
}

void AppContext::CloseAllWindows()
{
    // Closing the windows below makes them ask for this again.
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    finishStartup();
    retireFrame();
    if (m_mainWindow)
        m_mainWindow->close();
    // Whatever else is still open: closing is best effort, one window's
    // refusal does not stop the others.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible())
            window->close();
    }
    QCoreApplication::quit();
}

void AppContext::retireFrame()
{
    if (!m_frame)
        return;
    frmMdi* frame = m_frame;
    m_frame = nullptr;
    // Closed from here, for Back or the shutdown, the frame's close is no
    // request to end the program.
    frame->disconnect(this);
    frame->close();
    // The frame may be closing from one of its own buttons, whose handler is
    // still running; it is deleted once control is back in the event loop.
    frame->deleteLater();
    m_retiredFrames.removeIf([](const QPointer<frmMdi>& retired) { return retired.isNull(); });
    m_retiredFrames.append(frame);
}

void AppContext::finishStartup()
{
    if (LeftForLater work = std::exchange(m_leftForLater, {}))
        work();
}

void AppContext::finishStartupAfterPaintOf(QWidget& window)
{
    giveIconAfterFirstPaintOf(window);
    if (m_leftForLater)
        runAfterFirstPaintOf(window, this, [this] { finishStartup(); });
}
