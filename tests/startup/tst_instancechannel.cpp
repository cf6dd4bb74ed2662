/*
 * Checks the channel through which a later start passes a reading file's path, with an optional
 * launcher token, to the instance already running. parseHandOver and handOverMessage are tested on
 * raw bytes alone. The other channel tests put an InstanceChannelServer on a socket in a fresh
 * temporary folder, collect what it emits in a Received, and send with handOverToRunningInstance
 * through the handOver helper. privateFolder is checked on its own, on folders that makeFolder
 * prepares with chosen owners, modes and links. Tests that need a folder or listener of nobody's
 * are skipped unless run as root, and also without setpriv where a listener is needed.
 */
#include "InstanceChannel.h"
#include "NobodyListener.h"
#include "RequiredTool.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a server passed on.
struct Received {
    // The server is the connection's context object, so the connection ends with the server. Each
    // HandOver it emits is appended as it comes, while events are processed on this thread.
    explicit Received(InstanceChannelServer& server)
    {
        QObject::connect(&server, &InstanceChannelServer::readingFileReceived, &server,
            [this](const HandOver& handOver) { handOvers.append(handOver); });
    }
    // Kept in arrival order; tests read its size and its first and last entries.
    QList<HandOver> handOvers;
};

// Makes `path` as a folder of `kind`: "absent" (nothing), "private" (this
// user's, 0700), "open" (this user's, 0755), "open to all" (this user's,
// 0777), "nobody's" (0700, owned by nobody) or "symlink" (a symlink to a
// private folder of this user's, made beside it).
bool makeFolder(const QString& path, const QString& kind)
{
    // The path in local 8-bit form, as the POSIX calls below take it.
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("absent"))
        return true;
    if (kind == QLatin1String("symlink")) {
        // The real folder lies beside the link, at `path` + ".target"; the link is made only if
        // that folder was made.
        const QByteArray target = name + ".target";
        return ::mkdir(target.constData(), 0700) == 0 && ::symlink(target.constData(), name.constData()) == 0;
    }
    // Every other kind starts from a 0700 folder. The wider modes come from chmod afterwards,
    // because the umask narrows mkdir's mode but not chmod's.
    if (::mkdir(name.constData(), 0700) != 0)
        return false;
    if (kind == QLatin1String("private"))
        return true;
    if (kind == QLatin1String("open"))
        return ::chmod(name.constData(), 0755) == 0;
    if (kind == QLatin1String("open to all"))
        return ::chmod(name.constData(), 0777) == 0;
    if (kind == QLatin1String("nobody's"))
        return ::chown(name.constData(), UnprivilegedRow::kNobody, UnprivilegedRow::kNobody) == 0;
    // An unknown kind fails, so a misspelt kind in a data row stops the test instead of making an
    // unexpected folder.
    return false;
}

} // namespace

// The hand-over of a reading file from a later start to the running instance.
class tst_InstanceChannel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void messagesAreReadStrictly_data();
    void messagesAreReadStrictly();
    void messagesCarryTheLaunchersToken_data();
    void messagesCarryTheLaunchersToken();
    void aFileIsHandedOverAndTaken();
    void garbageIsDroppedUnread_data();
    void garbageIsDroppedUnread();
    void nobodyListeningIsNoHandOver();
    void onlyASocketIsReplaced();
    void theFolderIsTheUsersAlone_data();
    void theFolderIsTheUsersAlone();
    void anotherUsersListenerIsSentNothing();

private:
    // Runs a blocking hand-over beside the event loop, which the server needs.
    bool handOver(const QString& path, const QByteArray& activationToken = {});

    // Replaced in each init; assigning the new one destroys the old QTemporaryDir, which removes
    // its folder along with any socket file left in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Only a path: nothing exists there until a server listens.
    QString m_socketPath;
};

void tst_InstanceChannel::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_socketPath = m_folder->filePath(QStringLiteral("orvalith.socket"));
}

