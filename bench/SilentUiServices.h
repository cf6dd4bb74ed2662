#pragma once

#include "UiServices.h"

#include <cstdio>

// Services that answer nothing: no dialog is shown, no address opened, no
// other instance found. A message box means the benchmark drove the program
// wrongly (a refused name or date), so it is written to standard error and
// counted, and the benchmark fails.
class SilentUiServices final : public UiServices {
public:
    MessageAnswer showMessage(QWidget*, const QString& text, MessageIcon, MessageButtons buttons) override
    {
        std::fprintf(stderr, "bench: unexpected message: %s\n", qPrintable(text));
        ++messageCount;
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    QString chooseFile(QWidget*, const FileDialogRequest&) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&, PrintRange) override { return false; }
    void openUrl(const QUrl&) override { }
    bool isAnotherInstanceRunning() override { return false; }
    bool handOverReadingFile(const HandOver&) override { return false; }
    void receiveReadingFiles(std::function<void(const HandOver&)>) override { }

    int messageCount = 0;
};
