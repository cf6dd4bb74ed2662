#pragma once

#include "UiServices.h"

// For tests that run the program itself as a separate process, where nobody
// can press a button: every message box is shown as usual, then closed as if
// its Escape answer (OK, or No for a question) were chosen, and its title,
// icon and text are written to standard error as one line. Everything else
// goes to the wrapped services unchanged. Only the test build of the program
// (orvalith-autoanswer) uses it; the shipped programs do not contain it.
class AutoAnsweringUiServices final : public UiServices {
public:
    explicit AutoAnsweringUiServices(UiServices& services);

    MessageAnswer showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override;
    QString chooseFile(QWidget* parent, const FileDialogRequest& request) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) override;
    void openUrl(const QUrl& address) override;

private:
    UiServices& m_services;
};
