#pragma once

#include "BirthDetails.h"
#include "Reading.h"

#include <QDialog>

class LinkLabel;
class QPushButton;
class QTextEdit;
class UiServices;

// The report window: shows a reading's report in the rich-text view RTB, with
// the report's web addresses clickable, saves the birth details to a reading
// file and prints the report. Modal; each opening is a new window whose report
// is composed afresh, and closing it ends its link handling.
class frmSave final : public QDialog {
    Q_OBJECT
public:
    frmSave(UiServices& services, const Reading& reading, const BirthDetails& birthDetails, QWidget* parent = nullptr);
    ~frmSave() override;

    // Asks for a printer, preselecting the Selection range when part of the
    // report is selected, and prints the selection alone or else the whole
    // report. A cancelled dialog prints and shows nothing.
    void PrintReport();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void Form_Load(const Reading& reading);
    void Form_Unload();

    // Asks for a file name and writes the birth details as a reading file. A
    // cancelled dialog ends silently. A name with characters the file cannot
    // store is refused before the dialog opens, and a failed write is
    // reported; neither leaves a changed file behind.
    void cmdSave_Click();
    void cmdPrint_Click();
    void Label8_Click();
    void Label1_Click();
    void Label14_Click();

    UiServices& m_services;
    const BirthDetails m_birthDetails;
    bool m_linkDetectionAttached = false;

    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QTextEdit* m_RTB = nullptr;
    LinkLabel* m_Label1 = nullptr;
    LinkLabel* m_Label8 = nullptr;
    LinkLabel* m_Label14 = nullptr;
};
