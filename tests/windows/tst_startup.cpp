/*
 * Checks the program's start both inside this test process and as separate runs of the built
 * executable. The in-process tests build an AppContext over RecordingUiServices, call
 * startOrvalith and read what the services recorded. The process tests give each test a
 * ProgramSandbox, start one or more copies of the program in it, and read the instance lock
 * through QLockFile::getLockInfo to learn which process holds it. Auto-answered message boxes show
 * up on a run's standard error, so that stream is what the process tests inspect.
 */
#include "AppContext.h"
#include "QtUiServices.h"
#include "RecordingUiServices.h"
#include "Startup.h"
#include "WindowTestSupport.h"
#include "frmMain.h"
#include "frmMdi.h"

#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The line a run prints on standard error when it auto-answers the already-running message box;
// tests search for it with contains, so other output around it does no harm.
const QString kAlreadyRunningLine = QStringLiteral(
    "auto-answered message box: title=\"Orvalith\" icon=information text=\"Application is already running\"");

// A private runtime folder (for the instance lock) and home (for settings),
// shared by the program runs of one test.
class ProgramSandbox final {
public:
    ProgramSandbox()
    {
        // Both QTemporaryDir members already exist when the body runs; this creates the folder
        // later handed to the program as XDG_CONFIG_HOME.
        QDir(m_home.path()).mkpath(QStringLiteral("config"));
        // The lock's place as the program computes it, in this sandbox.
        const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
        // The variable is changed only for the span of one call, so instanceLockPath computes the
        // lock's path inside this sandbox while the rest of the test process keeps its own runtime
        // folder.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        m_lockPath = QtUiServices::instanceLockPath();
        qputenv("XDG_RUNTIME_DIR", previous);
    }

    bool isValid() const { return m_runtime.isValid() && m_home.isValid(); }
    QString lockPath() const { return m_lockPath; }

    // The program on Qt's offscreen platform, its message boxes answered.
    QProcessEnvironment environment() const
    {
        // Starts from the test's own environment so variables such as PATH still reach the
        // program, then overrides the platform, runtime folder, home and config folder, so every
        // run in this sandbox shares one lock and one settings place.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        return environment;
    }

    void start(QProcess& program, const QProcessEnvironment& environment) const
    {
        program.setProcessEnvironment(environment);
        // Starting is asynchronous: callers must follow with waitForStarted or waitForFinished
        // before reading the process id or its output.
        program.start(QStringLiteral(ORVALITH_EXE), {});
    }
    void start(QProcess& program) const { start(program, environment()); }

    // The process id recorded in the instance lock; 0 when there is none.
    qint64 lockHolder() const
    {
        qint64 holder = 0;
        QString host;
        QString application;
        QLockFile lock(m_lockPath);
        // getLockInfo fails when the lock file is absent or unreadable, which gives 0; a process
        // that holds the lock gives its id, so callers can compare it with QProcess::processId.
        return lock.getLockInfo(&holder, &host, &application) ? holder : 0;
    }

private:
    QTemporaryDir m_runtime; // created 0700, as a runtime folder must be
    QTemporaryDir m_home;
    QString m_lockPath;
};

} // namespace

class tst_Startup final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void anotherInstanceGetsOnlyTheMessage();
    void firstInstanceShowsTheBirthDetailsWindow();

    void secondProcessSaysSoAndEnds();
    void lockOfAKilledProcessDoesNotBlock();
    void withoutADisplayItSaysSoInOneLine();
};

void tst_Startup::initTestCase()
{
    // Test mode redirects QStandardPaths in this process, so the in-process tests never read or
    // write the user's real settings.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QFileInfo::exists(QStringLiteral(ORVALITH_EXE)), ORVALITH_EXE);
}

// Runs any deleteLater queued during a test before the next one starts, so no window from one test
// is still alive when another lists the top-level widgets.
void tst_Startup::cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void tst_Startup::anotherInstanceGetsOnlyTheMessage()
{
    RecordingUiServices services;
    services.anotherInstanceRunning = true;
    int remindersRun = 0;
    AppContext context(services, [&remindersRun](UiServices&) { ++remindersRun; });

    // With anotherInstanceRunning set, startup must end at the message: one Information box with
    // only OK, no reminders, the context shutting down and no window left visible.
    QVERIFY(startOrvalith(context) == StartupOutcome::AlreadyRunning);

    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages.constFirst().text, QStringLiteral("Application is already running"));
    QCOMPARE(services.messages.constFirst().icon, MessageIcon::Information);
    QCOMPARE(services.messages.constFirst().buttons, MessageButtons::Ok);
    QCOMPARE(remindersRun, 0);
    QVERIFY(context.isShuttingDown());
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

void tst_Startup::firstInstanceShowsTheBirthDetailsWindow()
{
    RecordingUiServices services;
    int remindersRun = 0;
    AppContext context(services, [&remindersRun](UiServices&) { ++remindersRun; });

    QVERIFY(startOrvalith(context) == StartupOutcome::ShowingBirthDetails);

    QVERIFY(context.mainWindow().isVisible());
    // Reminders run exactly once on a normal start, and only the birth-details window is shown,
    // not the frame.
    QCOMPARE(remindersRun, 1);
    QVERIFY(!WindowTest::shownWindow<frmMdi>());
    QVERIFY(!context.isShuttingDown());
    QVERIFY(services.messages.isEmpty());
}

void tst_Startup::secondProcessSaysSoAndEnds()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QProcess first;
    sandbox.start(first);
    QVERIFY(first.waitForStarted());
    // The second run may start only after the first holds the lock; started earlier, both could
    // find no lock and both start as the first instance. The 20 second limit allows for a slow
    // program start.
    QTRY_COMPARE_WITH_TIMEOUT(sandbox.lockHolder(), first.processId(), 20000);

    QProcess second;
    sandbox.start(second);
    QVERIFY(second.waitForFinished(20000));

    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(said.contains(kAlreadyRunningLine), qPrintable(said));
    // Exactly one auto-answered box: the second run says only that the program is already running.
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
    // Killing gives the program no chance to clean up, which leaves the lock file in place with a
    // dead process id in it.
    crashed.kill();
    QVERIFY(crashed.waitForFinished());
    // The killed process had no chance to remove its lock.
    QVERIFY(QFileInfo::exists(sandbox.lockPath()));
    QCOMPARE(sandbox.lockHolder(), crashedId);

    QProcess next;
    sandbox.start(next);
    QVERIFY(next.waitForStarted());
    // The new run takes the lock over from the dead process instead of being turned away by it.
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
    // With the platform and both display variables removed, the program has no display to open.
    for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        environment.remove(QString::fromLatin1(name));

    QProcess program;
    sandbox.start(program, environment);
    QVERIFY(program.waitForFinished(20000));

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    // One newline means exactly one line of text, and that line must name the display and point to
    // xvfb-run; nothing goes to standard output.
    QCOMPARE(said.count(QLatin1Char('\n')), 1);
    QVERIFY2(said.contains(QStringLiteral("display")) && said.contains(QStringLiteral("xvfb-run")), qPrintable(said));
    QVERIFY(program.readAllStandardOutput().isEmpty());
    // A fresh sandbox starts with no lock, so a file here could only come from this run.
    QVERIFY(!QFileInfo::exists(sandbox.lockPath()));
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
