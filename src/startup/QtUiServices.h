#pragma once

#include "UiServices.h"

// The program's own dialogs: Qt's message boxes, file and printer dialogs,
// and QDesktopServices for the browser.
class QtUiServices final : public UiServices {
public:
    MessageAnswer showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override;
    QString chooseFile(QWidget* parent, const FileDialogRequest& request) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) override;
    void openUrl(const QUrl& address) override;
};
