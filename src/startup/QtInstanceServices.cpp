#include "QtInstanceServices.h"

#include "InstanceChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QtInstanceServices::QtInstanceServices() = default;
QtInstanceServices::~QtInstanceServices() = default;

QString QtInstanceServices::instanceSocketPath()
{
    const QString lockPath = instanceLockPath();
    if (lockPath.isEmpty())
        return {};
    return QFileInfo(lockPath).dir().filePath(QStringLiteral("orvalith.socket"));
}

bool QtInstanceServices::handOverReadingFile(const HandOver& handOver)
{
    return handOverToRunningInstance(instanceSocketPath(), handOver);
}

void QtInstanceServices::receiveReadingFiles(std::function<void(const HandOver&)> receiver)
{
    // Only the instance that holds the lock listens; it is the one running.
    if (!m_instanceLock)
        return;
    m_channel = std::make_unique<InstanceChannelServer>();
    QObject::connect(m_channel.get(), &InstanceChannelServer::readingFileReceived, m_channel.get(),
        [receiver = std::move(receiver)](const HandOver& handOver) { receiver(handOver); });
    m_channel->listen(instanceSocketPath());
}

QString QtInstanceServices::instanceLockPath()
{
    const QString folder = instanceChannel::privateFolder(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), QDir::tempPath());
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("orvalith.lock"));
}

bool QtInstanceServices::isAnotherInstanceRunning()
{
    if (m_instanceLock)
        return false; // this process already holds the lock
    // Without a folder of its own the program runs alone, without the lock
    // and without taking files from later starts.
    const QString lockPath = instanceLockPath();
    if (lockPath.isEmpty())
        return false;
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A lock left by a process that no longer runs is taken over at once;
    // only a live holder counts as another instance.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError;
    m_instanceLock = std::move(lock);
    return false;
}