bool tst_InstanceChannel::handOver(const QString& path, const QByteArray& activationToken)
{
    // std::launch::async forces a separate thread. The path and token are captured by value, so
    // they stay valid while the caller's loop runs.
    auto sent = std::async(std::launch::async, [this, path, activationToken] {
        return handOverToRunningInstance(m_socketPath, { path, activationToken });
    });
    // Polls every 5 ms and processes events between polls. Any signal the server emits on this
    // thread lands in Received before this returns, so a test may count hand-overs right after the
    // call.
    while (sent.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    // The client's result, which the tests below expect to be true when the running instance took
    // the file, and false when nobody answered or the listener was another user's.
    return sent.get();
}

void tst_InstanceChannel::messagesAreReadStrictly_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("path"); // empty: refused
    QTest::newRow("an absolute path") << QByteArray("orvalith-open\n/home/anna/anna.kab\n")
                                      << QStringLiteral("/home/anna/anna.kab");
    QTest::newRow("letters beyond ASCII")
        << QByteArray("orvalith-open\n/home/z\xc3\xa9/anna.kab\n") << QStringLiteral("/home/z\u00e9/anna.kab");
    QTest::newRow("a relative path") << QByteArray("orvalith-open\nanna.kab\n") << QString();
    QTest::newRow("no path") << QByteArray("orvalith-open\n\n") << QString();
    QTest::newRow("another command") << QByteArray("orvalith-print\n/anna.kab\n") << QString();
    QTest::newRow("no final line end") << QByteArray("orvalith-open\n/anna.kab") << QString();
    QTest::newRow("two paths") << QByteArray("orvalith-open\n/a.kab\n/b.kab\n") << QString();
    // The explicit length keeps the bytes after the embedded zero byte, which a const char*
    // constructor would cut off.
    QTest::newRow("a zero byte") << QByteArray("orvalith-open\n/a\0b.kab\n", 24) << QString();
    // A lone 0xff byte never occurs in valid UTF-8.
    QTest::newRow("not UTF-8") << QByteArray("orvalith-open\n/a\xff.kab\n") << QString();
    // The path alone is 8193 bytes long: the slash and 8192 letters.
    QTest::newRow("longer than the limit")
        << (QByteArray("orvalith-open\n/") + QByteArray(8192, 'a') + QByteArray("\n")) << QString();
}

void tst_InstanceChannel::messagesAreReadStrictly()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, path);
    const std::optional<HandOver> parsed = instanceChannel::parseHandOver(message);
    QCOMPARE(parsed.has_value(), !path.isEmpty());
    if (parsed) {
        QCOMPARE(parsed->path, path);
        // With nothing after the command word, the token must come out empty.
        QCOMPARE(parsed->activationToken, QByteArray());
    }
}

void tst_InstanceChannel::messagesCarryTheLaunchersToken_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("path"); // empty: refused
    QTest::addColumn<QByteArray>("token");
    QTest::newRow("an X11 startup id") << QByteArray("orvalith-open launcher-42_TIME1234567\n/home/anna/anna.kab\n")
                                       << QStringLiteral("/home/anna/anna.kab")
                                       << QByteArray("launcher-42_TIME1234567");
    QTest::newRow("a Wayland token") << QByteArray("orvalith-open 8f1c2a9e-3b7d\n/anna.kab\n")
                                     << QStringLiteral("/anna.kab") << QByteArray("8f1c2a9e-3b7d");
    // Only one blank followed by a nonempty token passes. A doubled, trailing or missing blank
    // refuses the whole message, path included.
    QTest::newRow("two blanks") << QByteArray("orvalith-open  x\n/anna.kab\n") << QString() << QByteArray();
    QTest::newRow("a blank and nothing") << QByteArray("orvalith-open \n/anna.kab\n") << QString() << QByteArray();
    QTest::newRow("no blank") << QByteArray("orvalith-openx\n/anna.kab\n") << QString() << QByteArray();
    QTest::newRow("an escape in the token")
        << QByteArray("orvalith-open a\x1b[31m\n/anna.kab\n") << QString() << QByteArray();
    QTest::newRow("a token too long") << (QByteArray("orvalith-open ") + QByteArray(513, 't') + "\n/anna.kab\n")
                                      << QString() << QByteArray();
    // A first line with a token but no path line is refused.
    QTest::newRow("only the first line") << QByteArray("orvalith-open token\n") << QString() << QByteArray();
}

void tst_InstanceChannel::messagesCarryTheLaunchersToken()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, path);
    QFETCH(QByteArray, token);
    const std::optional<HandOver> parsed = instanceChannel::parseHandOver(message);
    // The round trip below runs only for accepted rows: writing the parsed hand-over again must
    // give back exactly the bytes that were read, blank and final line end included.
    QCOMPARE(parsed.has_value(), !path.isEmpty());
    if (parsed) {
        QCOMPARE(parsed->path, path);
        QCOMPARE(parsed->activationToken, token);
        // What a later start sends is read back the same.
        QCOMPARE(instanceChannel::handOverMessage(*parsed), message);
    }
}

