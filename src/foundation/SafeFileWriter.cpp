#include "SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.'); }

QString refusal(const char* what)
{
    return QStringLiteral("It is %1, so it is left as it is.").arg(QLatin1String(what));
}

// Why a file of this kind may not be replaced; nothing for an ordinary file.
std::optional<QString> kindRefusal(mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return refusal("a folder, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return refusal("a device, not an ordinary file");
    if (S_ISFIFO(mode))
        return refusal("a named pipe, not an ordinary file");
    if (S_ISSOCK(mode))
        return refusal("a socket, not an ordinary file");
    return refusal("not an ordinary file");
}

// Permissions do not stop the superuser, but a file or folder that nobody
// may write to is meant to stay as it is: its mode bits decide for everyone.
bool isWriteProtected(const QByteArray& path, const struct stat& status)
{
    if (::access(path.constData(), W_OK) != 0)
        return errno == EACCES || errno == EROFS || errno == EPERM;
    return ::geteuid() == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// A temporary file beside the target, created for this write alone and
// removed unless it takes the target's name.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& target)
    {
        const qsizetype slash = target.lastIndexOf('/');
        m_path = target.first(slash + 1) + '.' + target.sliced(slash + 1) + ".XXXXXX";
        m_descriptor = ::mkostemp(m_path.data(), O_CLOEXEC);
        m_creationError = m_descriptor < 0 ? errno : 0;
    }
    ~TemporaryFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (m_creationError == 0 && !m_renamed)
            ::unlink(m_path.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return m_descriptor; }
    int creationError() const { return m_creationError; }

    // Writes everything; the error of the first failed write, or 0.
    int writeAll(QByteArrayView content) const
    {
        qsizetype done = 0;
        while (done < content.size()) {
            const ssize_t count = ::write(m_descriptor, content.data() + done, std::size_t(content.size() - done));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return count < 0 ? errno : ENOSPC;
            done += count;
        }
        return 0;
    }

    // Flushes to the disk and closes; the error met, or 0.
    int close()
    {
        const int synced = ::fsync(m_descriptor) == 0 ? 0 : errno;
        const int closed = ::close(m_descriptor) == 0 ? 0 : errno;
        m_descriptor = -1;
        return synced ? synced : closed;
    }

    int renameTo(const QByteArray& target)
    {
        if (::rename(m_path.constData(), target.constData()) != 0)
            return errno;
        m_renamed = true;
        return 0;
    }

private:
    QByteArray m_path;
    int m_descriptor = -1;
    int m_creationError = 0;
    bool m_renamed = false;
};

} // namespace

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity { quint64(status.st_dev), quint64(status.st_ino) };
}

std::optional<FileIdentity> standardInputIdentity()
{
    struct stat status { };
    if (::fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity { quint64(status.st_dev), quint64(status.st_ino) };
}

FileWriteResult writeFileWhole(
    const QString& path, QByteArrayView content, const QList<FileIdentity>& filesNotToReplace)
{
    if (path.isEmpty())
        return { false, QStringLiteral("No file name was given.") };
    QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());

    struct stat link { };
    const bool exists = ::lstat(target.constData(), &link) == 0;
    if (!exists && errno != ENOENT)
        return { false, systemReason(errno) };
    struct stat status = link;
    if (exists && S_ISLNK(link.st_mode)) {
        // The file the link leads to is written; the link stays as it is.
        if (::stat(target.constData(), &status) != 0)
            return { false, errno == ENOENT ? refusal("a link to nothing") : systemReason(errno) };
        target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
        if (target.isEmpty())
            return { false, refusal("a link that cannot be followed") };
    }
    if (exists) {
        if (const std::optional<QString> refused = kindRefusal(status.st_mode))
            return { false, *refused };
        if (filesNotToReplace.contains(FileIdentity { quint64(status.st_dev), quint64(status.st_ino) }))
            return { false, refusal("one of the files being read") };
        if (isWriteProtected(target, status))
            return { false, refusal("read-only") };
    }

    const QByteArray folder = target.first(target.lastIndexOf('/') + 1);
    struct stat folderStatus { };
    if (::stat(folder.constData(), &folderStatus) != 0)
        return { false, QStringLiteral("Its folder cannot be reached: ") + systemReason(errno) };
    if (!S_ISDIR(folderStatus.st_mode))
        return { false, QStringLiteral("Its folder is not a folder.") };
    if (isWriteProtected(folder, folderStatus))
        return { false, QStringLiteral("Its folder is read-only, so nothing is written there.") };

    TemporaryFile temporary(target);
    if (const int error = temporary.creationError())
        return { false, systemReason(error) };
    // The new file keeps the old one's permissions, and its owner where the
    // writer may give it (the superuser saving over a user's file).
    if (exists) {
        const bool ownerKept = ::geteuid() != 0 || ::fchown(temporary.descriptor(), status.st_uid, status.st_gid) == 0;
        Q_UNUSED(ownerKept); // otherwise the writer owns it, which loses nothing
        ::fchmod(temporary.descriptor(), status.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(temporary.descriptor(), 0666 & ~mask);
    }
    if (const int error = temporary.writeAll(content))
        return { false, systemReason(error) };
    if (const int error = temporary.close())
        return { false, systemReason(error) };

    // Checked once more just before the rename: a pipe or a device put there
    // while the bytes were written is not replaced either.
    struct stat now { };
    if (::lstat(target.constData(), &now) == 0) {
        if (const std::optional<QString> refused = kindRefusal(now.st_mode))
            return { false, *refused };
    }
    if (const int error = temporary.renameTo(target))
        return { false, systemReason(error) };
    // The new name on disk as well; a failure here loses nothing written.
    const int folderDescriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return { true, {} };
}
