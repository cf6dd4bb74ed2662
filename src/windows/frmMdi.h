#pragma once

#include "Reading.h"

#include <QMainWindow>

class LinkLabel;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class UiServices;
class frmDisplay;

// The application frame: a multiple-document frame, opened maximized, that
// holds the reading window as a borderless child between two bars at the top
// (partner banner, product name) and one at the bottom (home-business banner
// and the Print, Back and Exit buttons), whose contents follow the frame's
// width. A fresh frame, with a fresh reading
// window showing one reading, is made for every reading. Print, Back and Exit
// are up to whoever opens windows: the frame only says what was asked.
// The reading window's Copy Picture and Save Picture As are done here, where
// the reading and the dialogs are.
class frmMdi final : public QMainWindow {
    Q_OBJECT
public:
    // Loads the frame with its reading window, which shows `reading`.
    frmMdi(UiServices& services, const Reading& reading, QWidget* parent = nullptr);
    ~frmMdi() override;

    // Shows the frame maximized with the reading window inside it.
    void showWithReadingWindow();

signals:
    // Print or File > Print.
    void printRequested();
    // Back or File > Back.
    void backRequested();
    // Exit, File > Exit or the close box.
    void exitRequested();
    // Help > About Software.
    void aboutRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createBars();
    void MDIForm_Load();
    void setKeyboardOrder();
    // Places the bars' contents for the frame's present width; run whenever
    // that width changes.
    void placeBarContents();
    // Centres the reading window in the workspace, or puts it at the left
    // edge of a workspace narrower than itself.
    void placeReadingWindow();
    // Un-maximized, the frame is given back the whole available area as its
    // client area, and the window manager's frame round it would reach past
    // the screen's edges: it is brought back inside.
    void keepFrameOnScreen();

    // Scrolls the workspace so that a control of the reading window that takes
    // the keyboard's focus is in sight.
    void keepFocusInView(QWidget* before, QWidget* now);

    void cmdPrint_Click();
    void cmdBack_Click();
    void cmdMdiExit_Click();
    void lblQuellmarkBanner_Click();
    void Label8_Click();
    void copyPicture();
    void savePicture();

    UiServices& m_services;
    const Reading m_reading;
    QWidget* m_Picture1 = nullptr;
    QWidget* m_Picture2 = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    frmDisplay* m_display = nullptr;
    QMdiSubWindow* m_displayWindow = nullptr;
    LinkLabel* m_lblQuellmarkBanner = nullptr;
    LinkLabel* m_Label8 = nullptr;
    QLabel* m_lblSoftwareName = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdBack = nullptr;
    QPushButton* m_cmdMdiExit = nullptr;
};