void tst_InstanceChannel::aFileIsHandedOverAndTaken()
{
    InstanceChannelServer server;
    // No hand-over can arrive before handOver spins the event loop, so connecting Received after
    // listen misses nothing.
    QVERIFY(server.listen(m_socketPath));
    Received received(server);

    QVERIFY(handOver(QStringLiteral("/home/anna/anna.kab")));
    QCOMPARE(received.handOvers.size(), 1);
    QCOMPARE(received.handOvers.constFirst().path, QStringLiteral("/home/anna/anna.kab"));
    // A message sent without a token gives an empty token on the server's side.
    QCOMPARE(received.handOvers.constFirst().activationToken, QByteArray());

    // The channel stays open for the next start, whose launcher's token comes with its file.
    QVERIFY(handOver(QStringLiteral("/home/ben/ben.kab"), QByteArrayLiteral("launcher_TIME77")));
    QCOMPARE(received.handOvers.size(), 2);
    QCOMPARE(received.handOvers.constLast().path, QStringLiteral("/home/ben/ben.kab"));
    QCOMPARE(received.handOvers.constLast().activationToken, QByteArrayLiteral("launcher_TIME77"));

    // A token that cannot travel stays behind; the file still goes.
    QVERIFY(handOver(QStringLiteral("/home/cy/cy.kab"), QByteArrayLiteral("two words")));
    QCOMPARE(received.handOvers.size(), 3);
    // The file arrives, but with an empty token.
    QCOMPARE(received.handOvers.constLast().activationToken, QByteArray());

    // The socket is its owner's alone.
    QCOMPARE(QFile::permissions(m_socketPath)
            & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
        QFileDevice::Permissions());
}

void tst_InstanceChannel::garbageIsDroppedUnread_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("closeAfterWriting");
    // How long to wait for the server to close the connection; unused when the intruder closes it
    // itself.
    QTest::addColumn<int>("droppedWithinMs");
    // What the server cannot take is dropped at once; a message that never
    // ends, once the server stops waiting for it.
    QTest::newRow("noise") << QByteArray("\x01\x02\x03 hello\n\n") << false << 1000;
    QTest::newRow("endless line") << QByteArray(20000, 'x') << false << 1000;
    // This row ends only when the server stops waiting for the rest, so 6000 ms bounds how long
    // that wait may be.
    QTest::newRow("half a message, then silence") << QByteArray("orvalith-open\n/anna") << false << 6000;
    QTest::newRow("half a message, then gone") << QByteArray("orvalith-open\n/anna") << true << 0;
}

void tst_InstanceChannel::garbageIsDroppedUnread()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, closeAfterWriting);
    QFETCH(int, droppedWithinMs);
    InstanceChannelServer server;
    QVERIFY(server.listen(m_socketPath));
    Received received(server);

    QLocalSocket intruder;
    // A raw socket on this thread that sends bytes no real client would send.
    intruder.connectToServer(m_socketPath);
    QVERIFY(intruder.waitForConnected(3000));
    intruder.write(bytes);
    intruder.flush();
    if (closeAfterWriting)
        intruder.disconnectFromServer();
    // QTRY processes events while it polls, which lets the server read and drop the connection;
    // the intruder turns unconnected only once the server has closed it.
    if (!closeAfterWriting)
        QTRY_COMPARE_WITH_TIMEOUT(intruder.state(), QLocalSocket::UnconnectedState, droppedWithinMs);
    // A short wait with events processed, so that a hand-over emitted late would still be counted.
    QTest::qWait(50);
    QCOMPARE(received.handOvers.size(), 0);

    // A proper hand-over still works afterwards.
    QVERIFY(handOver(QStringLiteral("/anna.kab")));
    QCOMPARE(received.handOvers.size(), 1);
}

void tst_InstanceChannel::nobodyListeningIsNoHandOver()
{
    // No server yet at the socket path, so the client must report failure.
    QVERIFY(!handOver(QStringLiteral("/anna.kab")));
    // A socket file left behind by an instance that is gone: a new instance
    // takes its place.
    {
        // Listens, and is destroyed at the end of the block, before the next server uses the same
        // path.
        InstanceChannelServer gone;
        QVERIFY(gone.listen(m_socketPath));
    }
    InstanceChannelServer server;
    QVERIFY(server.listen(m_socketPath));
    QVERIFY(handOver(QStringLiteral("/anna.kab")));
}

void tst_InstanceChannel::onlyASocketIsReplaced()
{
    // Whatever else lies at the socket's path is left as it is, and the
    // program runs without hand-over.
    QFile other(m_socketPath);
    // A regular file with known content takes the socket's place.
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("notes");
    other.close();
    InstanceChannelServer server;
    // listen returns false here; the read-back below checks that the file was neither removed nor
    // overwritten.
    QVERIFY(!server.listen(m_socketPath));
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("notes"));
}

