#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QPrinter;
class QWidget;

// The platform services that wait for a person or leave the program: message
// boxes, file and printer dialogs, the browser and the running-instance query.
// Windows reach them only through this interface, so a test can answer every
// dialog, read every message and see every address without a person, a
// printer or a browser. Everything else Qt provides directly.

enum class MessageIcon { Information, Error };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

inline constexpr const char* kApplicationTitle = "Orvalith";

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title; // window title of the dialog
    QString filter; // Qt name filter, such as "Orvalith (*.kab)"
    QString defaultSuffix; // appended to a name typed without an extension
};

enum class PrintRange { All, Selection };

// What a later start of the program hands to the running instance: a reading
// file's absolute path, and the activation token the desktop's launcher gave
// that start (empty when it was given none), with which the running instance
// may bring its window to the front.
struct HandOver {
    QString path;
    QByteArray activationToken;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box titled "Orvalith"; blocks until answered.
    virtual MessageAnswer showMessage(
        QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok)
        = 0;

    // The chosen file's full path; empty when the user cancels.
    virtual QString chooseFile(QWidget* parent, const FileDialogRequest& request) = 0;

    // The system's printer dialog, with the page-range choice disabled and
    // `preselected` chosen when it opens. Configures `printer`; false on cancel.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) = 0;

    // Hands the address to the default browser and returns at once; a failure
    // is never reported.
    virtual void openUrl(const QUrl& address) = 0;

    // True when another instance of the program runs for this user and login.
    virtual bool isAnotherInstanceRunning() = 0;

    // Hands a reading file to the other running instance; true once that
    // instance has taken it.
    virtual bool handOverReadingFile(const HandOver& handOver) = 0;

    // From now on, reading files that later starts of the program hand over
    // go to `receiver`, on the user-interface thread.
    virtual void receiveReadingFiles(std::function<void(const HandOver&)> receiver) = 0;
};
