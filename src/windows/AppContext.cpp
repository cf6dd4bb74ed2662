#include "AppContext.h"

#include "UpdateReminder.h"
#include "frmDisplay.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "modkabbalahAstrology.h"

#include <QApplication>

AppContext::StartupCheck AppContext::userUpdateReminder()
{
    return [](UiServices& services) { CheckForUpdateReminder(services); };
}

AppContext::AppContext(UiServices& services, StartupCheck updateReminder)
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
    delete m_frame;
    for (const QPointer<frmMdi>& frame : std::as_const(m_retiredFrames))
        delete frame;
}

frmMain& AppContext::mainWindow()
{
    if (!m_mainWindow)
        m_mainWindow = std::make_unique<frmMain>(*this);
    return *m_mainWindow;
}

void AppContext::runUpdateReminder()
{
    if (m_updateReminder)
        m_updateReminder(m_services);
}

void AppContext::acceptBirthDetails(const BirthDetails& details)
{
    m_birthDetails = details;
    modkabbalahAstrology::LoadDescriptionTexts();
    // Every date the checks accept has a sun sign, so there is a reading.
    if (std::optional<Reading> reading = ComputeReading(m_birthDetails))
        m_reading = std::move(*reading);
}

void AppContext::openFrame()
{
    retireFrame();
    m_frame = new frmMdi(*this);
    m_frame->display().applyReading(m_reading);
    m_frame->showWithReadingWindow();
}

void AppContext::returnToBirthDetails()
{
    m_returningToBirthDetails = true;
    retireFrame();
    m_returningToBirthDetails = false;
    mainWindow().show();
}

void AppContext::CloseAllWindows()
{
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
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

void AppContext::frameClosing()
{
    if (!m_returningToBirthDetails && !m_shuttingDown)
        CloseAllWindows();
}

void AppContext::retireFrame()
{
    if (!m_frame)
        return;
    frmMdi* frame = m_frame;
    m_frame = nullptr;
    frame->close();
    // The frame may be closing from one of its own buttons, whose handler is
    // still running; it is deleted once control is back in the event loop.
    frame->deleteLater();
    m_retiredFrames.removeIf([](const QPointer<frmMdi>& retired) { return retired.isNull(); });
    m_retiredFrames.append(frame);
}
