/*
 * Tests CheckForUpdateReminder, which reads a stored date from settings and asks whether to look
 * for an update once that date is 15 or more days from today, in either direction. After asking,
 * and on a first start, it stores today's date; on Yes it opens the download page. Key and value
 * go through ShiftEncode, and the helpers here rebuild both on their own. init and cleanup give
 * each test function a fresh temporary folder for its settings file. The later tests check that
 * stores which are not ordinary files, are links, are read-only, or fail while the question is
 * open are handled without asking, blocking or changing what is on disk.
 */
#include "RecordingUiServices.h"
#include "RequiredTool.h"
#include "TextShift.h"
#include "UnprivilegedRow.h"
#include "UpdateReminder.h"
#include "WebAddresses.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Readable failure messages for stored dates; found by argument-dependent
// lookup, so it lives outside any namespace.
static char* toString(const std::optional<QDate>& date)
{
    // An empty optional prints as "no setting", so a missing key and an invalid date read
    // differently in a failure.
    return QTest::toString(date ? date->toString(Qt::ISODate) : QStringLiteral("no setting"));
}

namespace {

// Compared character for character, carriage return included.
const QString kQuestion
    = QStringLiteral("There maybe an update to this software available\rDo you want to check for an update?");

// Where the setting lives, written out here rather than taken from
// the code under test.
QString settingKey() { return QStringLiteral("Settings/") + ShiftEncode(u"Duration"); }

// Formats the date as yyyy-MM-dd and then shifts it, the form the program stores.
QString storedText(const QDate& date) { return ShiftEncode(date.toString(QStringLiteral("yyyy-MM-dd"))); }

// The stored date as the program would read it; empty when there is no
// setting, invalid when it holds no date.
std::optional<QDate> storedDate(const QSettings& settings)
{
    // Checking for the key first keeps a missing setting apart from one that holds no date.
    if (!settings.contains(settingKey()))
        return std::nullopt;
    // fromString with a fixed format gives an invalid date for any other text, such as 2023-02-30
    // or a trailing character.
    return QDate::fromString(ShiftDecode(settings.value(settingKey()).toString()), QStringLiteral("yyyy-MM-dd"));
}

// Empty when the file cannot be opened, the same as for an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only if every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Settings file content holding `date`, written by QSettings itself.
QByteArray fileHolding(const QDate& date)
{
    // The folder and its file are removed when the function returns, after the bytes have been
    // read.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("made.ini"));
    {
        // Scoped so that the QSettings destructor writes the file before fileBytes reads it.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(settingKey(), storedText(date));
    }
    return fileBytes(path);
}

// Every entry of a folder as lstat sees it, one line each: what it is, which
// inode, which device it stands for, and where a link leads.
QStringList folderEntries(const QString& folder)
{
    QStringList lines;
    // Hidden and system entries are included and sorted by name, so two listings can be compared
    // line by line.
    const QStringList names
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        struct stat status { };
        // lstat describes a link itself rather than what it leads to, so a replaced or retargeted
        // link shows up.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            lines << name + QStringLiteral(": gone");
            continue;
        }
        // Mode in octal, inode, device numbers and, for regular files only, size: any file that
        // was replaced, rewritten to a new length or remade changes its line.
        lines << QStringLiteral("%1: mode %2, inode %3, device %4:%5, size %6, link to \"%7\"")
                     .arg(name)
                     .arg(status.st_mode, 0, 8)
                     .arg(status.st_ino)
                     .arg(major(status.st_rdev))
                     .arg(minor(status.st_rdev))
                     .arg(S_ISREG(status.st_mode) ? status.st_size : 0)
                     .arg(QFileInfo(path).isSymLink() ? QFile::symLinkTarget(path) : QString());
    }
    return lines;
}

