#pragma once

#include "BirthDetails.h"
#include "InstanceServices.h"
#include "Reading.h"
#include "UiServices.h"
#include "frmMdi.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class UiServices;
class frmMain;

// What the windows of one run share, and who opens and closes them.
//
// The context holds the platform services, the birth details of the last
// accepted Proceed and their reading (both replaced, never edited), the
// birth-details window (loaded on first use, hidden but never destroyed while
// the program runs) and the frame (opened for each reading, destroyed by Back
// and by shutdown). The windows only say what was asked of them, by signals;
// the context answers: it opens the frame, the report window and the About
// window, goes back to the birth details, and ends every way of leaving the
// program in CloseAllWindows. Closing the frame for Back does not end it.
class AppContext final : public QObject {
    Q_OBJECT
public:
    // Run at the start of the birth-details window's load.
    using StartupCheck = std::function<void(UiServices&)>;

    // With the update reminder on the user's own settings and today's date.
    // The date of a first start, which asks nothing, is written once the
    // first window has been painted, or when the program ends before that.
    explicit AppContext(UiServices& services);
    AppContext(UiServices& services, StartupCheck updateReminder);
    ~AppContext() override;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    UiServices& services() const { return m_services; }

    // The birth-details window, created and loaded on first use.
    frmMain& mainWindow();

    // A reading file named when the program starts: its reading opens as
    // File > Open would open it, without the birth-details window, which
    // shows only when the file is refused.
    void openReadingFileAtStart(const QString& path);

    // A reading file handed over by a later start of the program: its
    // reading replaces any shown one and comes to the front with the later
    // start's activation token; a refused file shows the birth-details window
    // (closing a shown reading as Back does) in front. While a report, About
    // or message window is open, that window comes to the front and the file
    // waits until it has closed; files that come while one is being refused
    // wait for its message. Waiting files are opened together, in the order
    // they came: the last that opens shows its reading, and their refusals
    // make one message.
    void openHandedOverReadingFile(const HandOver& handOver);

    // Closes every window of the program in turn and ends the event loop.
    void CloseAllWindows();

private:
    // What the start-up check left to do once a window is on the screen.
    using LeftForLater = std::function<void()>;
    using DeferringCheck = std::function<LeftForLater(UiServices&)>;
    AppContext(UiServices& services, DeferringCheck updateReminder);
    // Runs what was left for after the first picture, if it has not run yet.
    void finishStartup();
    // Calls finishStartup once `window` has been painted.
    void finishStartupAfterPaintOf(QWidget& window);

    // Stores accepted birth details, computes their reading, hides the
    // birth-details window and opens a fresh frame with that reading.
    void showReading(const BirthDetails& details);
    void openFrame();
    // Opens a reading file as File > Open does; whichever window then shows,
    // the frame or, for a refused file, the birth-details window, is brought
    // to the front with `activationToken`.
    void openReadingFile(const QString& path, const QByteArray& activationToken);
    void showRefusedReadingFile();
    // Opens the waiting handed-over files, batch after batch, until none are
    // left or a modal window stops them; `activationToken` goes to the first.
    void openHandedOverReadingFiles(QByteArray activationToken);
    void openHandedOverBatch(const QList<HandOver>& batch, const QByteArray& activationToken);
    void openHandedOverReadingFilesOnceModalCloses();
    // Back: destroys the frame with its reading window and shows the
    // birth-details window again as it was left. The program keeps running.
    void returnToBirthDetails();
    // The report window over the frame, modal, for the current reading.
    void openReportWindow();
    // The About window, modal, over the window whose menu asked for it.
    void showAboutWindow(QWidget& over);
    void retireFrame();

    UiServices& m_services;
    DeferringCheck m_updateReminder;
    LeftForLater m_leftForLater;
    BirthDetails m_birthDetails;
    Reading m_reading;
    std::unique_ptr<frmMain> m_mainWindow;
    QPointer<frmMdi> m_frame;
    // Frames closed but not yet deleted; deleted at the latest with the context.
    QList<QPointer<frmMdi>> m_retiredFrames;
    bool m_shuttingDown = false;
    // While a reading file opens: the token with which the window that then
    // shows comes to the front.
    std::optional<QByteArray> m_activationToken;
    // Handed-over files not opened yet, in the order they came.
    QList<HandOver> m_handOvers;
    // A batch of handed-over files is opening, or its message is up.
    bool m_openingHandOvers = false;
    // The handed-over files wait for a modal window to close.
    bool m_waitingForModal = false;
};
