#pragma once

#include "InstanceServices.h"

#include <QString>

#include <memory>

class InstanceChannelServer;

// The program's single instance: a lock file in a folder of the user's own,
// and beside it the socket on which the running instance takes reading files.
class QtInstanceServices final : public InstanceServices {
public:
    QtInstanceServices();
    ~QtInstanceServices() override;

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
    // The lock file, open and locked, while this process holds it; -1 before.
    int m_instanceLock = -1;
    QString m_instanceLockPath;
    std::unique_ptr<InstanceChannelServer> m_channel;
};
