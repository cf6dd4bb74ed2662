#pragma once

#include <QString>
#include <QUrl>

class QPrinter;
class QWidget;

// The platform services that wait for a person or leave the program: message
// boxes, file and printer dialogs and the browser.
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
    // For Save: the file the dialog opens on, its folder and its name; empty
    // for the dialog's own choice.
    QString proposedName;
};

enum class PrintRange { All, Selection };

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
};