// A socket bound to a path, closed when it goes.
struct BoundSocket {
    // -1 means no socket is open.
    int descriptor = -1;
    ~BoundSocket()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    bool bind(const QByteArray& path)
    {
        // The socket is made before the length check, so even a failed bind leaves a descriptor
        // for the destructor to close.
        descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The path must leave room for the terminating zero, which the zero-initialised address
        // supplies.
        if (descriptor < 0 || std::size_t(path.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        return ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
};

// Opening a pipe to read waits for a writer. So that a check that does so
// fails rather than hangs, this opens the pipe for writing (and closes it at
// once) from a thread of its own once `patience` has gone by.
class PipeWriterOfLastResort {
public:
    // The thread starts in the initialiser list and reads m_done, which is declared before
    // m_thread and so is already set up.
    PipeWriterOfLastResort(const QString& pipe, std::chrono::milliseconds patience)
        : m_thread([this, path = QFile::encodeName(pipe), patience] {
            const auto deadline = std::chrono::steady_clock::now() + patience;
            // Checks every 20 milliseconds until the destructor asks it to stop.
            while (!m_done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                // Until the deadline it does nothing, so a check that never opens the pipe is
                // never disturbed.
                if (std::chrono::steady_clock::now() < deadline)
                    continue;
                // Succeeds only while someone is waiting to read.
                const int descriptor = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                if (descriptor >= 0)
                    ::close(descriptor);
            }
        })
    {
    }
    ~PipeWriterOfLastResort()
    {
        // The loop ends within one sleep of this, and join waits for it.
        m_done = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_done { false };
    std::thread m_thread;
};

// Services that look at the settings file on disk at the moment the browser
// is asked to open a page.
class DiskWatchingServices final : public UiServices {
public:
    explicit DiskWatchingServices(QString settingsPath)
        : m_settingsPath(std::move(settingsPath))
    {
    }

    // Records every call the code under test makes; all four services are passed on to it.
    RecordingUiServices recorder;
    // The settings file's bytes as they were when the page was requested.
    QByteArray fileWhenOpening;

    MessageAnswer showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override
    {
        return recorder.showMessage(parent, text, icon, buttons);
    }
    QString chooseFile(QWidget* parent, const FileDialogRequest& request) override
    {
        return recorder.chooseFile(parent, request);
    }
    bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) override
    {
        return recorder.choosePrinter(parent, printer, preselected);
    }
    void openUrl(const QUrl& address) override
    {
        // Taken before the call is passed on, so it shows what was on disk at that very moment.
        fileWhenOpening = fileBytes(m_settingsPath);
        recorder.openUrl(address);
    }

private:
    QString m_settingsPath;
};

} // namespace

class tst_UpdateReminder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void check_data();
    void check();
    void unreadableValueCountsAsFirstStart_data();
    void unreadableValueCountsAsFirstStart();
    void truncatedFileCountsAsFirstStart();
    void writesTheDateBeforeOpeningThePage();
    void asksAgainOnlyFifteenDaysAfterAsking();
    void readsBackWhatItWroteThroughTheFile();
    void programSettingsAreNamedAfterTheExecutable();

    void leavesWhatIsNotAnOrdinaryFileAlone_data();
    void leavesWhatIsNotAnOrdinaryFileAlone();
    void linkToAnOrdinaryFileIsWrittenThroughAndKept_data();
    void linkToAnOrdinaryFileIsWrittenThroughAndKept();
    void asksOnlyWhenTheDateCanBeStored_data();
    void asksOnlyWhenTheDateCanBeStored();
    void failedWriteIsNotReported();

private:
    // Lives in the per-function folder, so each test function starts with no file.
    QString settingsPath() const { return m_folder->filePath(QStringLiteral("reminder.ini")); }
    std::unique_ptr<QSettings> openSettings() const
    {
        return std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
    }

    // Kept for the whole test case, since the environment variable points at it throughout.
    QTemporaryDir m_programSettingsFolder;
    // Held by pointer so that init can make a new folder and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_UpdateReminder::initTestCase()
{
    // The program's own store goes to a throw-away folder, never the user's.
    QVERIFY(m_programSettingsFolder.isValid());
    // Set before any QSettings looks up its default location, which on this platform follows
    // XDG_CONFIG_HOME.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_programSettingsFolder.path()));
}

void tst_UpdateReminder::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_UpdateReminder::cleanup() { m_folder.reset(); }

// Each row gives today, what is stored beforehand, the answer to give, whether a question is
// expected, and the date and addresses expected afterwards.
void tst_UpdateReminder::check_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<std::optional<QDate>>("stored");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QDate>("storedAfter");
    QTest::addColumn<QList<QUrl>>("opened");

    // 5 March 2024; the rows place stored dates at offsets from it.
    const QDate today(2024, 3, 5);
    const QList<QUrl> nothing;
    const QList<QUrl> download { QUrl(QString::fromLatin1(WebAddresses::kDownloadPage)) };
    const auto yes = MessageAnswer::Yes;
    const auto no = MessageAnswer::No;

    // No setting: no question, and today is stored.
    QTest::newRow("first start") << today << std::optional<QDate>() << yes << false << today << nothing;
    QTest::newRow("same day") << today << std::optional(today) << yes << false << today << nothing;
    // 20 February to 5 March 2024 spans the leap day.
    QTest::newRow("14 days ago") << today << std::optional(today.addDays(-14)) << yes << false << today.addDays(-14)
                                 << nothing;
    // 14 days either way is too soon, and the stored date is left as it was.
    QTest::newRow("14 days ahead") << today << std::optional(today.addDays(14)) << yes << false << today.addDays(14)
                                   << nothing;
    QTest::newRow("15 days ago, Yes") << today << std::optional(today.addDays(-15)) << yes << true << today << download;
    QTest::newRow("15 days ago, No") << today << std::optional(today.addDays(-15)) << no << true << today << nothing;
    // 15 days ahead asks too, so the gap is counted in both directions.
    QTest::newRow("15 days ahead, No") << today << std::optional(today.addDays(15)) << no << true << today << nothing;
    QTest::newRow("20 days ahead, Yes") << today << std::optional(today.addDays(20)) << yes << true << today
                                        << download;
    // 26 December to 10 January is 5 days to the year's end plus 10, which makes 15.
    QTest::newRow("15 days ago across new year")
        << QDate(2024, 1, 10) << std::optional(QDate(2023, 12, 26)) << no << true << QDate(2024, 1, 10) << nothing;
    // One day less gives 14, so no question and no change to the stored date.
    QTest::newRow("14 days ago across new year")
        << QDate(2024, 1, 9) << std::optional(QDate(2023, 12, 26)) << no << false << QDate(2023, 12, 26) << nothing;
    QTest::newRow("years ago, Yes") << today << std::optional(QDate(2009, 7, 1)) << yes << true << today << download;
}

void tst_UpdateReminder::check()
{
    QFETCH(QDate, today);
    QFETCH(std::optional<QDate>, stored);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, asks);
    QFETCH(QDate, storedAfter);
    QFETCH(QList<QUrl>, opened);

