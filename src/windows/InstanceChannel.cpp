/*
 * Carries a reading file's path from a later start to the running instance over a local socket.
 * The later start builds the message with handOverMessage, sends it from handOverToRunningInstance
 * and waits for the answer. The running instance's server accepts connections, closes those from
 * other users, buffers each message until it is complete, checks it with parseHandOver, answers,
 * and emits readingFileReceived with the path. Each connection carries one message and is closed
 * after the answer or on anything malformed.
 */
#include "InstanceChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView kOpenCommand = "orvalith-open\n";
constexpr QByteArrayView kTaken = "ok\n";

// Only a process of this user may hand over a file.
bool isSameUser(const QLocalSocket& socket)
{
    // SO_PEERCRED gives the user id of the process at the other end; if getsockopt fails, the peer
    // counts as another user.
    ucred peer {};
    socklen_t length = sizeof(peer);
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

} // namespace

namespace instanceChannel {

QByteArray handOverMessage(const QString& absolutePath)
{
    // For "/home/a/x.kab" the message is the command line followed by "/home/a/x.kab\n".
    return kOpenCommand.toByteArray() + absolutePath.toUtf8() + '\n';
}

std::optional<QString> parseHandOver(QByteArrayView message)
{
    if (message.size() > kHandOverLimit || !message.startsWith(kOpenCommand) || !message.endsWith('\n'))
        return std::nullopt;
    // The path lies between the command's line end and the final line end: the command is 14
    // bytes, so in a 30-byte message the path is bytes 14 to 28, which is 15 bytes.
    const QByteArrayView path = message.sliced(kOpenCommand.size(), message.size() - kOpenCommand.size() - 1);
    // Only absolute paths pass, and a line end or NUL inside the path refuses the whole message,
    // so a message carries a single path.
    if (path.isEmpty() || !path.startsWith('/') || path.contains('\n') || path.contains('\0'))
        return std::nullopt;
    const QString decoded = QString::fromUtf8(path);
    // Bytes that are not UTF-8 come back as replacement characters.
    if (decoded.toUtf8() != path)
        return std::nullopt;
    return decoded;
}

} // namespace instanceChannel

InstanceChannelServer::InstanceChannelServer(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // Makes the socket file usable by its owner only.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannelServer::acceptConnections);
}

InstanceChannelServer::~InstanceChannelServer() = default;

bool InstanceChannelServer::listen(const QString& socketPath)
{
    // The caller holds the single-instance lock, so any socket file still at this path was left by
    // an instance that has ended; if that file stayed, listen would fail.
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

void InstanceChannelServer::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Each accepted socket deletes itself once it disconnects, whether it was refused, timed
        // out or answered.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isSameUser(*socket)) {
            socket->abort();
            continue;
        }
        // A peer that stalls is dropped, so it cannot hold a connection open.
        QTimer::singleShot(instanceChannel::kHandOverTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
    }
}

void InstanceChannelServer::readMessage(QLocalSocket* socket)
{
    // The message is complete at its second line end; until then it waits in
    // the socket's buffer, which may never grow past the limit.
    const QByteArray pending = socket->peek(instanceChannel::kHandOverLimit + 1);
    // Peeking one byte past the limit tells an over-long message apart from one exactly at the
    // limit, without taking anything out of the buffer.
    if (pending.size() > instanceChannel::kHandOverLimit) {
        socket->abort();
        return;
    }
    // Two line ends are needed, the command's and the path's; a partial message waits for the next
    // readyRead.
    if (pending.count('\n') < 2)
        return;
    // Bytes sent after the second line end are also returned by readAll, and they make
    // parseHandOver refuse the message.
    const std::optional<QString> path = instanceChannel::parseHandOver(socket->readAll());
    if (!path) {
        socket->abort();
        return;
    }
    socket->write(kTaken.data(), kTaken.size());
    socket->disconnectFromServer();
    emit readingFileReceived(*path);
}

bool handOverToRunningInstance(const QString& socketPath, const QString& absolutePath)
{
    const QByteArray message = instanceChannel::handOverMessage(absolutePath);
    // A message over the limit is not sent, because the server would drop it without answering.
    if (message.size() > instanceChannel::kHandOverLimit)
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(instanceChannel::kHandOverTimeoutMs))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(instanceChannel::kHandOverTimeoutMs))
        return false;
    QByteArray answer;
    // The answer may arrive in pieces; reading stops at three bytes or when a wait times out, and
    // only the exact answer counts, so an instance that is silent or has closed gives false.
    while (answer.size() < kTaken.size() && socket.waitForReadyRead(instanceChannel::kHandOverTimeoutMs))
        answer += socket.read(kTaken.size() - answer.size());
    return answer == kTaken;
}
