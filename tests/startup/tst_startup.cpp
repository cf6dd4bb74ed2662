#include "AppContext.h"
#include "ContextProbe.h"
#include "NobodyListener.h"
#include "QtInstanceServices.h"
#include "ReadingFile.h"
#include "RecordingInstanceServices.h"
#include "RecordingUiServices.h"
#include "RequiredTool.h"
#include "Startup.h"
#include "TextShift.h"
#include "UpdateReminder.h"
#include "WindowTestSupport.h"
#include "frmMain.h"
#include "frmMdi.h"

#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kAlreadyRunningLine = QStringLiteral(
    "auto-answered message box: title=\"Orvalith\" icon=information text=\"Application is already running\"");

// A private runtime folder (for the instance lock) and home (for settings),
// shared by the program runs of one test.
class ProgramSandbox final {
public:
    ProgramSandbox()
    {
        QDir(m_home.path()).mkpath(QStringLiteral("config"));
        // The lock's place as the program computes it, in this sandbox.
        const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        m_lockPath = QtInstanceServices::instanceLockPath();
        qputenv("XDG_RUNTIME_DIR", previous);
    }

    bool isValid() const { return m_runtime.isValid() && m_home.isValid(); }
    QString lockPath() const { return m_lockPath; }

    // The program on Qt's offscreen platform, its message boxes answered.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        return environment;
    }

    void start(QProcess& program, const QProcessEnvironment& environment, const QStringList& arguments = {}) const
    {
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORVALITH_EXE), arguments);
    }
    void start(QProcess& program, const QStringList& arguments = {}) const { start(program, environment(), arguments); }

    // The process id recorded in the instance lock; 0 when there is none.
    qint64 lockHolder() const
    {
        qint64 holder = 0;
        QString host;
        QString application;
        QLockFile lock(m_lockPath);
        return lock.getLockInfo(&holder, &host, &application) ? holder : 0;
    }

private:
    QTemporaryDir m_runtime; // created 0700, as a runtime folder must be
    QTemporaryDir m_home;
    QString m_lockPath;
};

// A reading file of these details in `folder`, as Save writes it.
QString writeReadingFile(const QTemporaryDir& folder, const QString& fileName, const BirthDetails& details)
{
    const QString path = folder.filePath(fileName);
    QFile file(path);
    const QByteArray content = readingFileContent(readingFileLinesOf(details));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// A run started with Anna's reading file, its reading shown, and Ben's
// reading file ready to be handed over.
struct ShowingAnnasReading {
    QTemporaryDir folder;
    BirthDetails anna { "ANNA MARIA", 5, "March", 1980 };
    BirthDetails ben { "BEN", 1, "July", 1975 };
    QString annaFile = writeReadingFile(folder, QStringLiteral("anna.kab"), anna);
    QString benFile = writeReadingFile(folder, QStringLiteral("ben.kab"), ben);
    RecordingUiServices services;
    RecordingInstanceServices instances;
    AppContext context { services, [](UiServices&) {} };
    ContextProbe::AcceptedBirthDetails accepted { context };
    bool started = startOrvalith(context, instances, annaFile) == StartupOutcome::ShowingBirthDetails;
};

// The window lines the test build of the program writes as it shows windows.
int windowsShown(const QString& said, const char* objectName)
{
    return int(said.count(QStringLiteral("window shown: %1\n").arg(QLatin1String(objectName))));
}

// The user's settings file of this test program, in the test's own settings
// folder, removed when made and when dropped.
class UserSettingsFile final {
public:
    UserSettingsFile()
        : m_path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvalith/")
            + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".conf"))
    {
        QFile::remove(m_path);
    }
    ~UserSettingsFile() { QFile::remove(m_path); }
    UserSettingsFile(const UserSettingsFile&) = delete;
    UserSettingsFile& operator=(const UserSettingsFile&) = delete;

    bool exists() const { return QFileInfo::exists(m_path); }
    // The date stored under "Settings", key "Duration" through the text shift.
    QDate storedDate() const
    {
        const QSettings settings(m_path, QSettings::NativeFormat);
        return decodeStoredReminderDate(
            settings.value(QStringLiteral("Settings/") + ShiftEncode(QStringLiteral("Duration"))).toString());
    }

private:
    QString m_path;
};

