#pragma once

#include "BirthDetails.h"
#include "Reading.h"
#include "frmMdi.h"

#include <QPointer>

#include <functional>
#include <memory>

class UiServices;
class frmMain;

// What the windows of one run share, and who opens and closes them.
//
// The context holds the platform services, the birth details of the last
// accepted Proceed and their reading (both replaced, never edited), the
// birth-details window (loaded on first use, hidden but never destroyed while
// the program runs) and the frame (opened for each reading, destroyed by Back
// and by shutdown). Every way of ending the program goes through
// CloseAllWindows; closing the frame for Back does not end it.
class AppContext final {
public:
    // Run at the start of the birth-details window's load.
    using StartupCheck = std::function<void(UiServices&)>;

    // The update reminder on the user's own settings and today's date.
    static StartupCheck userUpdateReminder();

    explicit AppContext(UiServices& services, StartupCheck updateReminder = userUpdateReminder());
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    UiServices& services() const { return m_services; }
    const BirthDetails& birthDetails() const { return m_birthDetails; }
    const Reading& reading() const { return m_reading; }

    // The birth-details window, created and loaded on first use.
    frmMain& mainWindow();
    // The frame while a reading is shown; null otherwise.
    frmMdi* frame() const { return m_frame; }

    // Runs the start-up check given at construction.
    void runUpdateReminder();

    // Stores accepted birth details, puts the description texts in place and
    // computes their reading. No window changes.
    void acceptBirthDetails(const BirthDetails& details);

    // Opens a fresh frame with a fresh reading window, fills that window with
    // the current reading, then shows both.
    void openFrame();

    // Back: destroys the frame with its reading window and shows the
    // birth-details window again as it was left. The program keeps running.
    void returnToBirthDetails();

    // Closes every window of the program in turn and ends the event loop.
    void CloseAllWindows();
    bool isShuttingDown() const { return m_shuttingDown; }

    // The frame reports each close here: a close that is neither Back nor
    // part of the shutdown (the frame's close box) ends the program.
    void frameClosing();

private:
    void retireFrame();

    UiServices& m_services;
    StartupCheck m_updateReminder;
    BirthDetails m_birthDetails;
    Reading m_reading;
    std::unique_ptr<frmMain> m_mainWindow;
    QPointer<frmMdi> m_frame;
    // Frames closed but not yet deleted; deleted at the latest with the context.
    QList<QPointer<frmMdi>> m_retiredFrames;
    bool m_returningToBirthDetails = false;
    bool m_shuttingDown = false;
};