    const auto settings = openSettings();
    // The first-start row leaves the key absent.
    if (stored)
        settings->setValue(settingKey(), storedText(*stored));
    RecordingUiServices services;
    // The queued answer is taken by the question; it stays unused when no question is asked.
    services.messageAnswers.enqueue(answer);

    // The overload that takes an open QSettings and the day to count as today.
    CheckForUpdateReminder(services, *settings, today);

    if (asks) {
        QCOMPARE(services.messages.size(), 1);
        const RecordingUiServices::Message& question = services.messages.constFirst();
        QCOMPARE(question.text, kQuestion);
        QCOMPARE(question.icon, MessageIcon::Information);
        QCOMPARE(question.buttons, MessageButtons::YesNo);
    } else {
        // messageTexts shows the texts of any unexpected message on failure.
        QCOMPARE(services.messageTexts(), QStringList());
    }
    // Either today or the untouched earlier date, as the row says.
    QCOMPARE(storedDate(*settings), std::optional(storedAfter));
    QCOMPARE(services.openedUrls, opened);
}

void tst_UpdateReminder::unreadableValueCountsAsFirstStart_data()
{
    QTest::addColumn<QVariant>("value");

    // None of these decodes to a date in the stored format, so each must act like a missing
    // setting.
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("plain date, not shifted") << QVariant(QStringLiteral("2024-02-01"));
    QTest::newRow("shifted words") << QVariant(ShiftEncode(u"last Tuesday"));
    QTest::newRow("shifted date in another form") << QVariant(ShiftEncode(u"01/02/2024"));
    QTest::newRow("shifted impossible date") << QVariant(ShiftEncode(u"2023-02-30"));
    QTest::newRow("shifted date cut short") << QVariant(ShiftEncode(u"2023-1"));
    QTest::newRow("shifted date with a tail") << QVariant(ShiftEncode(u"2023-12-01x"));
    // A number and a list are not a single string in the stored form.
    QTest::newRow("number") << QVariant(42);
    QTest::newRow("list") << QVariant(QStringList { storedText(QDate(2023, 1, 1)), storedText(QDate(2023, 1, 2)) });
}

