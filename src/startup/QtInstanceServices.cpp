#include "QtInstanceServices.h"

#include "InstanceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holders that end between this start's open and its lock: each removes the
// file it held, and the start tries the one that takes its place.
constexpr int kLockAttempts = 8;

enum class LockResult { Taken, HeldByAnother, Unavailable };

// Takes the lock on the file at `path` for as long as the descriptor put in
// `lockFile` stays open. The kernel lets go of it when the process ends, in
// whatever way, so a lock left by a process that no longer runs is no lock:
// there is nothing stale to look into. Nothing of it needs to reach the disk
// before the window shows, so nothing is synced.
LockResult takeLock(const QString& path, int& lockFile)
{
    const QByteArray native = QFile::encodeName(path);
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        const int file = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (file < 0)
            return LockResult::Unavailable;
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(file);
            return error == EWOULDBLOCK ? LockResult::HeldByAnother : LockResult::Unavailable;
        }
        // The holder that ended meanwhile removed what this start opened.
        struct stat opened { };
        struct stat named { };
        if (::fstat(file, &opened) == 0 && ::lstat(native.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            lockFile = file;
            return LockResult::Taken;
        }
        ::close(file);
    }
    return LockResult::Unavailable;
}

// Who holds the lock, in the lines QLockFile writes (process id, application,
// host), for anyone who looks. A lock file holds no one's data: it is written
// in place, not through the safe writer.
void writeHolder(int lockFile)
{
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(lockFile, 0) == 0) {
        // Who holds it is only told; the lock holds without it.
        [[maybe_unused]] const ssize_t written = ::pwrite(lockFile, holder.constData(), size_t(holder.size()), 0);
    }
}

// The socket beside the lock file at `lockPath`; empty without a lock file.
QString socketBeside(const QString& lockPath)
{
    if (lockPath.isEmpty())
        return {};
    return QFileInfo(lockPath).dir().filePath(QStringLiteral("orvalith.socket"));
}

} // namespace

QtInstanceServices::QtInstanceServices() = default;

QtInstanceServices::~QtInstanceServices()
{
    m_channel.reset();
    if (m_instanceLock < 0)
        return;
    // Removed while still held: a start that opened it meanwhile sees that it
    // is gone once it gets the lock, and makes a new one.
    ::unlink(QFile::encodeName(m_instanceLockPath).constData());
    ::close(m_instanceLock);
}

QString QtInstanceServices::instanceSocketPath() { return socketBeside(instanceLockPath()); }

bool QtInstanceServices::handOverReadingFile(const HandOver& handOver)
{
    return handOverToRunningInstance(instanceSocketPath(), handOver);
}

void QtInstanceServices::receiveReadingFiles(std::function<void(const HandOver&)> receiver)
{
    // Only the instance that holds the lock listens; it is the one running.
    if (m_instanceLock < 0)
        return;
    m_channel = std::make_unique<InstanceChannelServer>();
    QObject::connect(m_channel.get(), &InstanceChannelServer::readingFileReceived, m_channel.get(),
        [receiver = std::move(receiver)](const HandOver& handOver) { receiver(handOver); });
    // Beside the lock this process holds: its folder was found when it was taken.
    m_channel->listen(socketBeside(m_instanceLockPath));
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
    if (m_instanceLock >= 0)
        return false; // this process already holds the lock
    // Without a folder of its own the program runs alone, without the lock
    // and without taking files from later starts.
    const QString lockPath = instanceLockPath();
    if (lockPath.isEmpty())
        return false;
    switch (takeLock(lockPath, m_instanceLock)) {
    case LockResult::Taken:
        m_instanceLockPath = lockPath;
        writeHolder(m_instanceLock);
        return false;
    case LockResult::HeldByAnother:
        return true;
    case LockResult::Unavailable:
        break;
    }
    return false;
}