// Whether a file existed when a widget was first painted.
class FileAtFirstPaint final : public QObject {
public:
    explicit FileAtFirstPaint(const UserSettingsFile& file)
        : m_file(file)
    {
    }
    int paints = 0;
    bool existed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0)
            existed = m_file.exists();
        return QObject::eventFilter(watched, event);
    }

private:
    const UserSettingsFile& m_file;
};

} // namespace

class tst_Startup final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void anotherInstanceGetsOnlyTheMessage();
    void firstInstanceShowsTheBirthDetailsWindow();
    void firstStartDateIsWrittenAfterTheFirstPicture();
    void firstStartDateIsWrittenWhenEndedBeforeAPicture_data();
    void firstStartDateIsWrittenWhenEndedBeforeAPicture();

    void secondProcessSaysSoAndEnds();
    void lockOfAKilledProcessDoesNotBlock();
    void withoutADisplayItSaysSoInOneLine();

    void readingFileOnTheCommandLine_data();
    void readingFileOnTheCommandLine();
    void fileForAnotherInstanceIsHandedOver_data();
    void fileForAnotherInstanceIsHandedOver();
    void handedOverFileTakesThePlaceOfTheShownReading();
    void handedOverFileWaitsForAnOpenReport();
    void refusedHandOversMakeOneMessage_data();
    void refusedHandOversMakeOneMessage();
    void handOversWhileARefusalIsSaidAreTakenTogether();
    void laterStartHandsOverItsLaunchersToken();
    void firstProcessOpensItsFile();
    void laterProcessHandsItsFileToTheRunningOne();
    void noOneElseTakesTheHandOverInTheSharedTempFolder_data();
    void noOneElseTakesTheHandOverInTheSharedTempFolder();
};

void tst_Startup::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QFileInfo::exists(QStringLiteral(ORVALITH_EXE)), ORVALITH_EXE);
}

void tst_Startup::cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void tst_Startup::anotherInstanceGetsOnlyTheMessage()
{
    RecordingUiServices services;
    RecordingInstanceServices instances;
    instances.anotherInstanceRunning = true;
    int remindersRun = 0;
    AppContext context(services, [&remindersRun](UiServices&) { ++remindersRun; });

    QVERIFY(startOrvalith(context, instances) == StartupOutcome::AlreadyRunning);

    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages.constFirst().text, QStringLiteral("Application is already running"));
    QCOMPARE(services.messages.constFirst().icon, MessageIcon::Information);
    QCOMPARE(services.messages.constFirst().buttons, MessageButtons::Ok);
    QCOMPARE(remindersRun, 0);
    QVERIFY(ContextProbe::hasEnded(context, services));
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

void tst_Startup::firstInstanceShowsTheBirthDetailsWindow()
{
    RecordingUiServices services;
    RecordingInstanceServices instances;
    int remindersRun = 0;
    AppContext context(services, [&remindersRun](UiServices&) { ++remindersRun; });

    QVERIFY(startOrvalith(context, instances) == StartupOutcome::ShowingBirthDetails);

    QVERIFY(context.mainWindow().isVisible());
    QCOMPARE(remindersRun, 1);
    QVERIFY(!WindowTest::shownWindow<frmMdi>());
    QVERIFY(services.messages.isEmpty());
    QVERIFY(!ContextProbe::hasEnded(context, services));
}

void tst_Startup::firstStartDateIsWrittenAfterTheFirstPicture()
{
    const UserSettingsFile settings;
    RecordingUiServices services;
    AppContext context(services);

    // The load has run the reminder; a first start asks nothing, and its
    // date waits for the window to be on the screen.
    frmMain& window = context.mainWindow();
    QVERIFY(!settings.exists());
    FileAtFirstPaint probe(settings);
    window.installEventFilter(&probe);
    window.show();
    QTRY_VERIFY(probe.paints > 0);
    QVERIFY(!probe.existed);

    QTRY_VERIFY(settings.exists());
    QCOMPARE(settings.storedDate(), QDate::currentDate());
    QVERIFY(services.messages.isEmpty());
    QVERIFY(services.openedUrls.isEmpty());
}

void tst_Startup::firstStartDateIsWrittenWhenEndedBeforeAPicture_data()
{
    QTest::addColumn<bool>("closeAllWindows");
    QTest::newRow("Exit") << true;
    QTest::newRow("context dropped") << false;
}

