#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <optional>

class QSocketNotifier;

// How a second start of the program hands a reading file to the instance
// already running: over a local socket in the user's runtime folder, beside
// the single-instance lock. One message per connection, "orvalith-open", a
// line end, the file's absolute path in UTF-8 and a line end; the running
// instance answers "ok" and a line end once it has taken the path.
//
// The socket is the running user's alone: the runtime folder is private, the
// socket file is made for its owner only, and a connection from another user
// is closed unread. A message is at most kHandOverLimit bytes; anything longer,
// anything else, and a connection that sends nothing for a while are dropped.
//
// Plain local sockets with Qt Core's socket notifier, not Qt Network: that
// library brings Kerberos, GSSAPI and proxy libraries with it, whose loading
// alone costs every start about 4 million instructions.
namespace instanceChannel {

inline constexpr qsizetype kHandOverLimit = 8192;
inline constexpr int kHandOverTimeoutMs = 3000;

QByteArray handOverMessage(const QString& absolutePath);

// The path of a complete, well-formed message; empty for anything else.
std::optional<QString> parseHandOver(QByteArrayView message);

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
    void readingFileReceived(const QString& path);

private:
    void stopListening();
    void acceptConnections();

    int m_descriptor = -1;
    QString m_socketPath;
    QSocketNotifier* m_notifier = nullptr;
};

// A later start's end: hands `absolutePath` to the instance listening at
// `socketPath` and waits, a few seconds at most, for it to be taken.
bool handOverToRunningInstance(const QString& socketPath, const QString& absolutePath);
