#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class UiServices;

// The About window: names and describes the program and carries three links,
// to the maker's home page, the partner portal and the branded edition. Modal,
// fixed in size and centred on the screen; a fresh window each time it is
// opened (create it, exec() it, let it go). Clicking a link opens the page and
// leaves the window open; OK, Enter and Esc close it.
class frmAbout final : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(UiServices& services, QWidget* parent = nullptr);

private:
    void createControls();

    void lblHomePage_Click();
    void Label5_Click();
    void lblCoBrand_Click();
    void cmdOK_Click();

    UiServices& m_services;
    QLabel* m_picIcon = nullptr;
    QPushButton* m_cmdOK = nullptr;
};
