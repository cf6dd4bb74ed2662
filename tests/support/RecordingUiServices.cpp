/*
 * Records each request of the dialog double before answering it, then answers from the queues the
 * test filled, falling back to a cancel or a default reply once they run dry.
 */
#include "RecordingUiServices.h"

MessageAnswer RecordingUiServices::showMessage(QWidget*, const QString& text, MessageIcon icon, MessageButtons buttons)
{
    messages.append({ text, icon, buttons });
    if (onMessage)
        onMessage(messages.constLast());
    // The queue is read only after onMessage returns, so that callback can still enqueue the
    // answer to this very message.
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

QString RecordingUiServices::chooseFile(QWidget*, const FileDialogRequest& request)
{
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

bool RecordingUiServices::choosePrinter(QWidget*, QPrinter& printer, PrintRange preselected)
{
    printerRequests.append(preselected);
    return printerAnswer ? printerAnswer(printer, preselected) : false;
}

void RecordingUiServices::openUrl(const QUrl& address) { openedUrls.append(address); }

// The texts come in the order the messages were shown.
QStringList RecordingUiServices::messageTexts() const
{
    QStringList texts;
    for (const Message& message : messages)
        texts.append(message.text);
    return texts;
}
