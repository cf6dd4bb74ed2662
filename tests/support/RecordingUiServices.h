#pragma once

#include "UiServices.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QUrl>

#include <functional>

// A test double for the platform services: it records every message, dialog
// and address, and answers dialogs from queues the test fills beforehand.
// Nothing ever waits for a person.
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
    bool anotherInstanceRunning = false;
    // Whether the other instance takes a handed-over reading file.
    bool handOverTaken = true;

    // What happened.
    QList<Message> messages;
    QList<FileDialogRequest> fileRequests;
    QList<PrintRange> printerRequests;
    QList<QUrl> openedUrls;
    QStringList handedOverFiles;
    QList<QByteArray> handedOverTokens;
    // Where reading files handed over by later starts go, once set.
    std::function<void(const HandOver&)> readingFileReceiver;
    // Called after each message is recorded, while the "box" is open.
    std::function<void(const Message&)> onMessage;

    MessageAnswer showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override;
    QString chooseFile(QWidget* parent, const FileDialogRequest& request) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) override;
    void openUrl(const QUrl& address) override;
    bool isAnotherInstanceRunning() override;
    bool handOverReadingFile(const HandOver& handOver) override;
    void receiveReadingFiles(std::function<void(const HandOver&)> receiver) override;

    QStringList messageTexts() const;
};
