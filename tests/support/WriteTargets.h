#pragma once

#include "RequiredTool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstring>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// The places a write may be pointed at, each prepared in a folder of its
// own, and a record of everything in that folder before the write, so that
// a row can check that nothing but the intended file changed.
namespace writeTargets {

enum class Target {
    NewFile,
    EarlierFile,
    LinkToFile,
    Device,
    Fifo,
    Socket,
    Folder,
    DanglingLink,
    ReadOnlyFile,
    ReadOnlyFolder,
    FullDisk,
    TheInput,
    HardLinkToInput,
    DotSlashInput,
    LinkToInput,
};

struct Row {
    const char* tag;
    Target target;
    const char* reason; // what the refusal says; empty when the file is written
};

inline constexpr std::array<Row, 15> kRows = { {
    { "new file", Target::NewFile, "" },
    { "earlier file", Target::EarlierFile, "" },
    { "link to a file", Target::LinkToFile, "" },
    { "device node", Target::Device, "It is a device, not an ordinary file, so it is left as it is." },
    { "named pipe", Target::Fifo, "It is a named pipe, not an ordinary file, so it is left as it is." },
    { "socket", Target::Socket, "It is a socket, not an ordinary file, so it is left as it is." },
    { "folder", Target::Folder, "It is a folder, not a file, so it is left as it is." },
    { "dangling link", Target::DanglingLink, "It is a link to nothing, so it is left as it is." },
    { "read-only file", Target::ReadOnlyFile, "It is read-only, so it is left as it is." },
    { "read-only folder", Target::ReadOnlyFolder, "Its folder is read-only, so nothing is written there." },
    { "full disk", Target::FullDisk, "No space left on device." },
    { "the input", Target::TheInput, "It is one of the files being read, so it is left as it is." },
    { "hard link to the input", Target::HardLinkToInput, "It is one of the files being read, so it is left as it is." },
    { "input as ./", Target::DotSlashInput, "It is one of the files being read, so it is left as it is." },
    { "link to the input", Target::LinkToInput, "It is one of the files being read, so it is left as it is." },
} };

inline bool isInputRow(Target target) { return target >= Target::TheInput; }

// Adds one data row per target: columns "target" and "reason". Rows that
// write over the run's input need a run that reads one.
inline void addRows(bool withInputRows)
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("reason");
    for (const Row& row : kRows) {
        if (withInputRows || !isInputRow(row.target))
            QTest::newRow(row.tag) << row.target << QString::fromLatin1(row.reason);
    }
}

// The reading file of ANNA MARIA, born 5 March 1980.
inline const QByteArray kInputBytes = QByteArray::fromHex("96a3a39675a296a79e960d0a8a0d0aa2b6c7b8bd0d0a868e8d850d0a");
inline const QByteArray kEarlierBytes = "the earlier file, which a failed write must leave whole\n";

// What one path is: its kind, inode and device numbers, mode, and what it
// holds (the bytes of a file, the text of a link).
struct PathState {
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t device = 0;
    nlink_t links = 0;
    QByteArray content;

    friend bool operator==(const PathState&, const PathState&) = default;
};

inline PathState stateOf(const QString& path)
{
    PathState state;
    struct stat status { };
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &status) != 0)
        return state;
    state = { status.st_mode, status.st_ino, status.st_rdev, status.st_nlink, {} };
    if (S_ISLNK(status.st_mode)) {
        state.content = QFile::encodeName(QFileInfo(path).symLinkTarget());
    } else if (S_ISREG(status.st_mode)) {
        QFile file(path);
        state.content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return state;
}

using TreeState = QMap<QString, PathState>;

// Everything under `root`, hidden files included, links not followed.
inline TreeState treeStateOf(const QString& root)
{
    TreeState tree;
    QDirIterator entries(
        root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        tree.insert(path, stateOf(path));
    }
    return tree;
}