void tst_InstanceChannel::theFolderIsTheUsersAlone_data()
{
    QTest::addColumn<QString>("runtime"); // the runtime folder, as makeFolder makes it; "unset": none given
    QTest::addColumn<QString>("ownTemp"); // <temp>/orvalith-<uid> before the choice
    QTest::addColumn<QString>("chosen"); // "runtime", "own temp" or "none"
    QTest::newRow("a private runtime folder") << "private"
                                              << "absent"
                                              << "runtime";
    QTest::newRow("no runtime folder") << "unset"
                                       << "absent"
                                       << "own temp";
    QTest::newRow("a runtime folder that is not there") << "absent"
                                                        << "absent"
                                                        << "own temp";
    QTest::newRow("a runtime folder open to others (0755)") << "open"
                                                            << "absent"
                                                            << "own temp";
    QTest::newRow("a runtime folder of nobody's") << "nobody's"
                                                  << "absent"
                                                  << "own temp";
    // A symlink is refused even though it leads to a private folder of this user's.
    QTest::newRow("a runtime folder that is a symlink") << "symlink"
                                                        << "absent"
                                                        << "own temp";
    QTest::newRow("the own temp folder made before") << "unset"
                                                     << "private"
                                                     << "own temp";
    QTest::newRow("the own temp folder made by nobody") << "unset"
                                                        << "nobody's"
                                                        << "none";
    QTest::newRow("the own temp folder open to all (0777)") << "unset"
                                                            << "open to all"
                                                            << "none";
    // Both folders are 0755, so neither passes and no folder is chosen.
    QTest::newRow("the own temp folder open to others (0755)") << "open"
                                                               << "open"
                                                               << "none";
    QTest::newRow("the own temp folder a symlink to a private folder") << "unset"
                                                                       << "symlink"
                                                                       << "none";
}

void tst_InstanceChannel::theFolderIsTheUsersAlone()
{
    QFETCH(QString, runtime);
    QFETCH(QString, ownTemp);
    QFETCH(QString, chosen);
    // Only rows that hand a folder to nobody need root; the rest run as any user.
    if ((runtime == QLatin1String("nobody's") || ownTemp == QLatin1String("nobody's")) && ::geteuid() != 0)
        ORVALITH_SKIP_WITHOUT_TOOL("giving a folder to nobody needs root");
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString runtimeFolder = temp.filePath(QStringLiteral("runtime"));
    // Named from the real user id, inside the folder that privateFolder is given as the temp base.
    const QString ownTempFolder = temp.filePath(QStringLiteral("orvalith-%1").arg(::getuid()));
    // "unset" makes no runtime folder, and below privateFolder gets an empty runtime path instead.
    QVERIFY(makeFolder(runtimeFolder, runtime == QLatin1String("unset") ? QStringLiteral("absent") : runtime));
    QVERIFY(makeFolder(ownTempFolder, ownTemp));

    // Returns the folder chosen, or an empty string when neither candidate is fit.
    const QString folder
        = instanceChannel::privateFolder(runtime == QLatin1String("unset") ? QString() : runtimeFolder, temp.path());

    if (chosen == QLatin1String("none")) {
        QCOMPARE(folder, QString());
        return;
    }
    // Where the own temp folder was absent before, it must exist now, so privateFolder made it.
    QCOMPARE(folder, chosen == QLatin1String("runtime") ? runtimeFolder : ownTempFolder);
    // Whichever it is, it is this user's folder alone.
    struct stat status { };
    // lstat does not follow links, so a symlink would fail the directory check below.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &status), 0);
    QVERIFY(S_ISDIR(status.st_mode));
    QCOMPARE(status.st_uid, ::getuid());
    // Masking with 0777 drops the type and special bits; what remains must be exactly 0700.
    QCOMPARE(status.st_mode & 0777, mode_t(0700));
}

// A listener of another user at the socket's path (one who got there first)
// is not sent the file's path, nor anything else.
void tst_InstanceChannel::anotherUsersListenerIsSentNothing()
{
    if (!NobodyListener::setprivAvailable())
        ORVALITH_SKIP_WITHOUT_TOOL("setpriv (util-linux) is needed to listen as nobody");
    if (::geteuid() != 0)
        ORVALITH_SKIP_WITHOUT_TOOL("listening as nobody needs root");
    // A folder of nobody's, where nobody listens.
    QVERIFY(::chown(QFile::encodeName(m_folder->path()).constData(), UnprivilegedRow::kNobody, UnprivilegedRow::kNobody)
        == 0);
    NobodyListener nobody;
    QVERIFY2(nobody.start(QStringLiteral(ORVALITH_SQUATTER_EXE), m_socketPath), qPrintable(nobody.said()));

    // The client must return false when the listener at the path belongs to another user.
    QVERIFY(!handOver(QStringLiteral("/root/anna.kab")));
    // finish ends the listener; the test requires its result to be 0.
    QCOMPARE(nobody.finish(), 0);
}

// Makes the application object and runs the private slots in order, with init before each.
QTEST_MAIN(tst_InstanceChannel)
#include "tst_instancechannel.moc"
