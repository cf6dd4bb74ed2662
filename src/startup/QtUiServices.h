#pragma once

#include "UiServices.h"

#include <QLockFile>

#include <memory>

class InstanceChannelServer;

// The program's own services: Qt's dialogs, QDesktopServices and a lock file
// in a folder of the user's own.
class QtUiServices final : public UiServices {
public:
    QtUiServices();
    ~QtUiServices() override;

    MessageAnswer showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override;
    QString chooseFile(QWidget* parent, const FileDialogRequest& request) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) override;
    void openUrl(const QUrl& address) override;
    bool isAnotherInstanceRunning() override;
    bool handOverReadingFile(const HandOver& handOver) override;
    void receiveReadingFiles(std::function<void(const HandOver&)> receiver) override;

    // Where the single-instance lock lives for this user and login session,
    // and, beside it, the socket on which the running instance takes reading
    // files from later starts: the user's runtime folder, or a private folder
    // in the temporary folder (instanceChannel::privateFolder). Empty when
    // there is no such folder; the program then runs without either.
    static QString instanceLockPath();
    static QString instanceSocketPath();

private:
    std::unique_ptr<QLockFile> m_instanceLock;
    std::unique_ptr<InstanceChannelServer> m_channel;
};