// One target, made ready in a temporary folder beside the run's input file
// "input.kab". The target is named `fileName` (such as "report.txt"), so
// that a folder of outputs names it the same way.
class Scene {
public:
    Scene(Target target, const QString& fileName)
    {
        if (!m_folder.isValid()) {
            fail(QStringLiteral("no temporary folder"));
            return;
        }
        m_root = m_folder.path();
        m_inputPath = m_root + QStringLiteral("/input.kab");
        if (!put(m_inputPath, kInputBytes)) {
            fail(QStringLiteral("the input could not be written"));
            return;
        }
        m_targetPath = m_root + QLatin1Char('/') + fileName;
        m_writtenPath = m_targetPath;
        const QByteArray native = QFile::encodeName(m_targetPath);
        switch (target) {
        case Target::NewFile:
            break;
        case Target::EarlierFile:
            put(m_targetPath, kEarlierBytes);
            break;
        case Target::LinkToFile:
            m_writtenPath = m_root + QStringLiteral("/real-") + fileName;
            put(m_writtenPath, kEarlierBytes);
            QFile::link(m_writtenPath, m_targetPath);
            break;
        case Target::Device:
            // The same device as /dev/null, made here: never a system path.
            if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                fail(QStringLiteral("only the superuser can make a device node"), true);
                return;
            }
            break;
        case Target::Fifo:
            ::mkfifo(native.constData(), 0666);
            break;
        case Target::Socket:
            bindSocket(native);
            break;
        case Target::Folder:
            QDir().mkdir(m_targetPath);
            break;
        case Target::DanglingLink:
            QFile::link(m_root + QStringLiteral("/nothing"), m_targetPath);
            break;
        case Target::ReadOnlyFile:
            put(m_targetPath, kEarlierBytes);
            ::chmod(native.constData(), 0444);
            break;
        case Target::ReadOnlyFolder:
            m_targetPath = m_writtenPath = m_root + QStringLiteral("/locked/") + fileName;
            QDir().mkdir(m_root + QStringLiteral("/locked"));
            put(m_targetPath, kEarlierBytes);
            ::chmod(QFile::encodeName(m_root + QStringLiteral("/locked")).constData(), 0555);
            break;
        case Target::FullDisk:
            if (!mountFullDisk(fileName))
                return;
            break;
        case Target::TheInput:
            m_targetPath = m_inputPath;
            break;
        case Target::HardLinkToInput:
            ::link(QFile::encodeName(m_inputPath).constData(), native.constData());
            break;
        case Target::DotSlashInput:
            m_targetPath = m_root + QStringLiteral("/./input.kab");
            break;
        case Target::LinkToInput:
            QFile::link(m_inputPath, m_targetPath);
            break;
        }
        m_before = treeStateOf(m_root);
        m_ready = true;
    }

    ~Scene()
    {
        if (!m_mountPoint.isEmpty())
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
        // The temporary folder can be removed again.
        ::chmod(QFile::encodeName(m_root + QStringLiteral("/locked")).constData(), 0755);
        if (m_socket >= 0)
            ::close(m_socket);
    }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // False when the scene could not be made; the row has then failed (or,
    // with a tool missing outside the test command, skipped).
    bool isReady() const { return m_ready; }
    const QString& problem() const { return m_problem; }
    bool needsPrivilege() const { return m_needsPrivilege; }

    const QString& root() const { return m_root; }
    const QString& targetPath() const { return m_targetPath; }
    const QString& inputPath() const { return m_inputPath; }
    // Where a written file must be found: the target, or the file it links to.
    const QString& writtenPath() const { return m_writtenPath; }

    // The paths that changed since the scene was made, with what changed.
    QStringList changes() const
    {
        QStringList changed;
        const TreeState now = treeStateOf(m_root);
        for (auto entry = m_before.cbegin(); entry != m_before.cend(); ++entry) {
            if (!now.contains(entry.key()))
                changed << entry.key() + QStringLiteral(" is gone");
            else if (now.value(entry.key()) != entry.value())
                changed << entry.key() + QStringLiteral(" changed");
        }
        for (auto entry = now.cbegin(); entry != now.cend(); ++entry) {
            if (!m_before.contains(entry.key()))
                changed << entry.key() + QStringLiteral(" is new");
        }
        return changed;
    }

    // What a written row may change: the file written, which stays what it
    // was (an ordinary file, or the link's file, the link untouched).
    QStringList changesBesidesTheWrittenFile() const
    {
        QStringList changed = changes();
        const QString written = QFileInfo(m_writtenPath).absoluteFilePath();
        changed.removeAll(written + QStringLiteral(" changed"));
        changed.removeAll(written + QStringLiteral(" is new"));
        return changed;
    }

    QByteArray writtenContent() const { return stateOf(m_writtenPath).content; }

private:
    void fail(const QString& problem, bool needsPrivilege = false)
    {
        m_problem = problem;
        m_needsPrivilege = needsPrivilege;
    }

    static bool put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    void bindSocket(const QByteArray& path)
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (m_socket >= 0 && std::size_t(path.size()) < sizeof(address.sun_path)) {
            std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
            ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        }
    }

    // A small file system of its own, holding an earlier target and filled
    // up to the last byte.
    bool mountFullDisk(const QString& fileName)
    {
        const QString mountPoint = m_root + QStringLiteral("/full");
        QDir().mkdir(mountPoint);
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=256k,mode=0777") != 0) {
            fail(QStringLiteral("only the superuser can mount a small file system: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno))),
                true);
            return false;
        }
        m_mountPoint = mountPoint;
        m_targetPath = m_writtenPath = mountPoint + QLatin1Char('/') + fileName;
        put(m_targetPath, kEarlierBytes);
        QFile filler(mountPoint + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            fail(QStringLiteral("the filler could not be made"));
            return false;
        }
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) { }
        const QByteArray last(1, 'f');
        while (filler.write(last) > 0) { }
        return true;
    }

    QTemporaryDir m_folder;
    QString m_root;
    QString m_inputPath;
    QString m_targetPath;
    QString m_writtenPath;
    QString m_mountPoint;
    QString m_problem;
    TreeState m_before;
    int m_socket = -1;
    bool m_ready = false;
    bool m_needsPrivilege = false;
};

// Makes the row's scene; false (the row failed or skipped) when it cannot be.
#define WRITE_TARGETS_READY(scene)                                                                                     \
    do {                                                                                                               \
        if (!(scene).isReady()) {                                                                                      \
            if ((scene).needsPrivilege() && ::geteuid() != 0)                                                          \
                ORVALITH_SKIP_WITHOUT_TOOL(qPrintable((scene).problem()));                                             \
            QFAIL(qPrintable((scene).problem()));                                                                      \
        }                                                                                                              \
    } while (false)

} // namespace writeTargets

Q_DECLARE_METATYPE(writeTargets::Target)