void tst_Startup::firstStartDateIsWrittenWhenEndedBeforeAPicture()
{
    QFETCH(bool, closeAllWindows);
    const UserSettingsFile settings;
    RecordingUiServices services;
    {
        AppContext context(services);
        context.mainWindow();
        QVERIFY(!settings.exists());
        if (closeAllWindows) {
            context.CloseAllWindows();
            QVERIFY(settings.exists());
        }
    }
    QCOMPARE(settings.storedDate(), QDate::currentDate());
}

void tst_Startup::secondProcessSaysSoAndEnds()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QProcess first;
    sandbox.start(first);
    QVERIFY(first.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(sandbox.lockHolder(), first.processId(), 20000);

    QProcess second;
    sandbox.start(second);
    QVERIFY(second.waitForFinished(20000));

    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(said.contains(kAlreadyRunningLine), qPrintable(said));
    QCOMPARE(said.count(QStringLiteral("auto-answered")), 1);

    // The first instance runs on, still holding the lock, and was asked nothing.
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(sandbox.lockHolder(), first.processId());
    QVERIFY(!QString::fromLocal8Bit(first.readAllStandardError()).contains(QStringLiteral("auto-answered")));
    first.kill();
    QVERIFY(first.waitForFinished());
}

void tst_Startup::lockOfAKilledProcessDoesNotBlock()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QProcess crashed;
    sandbox.start(crashed);
    QVERIFY(crashed.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(sandbox.lockHolder(), crashed.processId(), 20000);
    const qint64 crashedId = crashed.processId();
    crashed.kill();
    QVERIFY(crashed.waitForFinished());
    // The killed process had no chance to remove its lock.
    QVERIFY(QFileInfo::exists(sandbox.lockPath()));
    QCOMPARE(sandbox.lockHolder(), crashedId);

    QProcess next;
    sandbox.start(next);
    QVERIFY(next.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(sandbox.lockHolder(), next.processId(), 20000);
    QCOMPARE(next.state(), QProcess::Running);

    // The new holder counts as running: another start is turned away.
    QProcess another;
    sandbox.start(another);
    QVERIFY(another.waitForFinished(20000));
    QVERIFY(QString::fromLocal8Bit(another.readAllStandardError()).contains(kAlreadyRunningLine));
    QCOMPARE(next.state(), QProcess::Running);
    QVERIFY(!QString::fromLocal8Bit(next.readAllStandardError()).contains(QStringLiteral("auto-answered")));
    next.kill();
    QVERIFY(next.waitForFinished());
}

void tst_Startup::withoutADisplayItSaysSoInOneLine()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QProcessEnvironment environment = sandbox.environment();
    for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        environment.remove(QString::fromLatin1(name));

    QProcess program;
    sandbox.start(program, environment);
    QVERIFY(program.waitForFinished(20000));

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(said.count(QLatin1Char('\n')), 1);
    QVERIFY2(said.contains(QStringLiteral("display")) && said.contains(QStringLiteral("xvfb-run")), qPrintable(said));
    QVERIFY(program.readAllStandardOutput().isEmpty());
    QVERIFY(!QFileInfo::exists(sandbox.lockPath()));
}

void tst_Startup::readingFileOnTheCommandLine_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("opens");
    QTest::newRow("a reading file") << "anna.kab" << true;
    QTest::newRow("not ending in kab") << "anna.txt" << false;
    QTest::newRow("missing") << "" << false;
}

void tst_Startup::readingFileOnTheCommandLine()
{
    QFETCH(QString, fileName);
    QFETCH(bool, opens);
    QTemporaryDir folder;
    const BirthDetails anna { "ANNA MARIA", 5, "March", 1980 };
    const QString path
        = fileName.isEmpty() ? folder.filePath(QStringLiteral("gone.kab")) : writeReadingFile(folder, fileName, anna);
    QVERIFY(!path.isEmpty());

    RecordingUiServices services;
    RecordingInstanceServices instances;
    AppContext context(services, [](UiServices&) {});
    const ContextProbe::AcceptedBirthDetails accepted(context);
    QVERIFY(startOrvalith(context, instances, path) == StartupOutcome::ShowingBirthDetails);

    if (opens) {
        // Exactly as File > Open: the inputs filled and Proceed run.
        QVERIFY(services.messages.isEmpty());
        QVERIFY(WindowTest::shownWindow<frmMdi>());
        QVERIFY(!context.mainWindow().isVisible());
        QCOMPARE(accepted.last(), anna);
    } else {
        QCOMPARE(services.messageTexts(), QStringList { QStringLiteral("Please Check The File.") });
        QCOMPARE(services.messages.constFirst().icon, MessageIcon::Error);
        QVERIFY(context.mainWindow().isVisible());
        QVERIFY(!WindowTest::shownWindow<frmMdi>());
    }
    QVERIFY(instances.handedOverFiles.isEmpty());
    QVERIFY(instances.readingFileReceiver);
}

