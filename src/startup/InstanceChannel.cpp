#include "InstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView kOpenCommand = "orvalith-open";
constexpr QByteArrayView kTaken = "ok\n";

// The socket's address; nothing when the path does not fit one.
std::optional<sockaddr_un> addressOf(const QString& socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof(address.sun_path)) || path.contains('\0'))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

// Removes the socket file at `path`, and nothing that is not a socket.
bool removeSocketFile(const char* path)
{
    struct stat existing { };
    if (::lstat(path, &existing) != 0)
        return errno == ENOENT;
    return S_ISSOCK(existing.st_mode) && ::unlink(path) == 0;
}

// True for a directory itself (not a symlink to one) of this user's, closed
// to group and others.
bool isPrivateDirectory(const QString& folder)
{
    struct stat status { };
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// Whether the process at the other end of a connected socket (the one that
// listened, or the one that connected) runs as this user.
bool isSameUser(int descriptor)
{
    ucred peer {};
    socklen_t length = sizeof(peer);
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

// One connection to the running instance: it reads one message, answers a
// good one and closes; it closes at once on anything else, and after
// kHandOverTimeoutMs on a peer that does not finish.
class Connection final : public QObject {
public:
    using Receiver = std::function<void(const HandOver& handOver)>;

    Connection(int descriptor, Receiver receiver, QObject* parent)
        : QObject(parent)
        , m_descriptor(descriptor)
        , m_receiver(std::move(receiver))
        , m_notifier(new QSocketNotifier(descriptor, QSocketNotifier::Read, this))
    {
        connect(m_notifier, &QSocketNotifier::activated, this, &Connection::readAvailable);
        QTimer::singleShot(instanceChannel::kHandOverTimeoutMs, this, &Connection::close);
    }

    ~Connection() override
    {
        // The notifier lets go of the descriptor before it is closed.
        delete m_notifier;
        ::close(m_descriptor);
    }

private:
    void readAvailable()
    {
        // At most one byte past the limit is ever kept: that byte alone says
        // the message is too long.
        char buffer[4096];
        for (;;) {
            const qsizetype room = instanceChannel::kHandOverLimit + 1 - m_pending.size();
            const ssize_t count
                = ::recv(m_descriptor, buffer, std::size_t(std::min<qsizetype>(room, sizeof buffer)), 0);
            if (count > 0) {
                m_pending.append(buffer, count);
                if (m_pending.size() > instanceChannel::kHandOverLimit)
                    return close();
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            // Closed by the peer (0), or failed: an unfinished message is dropped.
            if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                return close();
            break;
        }
        // The message is complete at its second line end.
        if (m_pending.count('\n') < 2)
            return;
        const std::optional<HandOver> handOver = instanceChannel::parseHandOver(m_pending);
        if (!handOver)
            return close();
        ::send(m_descriptor, kTaken.data(), std::size_t(kTaken.size()), MSG_NOSIGNAL);
        close();
        m_receiver(*handOver);
    }

    void close()
    {
        m_notifier->setEnabled(false);
        deleteLater();
    }

    int m_descriptor;
    Receiver m_receiver;
    QSocketNotifier* m_notifier;
    QByteArray m_pending;
};

} // namespace

namespace instanceChannel {

bool isSendableActivationToken(QByteArrayView token)
{
    return !token.isEmpty() && token.size() <= kActivationTokenLimit
        && std::all_of(token.begin(), token.end(), [](char byte) { return byte > ' ' && byte < 0x7f; });
}

QString privateFolder(const QString& runtimeFolder, const QString& tempFolder)
{
    if (isPrivateDirectory(runtimeFolder))
        return runtimeFolder;
    if (tempFolder.isEmpty())
        return {};
    const QString own = QDir(tempFolder).filePath(QStringLiteral("orvalith-%1").arg(::getuid()));
    // Made owner-only from its first moment; one that was there already is
    // used only when it is this user's own and closed to everyone else.
    if (::mkdir(QFile::encodeName(own).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    return isPrivateDirectory(own) ? own : QString();
}

QByteArray handOverMessage(const HandOver& handOver)
{
    QByteArray message = kOpenCommand.toByteArray();
    if (isSendableActivationToken(handOver.activationToken))
        message += ' ' + handOver.activationToken;
    return message + '\n' + handOver.path.toUtf8() + '\n';
}

std::optional<HandOver> parseHandOver(QByteArrayView message)
{
    if (message.size() > kHandOverLimit || !message.endsWith('\n'))
        return std::nullopt;
    const qsizetype firstLineEnd = message.indexOf('\n');
    if (firstLineEnd == message.size() - 1)
        return std::nullopt; // no path line
    const QByteArrayView command = message.first(firstLineEnd);
    if (!command.startsWith(kOpenCommand))
        return std::nullopt;
    HandOver handOver;
    if (command.size() > kOpenCommand.size()) {
        const QByteArrayView token = command.sliced(kOpenCommand.size());
        if (!token.startsWith(' ') || !isSendableActivationToken(token.sliced(1)))
            return std::nullopt;
        handOver.activationToken = token.sliced(1).toByteArray();
    }
    const QByteArrayView path = message.sliced(firstLineEnd + 1, message.size() - firstLineEnd - 2);
    if (path.isEmpty() || !path.startsWith('/') || path.contains('\n') || path.contains('\0'))
        return std::nullopt;
    handOver.path = QString::fromUtf8(path);
    // Bytes that are not UTF-8 come back as replacement characters.
    if (handOver.path.toUtf8() != path)
        return std::nullopt;
    return handOver;
}

} // namespace instanceChannel

InstanceChannelServer::InstanceChannelServer(QObject* parent)
    : QObject(parent)
{
}

InstanceChannelServer::~InstanceChannelServer() { stopListening(); }

bool InstanceChannelServer::listen(const QString& socketPath)
{
    stopListening();
    const std::optional<sockaddr_un> address = addressOf(socketPath);
    if (!address)
        return false;
    // A socket left by an instance that no longer runs goes; anything else
    // at that path stays, and there is no listening.
    if (!removeSocketFile(address->sun_path))
        return false;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return false;
    // Owner-only from its first moment: the mode is taken from the socket
    // before it is bound, and set again on the file after.
    ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0
        || ::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(descriptor, 8) != 0) {
        ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    m_socketPath = socketPath;
    m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceChannelServer::acceptConnections);
    return true;
}

void InstanceChannelServer::stopListening()
{
    if (m_descriptor < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_descriptor);
    m_descriptor = -1;
    // The socket file goes with the listener.
    if (const std::optional<sockaddr_un> address = addressOf(m_socketPath))
        removeSocketFile(address->sun_path);
}

void InstanceChannelServer::acceptConnections()
{
    for (;;) {
        const int descriptor = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            if (errno == EINTR)
                continue;
            return; // none waiting, or out of descriptors: the next one is taken later
        }
        if (!isSameUser(descriptor)) {
            ::close(descriptor);
            continue;
        }
        new Connection(
            descriptor, [this](const HandOver& handOver) { emit readingFileReceived(handOver); }, this);
    }
}

bool handOverToRunningInstance(const QString& socketPath, const HandOver& handOver)
{
    const QByteArray message = instanceChannel::handOverMessage(handOver);
    const std::optional<sockaddr_un> address = addressOf(socketPath);
    if (message.size() > instanceChannel::kHandOverLimit || !address)
        return false;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    // Every wait, the connection's included, ends after the hand-over's timeout.
    const timeval timeout { instanceChannel::kHandOverTimeoutMs / 1000,
        (instanceChannel::kHandOverTimeoutMs % 1000) * 1000 };
    ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    bool taken = false;
    // The path is only where the listener says it is; its user is checked
    // before a byte of the file's path leaves.
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0
        && isSameUser(descriptor)) {
        qsizetype sent = 0;
        while (sent < message.size()) {
            const ssize_t count
                = ::send(descriptor, message.constData() + sent, std::size_t(message.size() - sent), MSG_NOSIGNAL);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            sent += count;
        }
        QByteArray answer;
        while (sent == message.size() && answer.size() < kTaken.size()) {
            char buffer[8];
            const ssize_t count = ::recv(descriptor, buffer, std::size_t(kTaken.size() - answer.size()), 0);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            answer.append(buffer, count);
        }
        taken = answer == kTaken;
    }
    ::close(descriptor);
    return taken;
}
