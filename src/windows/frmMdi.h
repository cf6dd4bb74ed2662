#pragma once

#include <QMainWindow>

class AppContext;
class QMdiArea;
class QMdiSubWindow;
class frmDisplay;

// The application frame: a multiple-document frame, opened maximized, that
// holds the reading window as a borderless child between two bars at the top
// (partner banner, product name) and one at the bottom (home-business banner
// and the Print, Back and Exit buttons). A fresh frame, with a fresh reading
// window, is made for every reading and destroyed by Back and at shutdown.
class frmMdi final : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMdi(AppContext& context, QWidget* parent = nullptr);
    ~frmMdi() override;

    // The reading window, loaded with the frame but not yet shown.
    frmDisplay& display() const { return *m_display; }

    // Shows the frame maximized with the reading window inside it.
    void showWithReadingWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void createBars();
    void MDIForm_Load();

    void cmdPrint_Click();
    void cmdBack_Click();
    void cmdMdiExit_Click();
    void lblQuellmarkBanner_Click();
    void Label8_Click();

    AppContext& m_context;
    QMdiArea* m_mdiArea = nullptr;
    frmDisplay* m_display = nullptr;
    QMdiSubWindow* m_displayWindow = nullptr;
};