void tst_Startup::fileForAnotherInstanceIsHandedOver_data()
{
    QTest::addColumn<bool>("taken");
    QTest::newRow("taken by the running instance") << true;
    QTest::newRow("the running instance does not answer") << false;
}

void tst_Startup::fileForAnotherInstanceIsHandedOver()
{
    QFETCH(bool, taken);
    RecordingUiServices services;
    RecordingInstanceServices instances;
    instances.anotherInstanceRunning = true;
    instances.handOverTaken = taken;
    AppContext context(services, [](UiServices&) {});

    // A relative name is handed over as the absolute path it names here.
    QVERIFY(startOrvalith(context, instances, QStringLiteral("anna.kab"))
        == (taken ? StartupOutcome::HandedOver : StartupOutcome::AlreadyRunning));
    QCOMPARE(instances.handedOverFiles, QStringList { QDir::current().absoluteFilePath(QStringLiteral("anna.kab")) });
    if (taken)
        QVERIFY(services.messages.isEmpty());
    else
        QCOMPARE(services.messageTexts(), QStringList { QStringLiteral("Application is already running") });
    QVERIFY(ContextProbe::hasEnded(context, services));
    QVERIFY(!instances.readingFileReceiver);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

void tst_Startup::handedOverFileTakesThePlaceOfTheShownReading()
{
    ShowingAnnasReading fixture;
    QVERIFY(fixture.started);
    auto& [folder, anna, ben, annaFile, benFile, services, instances, context, accepted, started] = fixture;
    const QPointer<frmMdi> annaFrame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(annaFrame);

    instances.readingFileReceiver({ benFile, {} });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!annaFrame); // gone, as Back takes it
    QVERIFY(WindowTest::shownWindow<frmMdi>());
    QCOMPARE(accepted.last(), ben);
    QVERIFY(services.messages.isEmpty());

    // A file that cannot be read leaves the birth-details window showing.
    instances.readingFileReceiver({ folder.filePath(QStringLiteral("gone.kab")), {} });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(services.messageTexts(), QStringList { QStringLiteral("Please Check The File.") });
    QVERIFY(context.mainWindow().isVisible());
    QVERIFY(!WindowTest::shownWindow<frmMdi>());
    QCOMPARE(accepted.last(), ben);
}

// While the report window is open, a handed-over file cannot open: it opens
// once the report closes. (That the report comes to the front meanwhile is
// for a desktop to show; the desktop roads check it.)
void tst_Startup::handedOverFileWaitsForAnOpenReport()
{
    ShowingAnnasReading fixture;
    QVERIFY(fixture.started);
    auto& [folder, anna, ben, annaFile, benFile, services, instances, context, accepted, started] = fixture;
    frmMdi* frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(frame);

    bool fileWaited = false;
    QTimer::singleShot(0, [&] {
        QWidget* report = QApplication::activeModalWidget();
        QVERIFY(report);
        QCOMPARE(report->objectName(), QStringLiteral("frmSave"));
        instances.readingFileReceiver({ benFile, QByteArrayLiteral("launcher_TIME42") });
        QTest::qWait(400); // longer than the file waits between looks
        fileWaited = accepted.last() == anna && WindowTest::shownWindow<frmMdi>() == frame;
        report->close();
    });
    frame->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();

    QVERIFY(fileWaited);
    // Closed, the report lets the file open.
    QTRY_COMPARE(accepted.last(), ben);
    QVERIFY(WindowTest::shownWindow<frmMdi>());
    QVERIFY(!context.mainWindow().isVisible());
    QVERIFY(services.messages.isEmpty());
}

