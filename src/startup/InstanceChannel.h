#pragma once

#include "InstanceServices.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <optional>

class QSocketNotifier;

// How a second start of the program hands a reading file to the instance
// already running: over a local socket in the user's runtime folder, beside
// the single-instance lock. One message per connection, "orvalith-open"
// (followed by a blank and the launcher's activation token when the later
// start was given one), a line end, the file's absolute path in UTF-8 and a
// line end; the running instance answers "ok" and a line end once it has
// taken the path.
//
// The socket is the running user's alone: it lives only in a folder of this
// user's that no one else may enter (see privateFolder), the socket file is
// made for its owner only, a connection from another user is closed unread,
// and a later start sends nothing to a listener of another user. A message is at most kHandOverLimit bytes; anything
// longer, anything else, and a connection that sends nothing for a while are dropped.
//
// Plain local sockets with Qt Core's socket notifier, not Qt Network: that
// library brings Kerberos, GSSAPI and proxy libraries with it, whose loading
// alone costs every start about 4 million instructions.
namespace instanceChannel {

inline constexpr qsizetype kHandOverLimit = 8192;
inline constexpr int kHandOverTimeoutMs = 3000;
// Launchers' tokens are short; a longer one is not passed on.
inline constexpr qsizetype kActivationTokenLimit = 512;

// True for a token that may travel in a message: printable ASCII without
// blanks, at most kActivationTokenLimit bytes.
bool isSendableActivationToken(QByteArrayView token);

// The folder for the single-instance lock and the socket: `runtimeFolder`
// when it is a directory (not a symlink) of this user's with no permission
// for group or others; otherwise "orvalith-<uid>" in `tempFolder`, made
// owner-only, or found already as such a directory of this user's. Empty when
// neither can be had: a folder others may write to is never used, since one
// of them could take the lock and the socket there first and be handed this
// user's files.
QString privateFolder(const QString& runtimeFolder, const QString& tempFolder);

// The message for `handOver`; a token that is not sendable is left out.
QByteArray handOverMessage(const HandOver& handOver);

// The hand-over of a complete, well-formed message; nothing for anything else.
std::optional<HandOver> parseHandOver(QByteArrayView message);

} // namespace instanceChannel

// The running instance's end.
class InstanceChannelServer final : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannelServer(QObject* parent = nullptr);
    ~InstanceChannelServer() override;

    // Listens at `socketPath`, replacing a socket left by an instance that no
    // longer runs (the caller holds the single-instance lock). False when it
    // cannot listen; the program then simply runs without hand-over.
    bool listen(const QString& socketPath);

signals:
    void readingFileReceived(const HandOver& handOver);

private:
    void stopListening();
    void acceptConnections();

    int m_descriptor = -1;
    QString m_socketPath;
    QSocketNotifier* m_notifier = nullptr;
};

// A later start's end: hands `handOver` to the instance listening at
// `socketPath` and waits, a few seconds at most, for it to be taken. A
// listener of another user is sent nothing, and the hand-over fails.
bool handOverToRunningInstance(const QString& socketPath, const HandOver& handOver);