void tst_UpdateReminder::unreadableValueCountsAsFirstStart()
{
    QFETCH(QVariant, value);
    const QDate today(2024, 3, 5);
    const auto settings = openSettings();
    // The raw value, not passed through storedText.
    settings->setValue(settingKey(), value);
    RecordingUiServices services;
    services.messageAnswers.enqueue(MessageAnswer::Yes);

    CheckForUpdateReminder(services, *settings, today);

    // No question, even though Yes is queued.
    QCOMPARE(services.messageTexts(), QStringList());
    QCOMPARE(services.openedUrls, QList<QUrl>());
    QCOMPARE(storedDate(*settings), std::optional(today));

    // Repaired for good: the next start asks nothing either.
    CheckForUpdateReminder(services, *settings, today.addDays(1));
    QCOMPARE(services.messageTexts(), QStringList());
}

void tst_UpdateReminder::truncatedFileCountsAsFirstStart()
{
    const QDate today(2024, 3, 5);
    {
        const auto settings = openSettings();
        // Written and then closed at the end of the scope, so the whole file is on disk before it
        // is cut.
        settings->setValue(settingKey(), storedText(QDate(2023, 11, 30)));
    }
    // Cut the file off in the middle of the stored date, as a crash while
    // writing would.
    QByteArray bytes = fileBytes(settingsPath());
    // Trimming drops the trailing newline; more than 8 characters must remain so that cutting 7
    // still leaves a line.
    const qsizetype end = bytes.trimmed().size();
    QVERIFY(end > 8);
    // Removing the last 7 characters cuts into the 10-character date.
    bytes.truncate(end - 7);
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    // A new QSettings reads the damaged file from disk.
    const auto settings = openSettings();
    RecordingUiServices services;
    CheckForUpdateReminder(services, *settings, today);

    QCOMPARE(services.messageTexts(), QStringList());
    QCOMPARE(storedDate(*settings), std::optional(today));
}

void tst_UpdateReminder::writesTheDateBeforeOpeningThePage()
{
    const QDate today(2024, 3, 5);
    // 30 days earlier, so the start asks.
    const QDate lastAsked = today.addDays(-30);
    {
        const auto settings = openSettings();
        settings->setValue(settingKey(), storedText(lastAsked));
    }
    const QByteArray before = fileBytes(settingsPath());
    DiskWatchingServices services(settingsPath());
    // Yes, so the page is opened and its moment can be watched.
    services.recorder.messageAnswers.enqueue(MessageAnswer::Yes);
    // While the question is open, nothing has been written yet.
    QByteArray fileWhileAsking;
    // Runs when the question is shown, before it is answered.
    services.recorder.onMessage
        = [&](const RecordingUiServices::Message&) { fileWhileAsking = fileBytes(settingsPath()); };

    const auto settings = openSettings();
    CheckForUpdateReminder(services, *settings, today);

    QCOMPARE(services.recorder.openedUrls.size(), 1);
    QCOMPARE(fileWhileAsking, before);
    // By the time the browser is asked for, today's date is on disk, and
    // nothing is written after it.
    QVERIFY(services.fileWhenOpening != before);
    // sync writes anything still pending; if nothing is, the file still matches the snapshot.
    settings->sync();
    QCOMPARE(services.fileWhenOpening, fileBytes(settingsPath()));
    // A new QSettings reads the date from disk, not from memory.
    QCOMPARE(storedDate(*openSettings()), std::optional(today));
}