void tst_Startup::refusedHandOversMakeOneMessage_data()
{
    QTest::addColumn<QStringList>("files"); // in the fixture's folder; only ben.kab and noname.kab are there
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("information"); // the message's icon; otherwise the error icon
    QTest::addColumn<bool>("bensReading"); // otherwise the birth-details window
    QStringList twoHundred;
    for (int i = 0; i < 200; ++i)
        twoHundred.append(QStringLiteral("bad-%1.txt").arg(i, 3, 10, QLatin1Char('0')));

    QTest::newRow("one unreadable") << QStringList { "gone.kab" } << QStringList { "Please Check The File." } << false
                                    << false;
    QTest::newRow("one refused by Proceed")
        << QStringList { "noname.kab" } << QStringList { "Please Enter  Your Name !" } << true << false;
    QTest::newRow("two refused") << QStringList { "bad-000.txt", "noname.kab" }
                                 << QStringList { "Please Check The File.\n\nThese 2 files were not opened:\n"
                                                  "bad-000.txt\nnoname.kab" }
                                 << false << false;
    QTest::newRow("200 refused") << twoHundred
                                 << QStringList { "Please Check The File.\n\nThese 200 files were not opened:\n"
                                                  "bad-000.txt\nbad-001.txt\nbad-002.txt\nbad-003.txt\nbad-004.txt\n"
                                                  "bad-005.txt\nbad-006.txt\nbad-007.txt\nbad-008.txt\nbad-009.txt\n"
                                                  "and 190 more" }
                                 << false << false;
    QTest::newRow("a name with an escape")
        << QStringList { "bad-000.txt", "e\x1b[2Jvil.txt" }
        << QStringList { "Please Check The File.\n\nThese 2 files were not opened:\nbad-000.txt\ne\\x1b[2Jvil.txt" }
        << false << false;
    QTest::newRow("a good one between two refused")
        << QStringList { "bad-000.txt", "ben.kab", "noname.kab" }
        << QStringList { "Please Check The File.\n\nThese 2 files were not opened:\nbad-000.txt\nnoname.kab" } << false
        << true;
    QTest::newRow("a good one, then one refused by Proceed")
        << QStringList { "ben.kab", "noname.kab" } << QStringList { "Please Enter  Your Name !" } << true << true;
    QTest::newRow("one refused, then a good one")
        << QStringList { "bad-000.txt", "ben.kab" } << QStringList { "Please Check The File." } << false << true;
}

// Files handed over while the report window is open wait for it, and then
// open together: the last good one shows its reading, and all the refusals
// are said in one message.
void tst_Startup::refusedHandOversMakeOneMessage()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, messages);
    QFETCH(bool, information);
    QFETCH(bool, bensReading);
    ShowingAnnasReading fixture;
    QVERIFY(fixture.started);
    auto& [folder, anna, ben, annaFile, benFile, services, instances, context, accepted, started] = fixture;
    QVERIFY(!writeReadingFile(folder, QStringLiteral("noname.kab"), { "", 31, "May", 2050 }).isEmpty());
    frmMdi* frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(frame);

    QTimer::singleShot(0, [&] {
        QWidget* report = QApplication::activeModalWidget();
        QVERIFY(report);
        for (const QString& file : std::as_const(files))
            instances.readingFileReceiver({ folder.filePath(file), {} });
        report->close();
    });
    frame->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();

    QTRY_VERIFY(!services.messages.isEmpty());
    QTest::qWait(600); // three times as long as files wait between looks
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(services.messageTexts(), messages);
    QCOMPARE(services.messages.constFirst().icon, information ? MessageIcon::Information : MessageIcon::Error);
    if (bensReading) {
        QCOMPARE(accepted.last(), ben);
        QVERIFY(WindowTest::shownWindow<frmMdi>());
        QVERIFY(!context.mainWindow().isVisible());
        // Back from it finds its entries, not the refused file's.
        QCOMPARE(context.mainWindow().findChild<QLineEdit*>(QStringLiteral("txtName"))->text(), QStringLiteral("BEN"));
    } else {
        QCOMPARE(accepted.last(), anna);
        QVERIFY(!WindowTest::shownWindow<frmMdi>());
        QVERIFY(context.mainWindow().isVisible());
    }
}

