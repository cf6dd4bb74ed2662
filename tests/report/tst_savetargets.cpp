/*
 * Checks what writeReadingFile may replace, going by what sits at the path. An ordinary file is
 * replaced whole, and a symbolic link to a file gets the file written while staying a link. A
 * pipe, device node, socket, folder, link to a pipe or dangling link is refused with a reason and
 * left as it was. init gives each test function a fresh temporary folder. The refusal test builds
 * one kind of target per row with POSIX calls and compares lstat results before and after the
 * save.
 */
#include "ReadingFile.h"
#include "RequiredTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

// What a save may replace: an ordinary file, or the file a link points to;
// never anything else.
class tst_SaveTargets : public QObject {
    Q_OBJECT

private slots:
    void init();
    void ordinaryFileIsReplacedWhole();
    void refusesWhatIsNotAnOrdinaryFile_data();
    void refusesWhatIsNotAnOrdinaryFile();
    void linkToAFileWritesTheFileAndStaysALink();

private:
    // Recreated by init before each test; assigning the new folder destroys the previous
    // QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_folder;
};

namespace {

// Giving the length keeps all six bytes exactly as written, with no terminating zero involved.
const QByteArray kContent("\x9e\xa3\xa3\x96\r\n", 6);

// A listening socket bound at `path`, closed with the guard.
struct BoundSocket {
    int descriptor = -1;
    ~BoundSocket()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    bool bind(const QByteArray& path)
    {
        // The descriptor is stored before the checks below, so the destructor closes it even when
        // the path is too long.
        descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The path must leave room for a terminating zero, which the zero-initialised address
        // supplies.
        if (descriptor < 0 || std::size_t(path.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        // Binding creates the socket file at the path, which is the target the refusal test needs.
        return ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as a marker that differs from kContent, so the comparison
    // fails instead of matching empty data.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

void tst_SaveTargets::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_SaveTargets::ordinaryFileIsReplacedWhole()
{
    // The earlier file holds 100 bytes, more than the new six, so any leftover tail would show in
    // the comparison.
    const QString path = m_folder->filePath(QStringLiteral("anna.kab"));
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(QByteArray(100, 'x'));
    earlier.close();
    const FileWriteResult result = writeReadingFile(path, kContent);
    QVERIFY2(result.written, qPrintable(result.reason));
    QCOMPARE(readAll(path), kContent);
}

void tst_SaveTargets::refusesWhatIsNotAnOrdinaryFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("character device") << "device";
    QTest::newRow("socket") << "socket";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to a pipe") << "link to fifo";
    QTest::newRow("link to nothing") << "dangling link";
}

void tst_SaveTargets::refusesWhatIsNotAnOrdinaryFile()
{
    QFETCH(QString, kind);
    const QString path = m_folder->filePath(QStringLiteral("target.kab"));
    const QByteArray native = QFile::encodeName(path);
    BoundSocket socket;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        // The same device as /dev/null: harmless, and only root may make it.
        if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QVERIFY2(::geteuid() != 0, "root can make device nodes");
        // For a user other than root, mknod fails and no node exists, so the row is skipped rather
        // than failed.
        if (!QFileInfo(path).exists())
            ORVALITH_SKIP_WITHOUT_TOOL("Only the superuser can make a device node");
    } else if (kind == QLatin1String("socket")) {
        QVERIFY(socket.bind(native));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("link to fifo")) {
        const QString fifo = m_folder->filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, path));
    } else {
        QVERIFY(QFile::link(m_folder->filePath(QStringLiteral("nothing.kab")), path));
    }
    struct stat before { };
    // lstat examines a link itself rather than what it points to, so links are compared as links.
    QCOMPARE(::lstat(native.constData(), &before), 0);

    // Returns at once: a pipe nobody reads from is never opened.
    const FileWriteResult result = writeReadingFile(path, kContent);
    QVERIFY(!result.written);
    QVERIFY(!result.reason.isEmpty());

    struct stat after { };
    QCOMPARE(::lstat(native.constData(), &after), 0);
    // Mode, inode and device number together show the target was neither replaced nor turned into
    // another kind of file.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
    // Nothing was left beside it either.
    QCOMPARE(
        QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QStringLiteral("target")),
        QFileInfo(path).isDir() ? QStringList {} : QStringList { QStringLiteral("target.kab") });
}

void tst_SaveTargets::linkToAFileWritesTheFileAndStaysALink()
{
    const QString target = m_folder->filePath(QStringLiteral("real.kab"));
    const QString link = m_folder->filePath(QStringLiteral("link.kab"));
    QFile earlier(target);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    QVERIFY(QFile::link(target, link));

    const FileWriteResult result = writeReadingFile(link, kContent);
    QVERIFY2(result.written, qPrintable(result.reason));
    // The save must keep link.kab as a link to real.kab rather than replace it with a plain file.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(readAll(target), kContent);
}

QTEST_GUILESS_MAIN(tst_SaveTargets)
#include "tst_savetargets.moc"
