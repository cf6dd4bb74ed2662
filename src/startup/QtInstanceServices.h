#pragma once

#include "InstanceServices.h"

#include <QLockFile>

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
    std::unique_ptr<QLockFile> m_instanceLock;
    std::unique_ptr<InstanceChannelServer> m_channel;
};