// Files handed over while a refusal's message is up wait for it, and are
// taken together once it has been answered.
void tst_Startup::handOversWhileARefusalIsSaidAreTakenTogether()
{
    ShowingAnnasReading fixture;
    QVERIFY(fixture.started);
    auto& [folder, anna, ben, annaFile, benFile, services, instances, context, accepted, started] = fixture;
    services.onMessage = [&](const RecordingUiServices::Message&) {
        if (services.messages.size() != 1)
            return;
        for (int i = 1; i < 200; ++i) {
            instances.readingFileReceiver(
                { i == 100 ? benFile : folder.filePath(QStringLiteral("bad-%1.txt").arg(i, 3, 10, QLatin1Char('0'))),
                    {} });
        }
    };

    instances.readingFileReceiver({ folder.filePath(QStringLiteral("bad-000.txt")), {} });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(services.messageTexts(),
        (QStringList { QStringLiteral("Please Check The File."),
            QStringLiteral("Please Check The File.\n\nThese 198 files were not opened:\n"
                           "bad-001.txt\nbad-002.txt\nbad-003.txt\nbad-004.txt\nbad-005.txt\n"
                           "bad-006.txt\nbad-007.txt\nbad-008.txt\nbad-009.txt\nbad-010.txt\n"
                           "and 188 more") }));
    QCOMPARE(services.messages.constLast().icon, MessageIcon::Error);
    QCOMPARE(accepted.last(), ben);
    QVERIFY(WindowTest::shownWindow<frmMdi>());
}

// A later start given a launch token by the desktop hands it over with its
// file; one given none hands over none.
void tst_Startup::laterStartHandsOverItsLaunchersToken()
{
    RecordingUiServices services;
    RecordingInstanceServices instances;
    instances.anotherInstanceRunning = true;
    instances.handOverTaken = true;
    AppContext context(services, [](UiServices&) {});
    QVERIFY(startOrvalith(
                context, instances, QStringLiteral("/home/anna/anna.kab"), QByteArrayLiteral("launcher-7_TIME1234"))
        == StartupOutcome::HandedOver);
    QCOMPARE(instances.handedOverFiles, QStringList { QStringLiteral("/home/anna/anna.kab") });
    QCOMPARE(instances.handedOverTokens, QList<QByteArray> { QByteArrayLiteral("launcher-7_TIME1234") });
}

void tst_Startup::firstProcessOpensItsFile()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QTemporaryDir folder;
    const QString file = writeReadingFile(folder, QStringLiteral("anna.kab"), { "ANNA MARIA", 5, "March", 1980 });

    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    sandbox.start(program, { file });
    QVERIFY(program.waitForStarted());
    QString said;
    QTRY_VERIFY_WITH_TIMEOUT(
        windowsShown(said += QString::fromLocal8Bit(program.readAllStandardError()), "frmMdi") == 1, 20000);
    // The file's reading opens without the birth-details window: a window
    // shown and hidden at once can stay behind, empty, on some desktops.
    QTest::qWait(200);
    QCOMPARE(windowsShown(said += QString::fromLocal8Bit(program.readAllStandardError()), "frmMain"), 0);
    QVERIFY2(!said.contains(QStringLiteral("auto-answered")), qPrintable(said));
    program.kill();
    QVERIFY(program.waitForFinished());
}

void tst_Startup::laterProcessHandsItsFileToTheRunningOne()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QTemporaryDir folder;
    const QString anna = writeReadingFile(folder, QStringLiteral("anna.kab"), { "ANNA MARIA", 5, "March", 1980 });
    const QString broken = writeReadingFile(folder, QStringLiteral("broken.txt"), { "BEN", 1, "July", 1975 });

    QProcess first;
    sandbox.start(first);
    QVERIFY(first.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(sandbox.lockHolder(), first.processId(), 20000);
    QString firstSaid;
    QTRY_VERIFY_WITH_TIMEOUT(
        windowsShown(firstSaid += QString::fromLocal8Bit(first.readAllStandardError()), "frmMain") == 1, 20000);

    // Handed over: the second start ends at once, quietly.
    QProcess second;
    sandbox.start(second, { anna });
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(second.readAllStandardError()), QString());
    // ...and the first shows the reading of the file.
    QTRY_VERIFY_WITH_TIMEOUT(
        windowsShown(firstSaid += QString::fromLocal8Bit(first.readAllStandardError()), "frmMdi") == 1, 20000);

    // Handed over while a reading shows, a file's reading takes its place
    // without the birth-details window showing in between.
    QProcess again;
    sandbox.start(again, { anna });
    QVERIFY(again.waitForFinished(20000));
    QCOMPARE(again.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        windowsShown(firstSaid += QString::fromLocal8Bit(first.readAllStandardError()), "frmMdi") == 2, 20000);
    QTest::qWait(200);
    QCOMPARE(windowsShown(firstSaid += QString::fromLocal8Bit(first.readAllStandardError()), "frmMain"), 1);

    // A file the running instance cannot read brings the birth-details window
    // back with Open's message, in the running instance.
    QProcess third;
    sandbox.start(third, { broken });
    QVERIFY(third.waitForFinished(20000));
    QCOMPARE(third.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT((firstSaid += QString::fromLocal8Bit(first.readAllStandardError()))
                                 .contains(QStringLiteral("icon=error text=\"Please Check The File.\"")),
        20000);
    QTRY_COMPARE_WITH_TIMEOUT(
        windowsShown(firstSaid += QString::fromLocal8Bit(first.readAllStandardError()), "frmMain"), 2, 20000);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    QVERIFY(first.waitForFinished());
}