void tst_UpdateReminder::asksAgainOnlyFifteenDaysAfterAsking()
{
    const QDate asked(2024, 6, 1);
    const auto settings = openSettings();
    // 40 days before the day of the question, so the first start asks.
    settings->setValue(settingKey(), storedText(asked.addDays(-40)));
    RecordingUiServices services;

    struct Start {
        int day; // after the day of the question
        bool asks;
    };
    // Day 0 asks and stores day 0; day 0 again, 7 and 14 are too soon; 15 asks and stores day 15;
    // 15 again, and 29 (14 after 15) do not; 30 asks.
    for (const Start start : { Start { 0, true }, Start { 0, false }, Start { 7, false }, Start { 14, false },
             Start { 15, true }, Start { 15, false }, Start { 29, false }, Start { 30, true } }) {
        const qsizetype questionsBefore = services.messages.size();
        CheckForUpdateReminder(services, *settings, asked.addDays(start.day));
        QVERIFY2(services.messages.size() == questionsBefore + (start.asks ? 1 : 0),
            qPrintable(QStringLiteral("start on day %1").arg(start.day)));
    }
    // Left at the last day a question was asked.
    QCOMPARE(storedDate(*settings), std::optional(asked.addDays(30)));
    // No answer is queued, and no page is opened.
    QCOMPARE(services.openedUrls, QList<QUrl>());
}

void tst_UpdateReminder::readsBackWhatItWroteThroughTheFile()
{
    const QDate firstStart(2024, 12, 31);
    RecordingUiServices services;
    {
        const auto settings = openSettings();
        // The QSettings is destroyed at the end of the scope, so the first-start date reaches the
        // file.
        CheckForUpdateReminder(services, *settings, firstStart);
    }

    // Neither the key nor the date is legible in the file.
    const QByteArray bytes = fileBytes(settingsPath());
    // Only the group name is written in plain text.
    QVERIFY(bytes.contains("[Settings]"));
    QVERIFY2(!bytes.contains("Duration"), bytes.constData());
    QVERIFY2(!bytes.contains("2024"), bytes.constData());

    const auto settings = openSettings();
    // Exactly one key in the group, which decodes back to the setting's name.
    settings->beginGroup(QStringLiteral("Settings"));
    const QStringList keys = settings->childKeys();
    settings->endGroup();
    QCOMPARE(keys.size(), 1);
    QCOMPARE(ShiftDecode(keys.constFirst()), QStringLiteral("Duration"));
    QCOMPARE(storedDate(*settings), std::optional(firstStart));

    // A later start reads the date back: 14 days on, nothing; 15, the question.
    CheckForUpdateReminder(services, *settings, firstStart.addDays(14));
    QCOMPARE(services.messages.size(), 0);
    // A fresh QSettings for the day-15 start, so the date is read from the file.
    CheckForUpdateReminder(services, *openSettings(), firstStart.addDays(15));
    QCOMPARE(services.messages.size(), 1);
}

void tst_UpdateReminder::programSettingsAreNamedAfterTheExecutable()
{
    // completeBaseName drops only the last extension.
    const QString executableName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    RecordingUiServices services;

    // The overload that uses the program's own store and the current date.
    CheckForUpdateReminder(services);

    QCOMPARE(services.messageTexts(), QStringList());
    // The program's store is a .conf file named after the executable, in the program's folder
    // under the throw-away config home.
    const QSettings written(
        QDir(m_programSettingsFolder.path()).filePath(QStringLiteral("Orvalith/%1.conf").arg(executableName)),
        QSettings::IniFormat);
    QCOMPARE(storedDate(written), std::optional(QDate::currentDate()));
}

void tst_UpdateReminder::leavesWhatIsNotAnOrdinaryFileAlone_data()
{
    QTest::addColumn<QString>("kind");

    // Each kind stands at the settings path, either directly or as the target of a link there.
    QTest::newRow("device") << "device";
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("socket") << "socket";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to nothing") << "link to nothing";
    QTest::newRow("link to a device") << "link to a device";
    QTest::newRow("link to a pipe") << "link to a pipe";
}

