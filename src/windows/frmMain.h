#pragma once

#include "ReadingFileDialogs.h"

#include <QMainWindow>

class AppContext;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// The birth-details window: the first window of a run and the one Back
// returns to. It takes a name through the keystroke filter and a date from
// three lists, starts a reading (Proceed), opens a saved reading, and carries
// the links and the Help menu. It is hidden, never closed, while a reading is
// shown; closing it ends the program.
class frmMain final : public QMainWindow, public BirthDetailsInputs {
    Q_OBJECT
public:
    explicit frmMain(AppContext& context, QWidget* parent = nullptr);
    ~frmMain() override;

    // Puts a reading file's texts into the name box (unfiltered) and selects
    // the list entries with those texts; a list without such an entry keeps
    // its selection.
    void fillBirthDetails(const ReadingFileLines& lines) override;
    void proceed() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectControls();
    void Form_Load();

    // True when the key press was dealt with here (refused, or entered as a
    // capital letter) and must not reach the name box.
    bool txtName_KeyPress(const QKeyEvent& event);
    void cmdProceed_Click();
    void cmdOpen_Click();
    void cmdExit_Click();
    void Label5_Click(int index);
    void Label61_Click();
    void Label8_Click();

    AppContext& m_context;
    QLineEdit* m_txtName = nullptr;
    QComboBox* m_cboDate = nullptr;
    QComboBox* m_cboMonth = nullptr;
    QComboBox* m_cboYear = nullptr;
    QPushButton* m_cmdProceed = nullptr;
    QPushButton* m_cmdOpen = nullptr;
    QPushButton* m_cmdExit = nullptr;
    bool m_centred = false;
};
