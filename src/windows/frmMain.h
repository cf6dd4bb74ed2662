#pragma once

#include "BirthDetails.h"
#include "UiServices.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class LinkLabel;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
struct ReadingFileLines;

// The birth-details window: the first window of a run and the one Back
// returns to. It takes a name through the keystroke filter and a date from
// three lists, starts a reading (Proceed), opens a saved reading, and carries
// the links and the Help menu. What follows Proceed, Exit and About is up to
// whoever opens windows: the window only says what was asked.
class frmMain final : public QMainWindow {
    Q_OBJECT
public:
    // `beforeLoad` runs first thing in the window's load, before the date
    // lists are filled.
    explicit frmMain(UiServices& services, const std::function<void()>& beforeLoad = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    // What Open does once a file is chosen: reads the reading file at `path`
    // into the name box and the lists and runs Proceed; a name not ending in
    // "kab", a file that cannot be read, or a name longer than the name box
    // holds, gives "Please Check The File." and changes nothing. The file named on the command line opens this way.
    void openReadingFile(const QString& path);

    // Why a reading file was refused: the message that says so.
    struct ReadingFileRefusal {
        QString text;
        MessageIcon icon = MessageIcon::Error;
        // The name box takes the focus once the message has been answered.
        bool nameWanted = false;
    };
    // openReadingFile without its message: a refused file's message is
    // returned for the caller to show (Proceed's refusals leave the entries
    // filled from the file, as Open does).
    std::optional<ReadingFileRefusal> openReadingFileQuietly(const QString& path);
    // Shows a refusal as openReadingFile does: refusingReadingFile, then the
    // message over this window.
    void showReadingFileRefusal(const ReadingFileRefusal& refusal);
    // Puts `details` into the entries, as a reading file of them would.
    void showBirthDetails(const BirthDetails& details);

signals:
    // Proceed found the entries acceptable; the window itself stays as it is.
    void birthDetailsAccepted(const BirthDetails& details);
    // Exit, File > Exit or the close box.
    void exitRequested();
    // Help > About Software.
    void aboutRequested();
    // A reading file being opened is refused: its message comes next, and
    // this window should be in sight for it.
    void refusingReadingFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void Form_Load(const std::function<void()>& beforeLoad);

    // Puts a reading file's texts into the name box (unfiltered) and selects
    // the list entries with those texts; a list without such an entry keeps
    // its selection.
    void fillBirthDetails(const ReadingFileLines& lines);

    // True when the key press was dealt with here (refused, or entered as a
    // capital letter) and must not reach the name box.
    bool txtName_KeyPress(const QKeyEvent& event);
    void cmdProceed_Click();
    // Proceed without its message: the entries' refusal, if any; accepted
    // entries go out with birthDetailsAccepted.
    std::optional<BirthDetailsRefusal> proceed();
    // Asks for a reading file, fills the entries from it and runs Proceed. A
    // cancelled dialog ends silently; a name not ending in "kab", or a file
    // that cannot be read, gives "Please Check The File." and changes nothing.
    void cmdOpen_Click();
    void cmdExit_Click();
    void Label5_Click();
    void Label61_Click();
    void Label8_Click();

    UiServices& m_services;
    QLineEdit* m_txtName = nullptr;
    QComboBox* m_cboDate = nullptr;
    QComboBox* m_cboMonth = nullptr;
    QComboBox* m_cboYear = nullptr;
    QPushButton* m_cmdProceed = nullptr;
    QPushButton* m_cmdOpen = nullptr;
    QPushButton* m_cmdExit = nullptr;
    LinkLabel* m_Label5_0 = nullptr;
    LinkLabel* m_Label61 = nullptr;
    LinkLabel* m_Label8 = nullptr;
    bool m_centred = false;
};