void tst_UpdateReminder::leavesWhatIsNotAnOrdinaryFileAlone()
{
    QFETCH(QString, kind);
    const QString path = settingsPath();
    const QString elsewhere = m_folder->filePath(QStringLiteral("elsewhere"));
    // Link rows make the odd thing at elsewhere and put a link to it at the settings path.
    const bool throughLink = kind.startsWith(QLatin1String("link to "));
    const QString made = throughLink ? elsewhere : path;
    const QByteArray native = QFile::encodeName(made);
    BoundSocket socket;
    // Both device rows, the direct one and the one behind a link.
    if (kind.endsWith(QLatin1String("device"))) {
        // The same device as /dev/null, in a throw-away folder: harmless,
        // and only root may make it.
        if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QVERIFY2(::geteuid() != 0, "root can make device nodes");
        // Without the node the row cannot run, so it is skipped.
        if (!QFileInfo::exists(made))
            ORVALITH_SKIP_WITHOUT_TOOL("Only the superuser can make a device node");
    } else if (kind.endsWith(QLatin1String("pipe"))) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == QLatin1String("socket")) {
        // Binding makes the socket file, and the socket stays open until the test returns.
        QVERIFY(socket.bind(native));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(made));
    }
    // For link to nothing, elsewhere is never made, so the link leads nowhere.
    if (throughLink)
        QVERIFY(QFile::link(elsewhere, path));
    const QStringList before = folderEntries(m_folder->path());
    // Two entries when a link stands in front of a real target, one otherwise.
    QVERIFY(before.size() == (throughLink && kind != QLatin1String("link to nothing") ? 2 : 1));

    RecordingUiServices services;
    // Yes is queued, so any question would also open the page.
    services.messageAnswers.enqueue(MessageAnswer::Yes);
    QElapsedTimer clock;
    clock.start();
    {
        // In its own scope so that the thread is joined before the time is read; three seconds of
        // patience.
        const PipeWriterOfLastResort unblock(made, std::chrono::seconds(3));
        // Two starts, a month apart.
        CheckForUpdateReminder(services, path, QDate(2024, 3, 5));
        CheckForUpdateReminder(services, path, QDate(2024, 4, 5));
    }
    // Under three seconds proves that nothing waited for the rescue writer.
    QVERIFY2(clock.elapsed() < 3000, "the settings file was opened and waited on");

    QCOMPARE(services.messageTexts(), QStringList());
    QCOMPARE(services.openedUrls, QList<QUrl>());
    // Every entry is unchanged, down to its inode and where it links.
    QCOMPARE(folderEntries(m_folder->path()), before);
}

void tst_UpdateReminder::linkToAnOrdinaryFileIsWrittenThroughAndKept_data()
{
    QTest::addColumn<std::optional<QDate>>("stored");
    QTest::addColumn<bool>("asks");

    // A first start stores without asking; 20 days ago asks.
    QTest::newRow("first start") << std::optional<QDate>() << false;
    QTest::newRow("20 days ago") << std::optional(QDate(2024, 2, 14)) << true;
}

void tst_UpdateReminder::linkToAnOrdinaryFileIsWrittenThroughAndKept()
{
    QFETCH(std::optional<QDate>, stored);
    QFETCH(bool, asks);
    const QDate today(2024, 3, 5);
    // The file the link leads to lives in a folder of its own.
    const QString targetFolder = m_folder->filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkdir(targetFolder));
    const QString target = QDir(targetFolder).filePath(QStringLiteral("settings.conf"));
    // An empty file stands for the first start.
    QVERIFY(writeBytes(target, stored ? fileHolding(*stored) : QByteArray()));
    QVERIFY(QFile::link(target, settingsPath()));

    RecordingUiServices services;
    // No, so no page is opened.
    services.messageAnswers.enqueue(MessageAnswer::No);
    CheckForUpdateReminder(services, settingsPath(), today);

    QCOMPARE(services.messages.size(), asks ? 1 : 0);
    // The link is still a link to the same target; it was not replaced by a regular file.
    QVERIFY(QFileInfo(settingsPath()).isSymLink());
    QCOMPARE(QFile::symLinkTarget(settingsPath()), target);
    // Today's date was written into the file the link leads to.
    QCOMPARE(storedDate(QSettings(target, QSettings::IniFormat)), std::optional(today));
    // Nothing besides the settings file is left in the target's folder.
    QCOMPARE(QDir(targetFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("settings.conf") });
}

