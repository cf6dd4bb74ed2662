#pragma once

#include "UiServices.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QUrl>

#include <functional>

// The test double for the dialogs, used by the tests, the benchmarks and the
// fuzzers alike: it records every message, dialog and address, and answers
// dialogs from queues the test fills beforehand. Nothing ever waits for a
// person. The single-instance side has its own: RecordingInstanceServices.
class RecordingUiServices final : public UiServices {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    // Answers, consumed in order. An empty file answer (or an empty queue)
    // means the dialog was cancelled; an empty message queue answers Ok, or
    // No for a Yes/No question.
    QQueue<QString> fileAnswers;
    QQueue<MessageAnswer> messageAnswers;
    // Called for each printer dialog with the printer to configure; returning
    // false cancels. Unset, every printer dialog is cancelled.
    std::function<bool(QPrinter&, PrintRange)> printerAnswer;

    // What happened.
    QList<Message> messages;
    QList<FileDialogRequest> fileRequests;
    QList<PrintRange> printerRequests;
    QList<QUrl> openedUrls;
    // Called after each message is recorded, while the "box" is open.
    std::function<void(const Message&)> onMessage;

    MessageAnswer showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override;
    QString chooseFile(QWidget* parent, const FileDialogRequest& request) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) override;
    void openUrl(const QUrl& address) override;

    QStringList messageTexts() const;
};