void tst_Startup::noOneElseTakesTheHandOverInTheSharedTempFolder_data()
{
    QTest::addColumn<bool>("ownFolderTaken");
    QTest::newRow("the runtime folder taken by nobody") << false;
    QTest::newRow("the private temp folder taken by nobody too") << true;
}

// Without a runtime folder of the user's own (XDG_RUNTIME_DIR unset, and the
// temp folder's "runtime-<user>" made by someone else first), the lock and
// the socket are never put in the shared temp folder itself, where another
// user could have taken the lock and listen before the program ever started.
void tst_Startup::noOneElseTakesTheHandOverInTheSharedTempFolder()
{
    QFETCH(bool, ownFolderTaken);
    if (!NobodyListener::setprivAvailable())
        ORVALITH_SKIP_WITHOUT_TOOL("setpriv (util-linux) is needed to listen as nobody");
    if (::geteuid() != 0)
        ORVALITH_SKIP_WITHOUT_TOOL("listening as nobody needs root");
    // A temp folder everyone may write to, as /tmp.
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
    const auto makeNobodys = [&shared](const QString& name) {
        const QByteArray path = QFile::encodeName(shared.filePath(name));
        return ::mkdir(path.constData(), 0700) == 0
            && ::chown(path.constData(), UnprivilegedRow::kNobody, UnprivilegedRow::kNobody) == 0;
    };
    const passwd* user = ::getpwuid(::getuid());
    QVERIFY(user);
    QVERIFY(makeNobodys(QStringLiteral("runtime-%1").arg(QString::fromLocal8Bit(user->pw_name))));
    if (ownFolderTaken)
        QVERIFY(makeNobodys(QStringLiteral("orvalith-%1").arg(::getuid())));
    // Nobody holds a lock and listens where the shared folder's lock and
    // socket would be.
    NobodyListener nobody;
    QVERIFY2(nobody.start(QStringLiteral(ORVALITH_SQUATTER_EXE), shared.filePath(QStringLiteral("orvalith.socket")),
                 shared.filePath(QStringLiteral("orvalith.lock"))),
        qPrintable(nobody.said()));

    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    const QString lockPath = QtInstanceServices::instanceLockPath();
    const QString socketPath = QtInstanceServices::instanceSocketPath();
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("TMPDIR", temp);
    if (ownFolderTaken) {
        // No folder of its own: the program runs alone.
        QCOMPARE(lockPath, QString());
        QCOMPARE(socketPath, QString());
    } else {
        const QString own = shared.filePath(QStringLiteral("orvalith-%1").arg(::getuid()));
        QCOMPARE(lockPath, own + QStringLiteral("/orvalith.lock"));
        QCOMPARE(socketPath, own + QStringLiteral("/orvalith.socket"));
    }

    // A start with a file opens it itself, and nothing reaches nobody.
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QProcessEnvironment environment = sandbox.environment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), shared.path());
    QTemporaryDir folder;
    const QString anna = writeReadingFile(folder, QStringLiteral("anna.kab"), { "ANNA MARIA", 5, "March", 1980 });
    QProcess program;
    sandbox.start(program, environment, { anna });
    QVERIFY(program.waitForStarted());
    QString said;
    QTRY_VERIFY2_WITH_TIMEOUT(
        windowsShown(said += QString::fromLocal8Bit(program.readAllStandardError()), "frmMdi") == 1, qPrintable(said),
        20000);
    program.kill();
    QVERIFY(program.waitForFinished());
    QCOMPARE(nobody.finish(), 0);
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