void tst_UpdateReminder::asksOnlyWhenTheDateCanBeStored_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<bool>("openedByTheCaller");
    QTest::addColumn<int>("questions");

    // Each kind of store runs twice: as a QSettings the test opens, and as a path the code opens
    // itself.
    for (const bool openedByTheCaller : { false, true }) {
        const char* how = openedByTheCaller ? "opened by the caller" : "given by name";
        // Only a writable store asks, and only on the first of the two days.
        QTest::addRow("writable, %s", how) << "writable" << openedByTheCaller << 1;
        QTest::addRow("read-only file, %s", how) << "read-only file" << openedByTheCaller << 0;
        QTest::addRow("read-only folder, %s", how) << "read-only folder" << openedByTheCaller << 0;
        QTest::addRow("read-only folder without a file, %s", how)
            << "read-only folder without a file" << openedByTheCaller << 0;
    }
}

void tst_UpdateReminder::asksOnlyWhenTheDateCanBeStored()
{
    QFETCH(QString, store);
    QFETCH(bool, openedByTheCaller);
    QFETCH(int, questions);
    // Permissions do not bind root.
    if (store != QLatin1String("writable") && UnprivilegedRow::runAsNobody())
        return;

    const QDate today(2024, 3, 5);
    // 20 days old, so a writable store asks.
    const QDate stored = today.addDays(-20);
    // Only the last kind has no file at all.
    if (store != QLatin1String("read-only folder without a file"))
        QVERIFY(writeBytes(settingsPath(), fileHolding(stored)));
    // Owner may read and enter, but not write.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
    if (store == QLatin1String("read-only file"))
        QVERIFY(QFile::setPermissions(settingsPath(), QFile::ReadOwner));
    else if (store.startsWith(QLatin1String("read-only folder")))
        QVERIFY(QFile::setPermissions(m_folder->path(), readOnly));
    const QStringList before = folderEntries(m_folder->path());
    const QByteArray bytesBefore = fileBytes(settingsPath());

    // Two starts on two days in a row.
    RecordingUiServices services;
    // On the writable store the first day asks and stores today, so the second day has nothing to
    // ask.
    for (const QDate& day : { today, today.addDays(1) }) {
        if (openedByTheCaller) {
            // Destroyed at the end of each pass, so anything it holds is written before the next
            // day.
            QSettings settings(settingsPath(), QSettings::IniFormat);
            CheckForUpdateReminder(services, settings, day);
        } else {
            CheckForUpdateReminder(services, settingsPath(), day);
        }
    }
    // Write permission is given back so that cleanup can remove the folder.
    QFile::setPermissions(m_folder->path(), readOnly | QFile::WriteOwner);

    QCOMPARE(services.messages.size(), questions);
    // When nothing was asked, nothing on disk may have changed either.
    if (questions == 0) {
        QCOMPARE(folderEntries(m_folder->path()), before);
        QCOMPARE(fileBytes(settingsPath()), bytesBefore);
    } else {
        QCOMPARE(services.messages.constFirst().text, kQuestion);
        // The writable store now holds the day of the question.
        QCOMPARE(storedDate(QSettings(settingsPath(), QSettings::IniFormat)), std::optional(today));
    }
}

void tst_UpdateReminder::failedWriteIsNotReported()
{
    if (UnprivilegedRow::runAsNobody())
        return;
    const QDate today(2024, 3, 5);
    // 20 days old, so the question is asked.
    QVERIFY(writeBytes(settingsPath(), fileHolding(today.addDays(-20))));
    const QByteArray before = fileBytes(settingsPath());
    RecordingUiServices services;
    services.messageAnswers.enqueue(MessageAnswer::Yes);
    // The folder turns read-only while the question is open, so that the
    // date cannot be stored after all.
    services.onMessage = [&](const RecordingUiServices::Message&) {
        // While the question is open, the folder loses write permission, so the date cannot be
        // written afterwards.
        QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::ExeOwner);
    };

    CheckForUpdateReminder(services, settingsPath(), today);
    // Restored so that cleanup can delete the folder.
    QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(services.messageTexts(), QStringList { kQuestion });
    // Yes still opens the download page even though the date could not be stored.
    QCOMPARE(services.openedUrls, QList<QUrl> { QUrl(QString::fromLatin1(WebAddresses::kDownloadPage)) });
    // The file holds exactly what it held before.
    QCOMPARE(fileBytes(settingsPath()), before);
}

// No widgets are used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(tst_UpdateReminder)
#include "tst_updatereminder.moc"
