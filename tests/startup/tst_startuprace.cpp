#include "QtInstanceServices.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

// Ten copies of the program started at once, as a person double-clicking the
// menu entry over and over or a session restoring it more than once: exactly
// one becomes the program, and each of the others says so and ends.

namespace {

constexpr int kStarts = 10;
// A race shows only now and then; each case runs the start-up this many times.
constexpr int kRounds = 3;

const QString kAlreadyRunningLine = QStringLiteral(
    "auto-answered message box: title=\"Orvalith\" icon=information text=\"Application is already running\"");

// The runtime folder (for the instance lock) and the home folder (for
// settings) shared by the copies of one run, private to it.
class Sandbox final {
public:
    Sandbox() { QDir(m_home.path()).mkpath(QStringLiteral("config")); }

    bool isValid() const { return m_runtime.isValid() && m_home.isValid(); }

    QString lockPath() const
    {
        const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        const QString path = QtInstanceServices::instanceLockPath();
        qputenv("XDG_RUNTIME_DIR", previous);
        return path;
    }

    // The process id the instance lock names; 0 when there is no lock.
    qint64 lockHolder() const
    {
        qint64 holder = 0;
        QString host;
        QString application;
        return QLockFile(lockPath()).getLockInfo(&holder, &host, &application) ? holder : 0;
    }

    // Starts the program on Qt's offscreen platform with its message boxes
    // answered, as the person would answer them.
    void start(QProcess& program) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORVALITH_EXE), {});
    }

private:
    QTemporaryDir m_runtime; // created 0700, as a runtime folder must be
    QTemporaryDir m_home;
};

// Ends a program that is still running, first asking, then forcing.
void endProgram(QProcess& program)
{
    if (program.state() == QProcess::NotRunning)
        return;
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(10000);
    }
}

enum class LeftBehind { Nothing, LockOfAKilledProgram };

} // namespace

Q_DECLARE_METATYPE(LeftBehind)

class tst_StartupRace final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void exactlyOneOfTenBecomesTheProgram_data();
    void exactlyOneOfTenBecomesTheProgram();

private:
    void startTenAtOnce(LeftBehind leftBehind);
};

void tst_StartupRace::initTestCase() { QVERIFY2(QFileInfo::exists(QStringLiteral(ORVALITH_EXE)), ORVALITH_EXE); }

void tst_StartupRace::exactlyOneOfTenBecomesTheProgram_data()
{
    QTest::addColumn<LeftBehind>("leftBehind");

    QTest::newRow("first start of the session") << LeftBehind::Nothing;
    // All ten find a lock whose owner has gone and race to take it over.
    QTest::newRow("after a crash") << LeftBehind::LockOfAKilledProgram;
}

void tst_StartupRace::exactlyOneOfTenBecomesTheProgram()
{
    QFETCH(LeftBehind, leftBehind);
    for (int round = 1; round <= kRounds && !QTest::currentTestFailed(); ++round)
        startTenAtOnce(leftBehind);
}

void tst_StartupRace::startTenAtOnce(LeftBehind leftBehind)
{
    Sandbox sandbox;
    QVERIFY(sandbox.isValid());
    if (leftBehind == LeftBehind::LockOfAKilledProgram) {
        QProcess crashed;
        sandbox.start(crashed);
        QVERIFY(crashed.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(sandbox.lockHolder(), crashed.processId(), 30000);
        crashed.kill();
        QVERIFY(crashed.waitForFinished());
        QVERIFY(QFileInfo::exists(sandbox.lockPath()));
    }

    std::array<std::unique_ptr<QProcess>, kStarts> programs;
    for (auto& program : programs)
        program = std::make_unique<QProcess>();
    // Whatever happens below, no copy is left running.
    const auto endAll = qScopeGuard([&programs] {
        for (const auto& program : programs)
            endProgram(*program);
    });
    for (const auto& program : programs)
        sandbox.start(*program);
    for (const auto& program : programs)
        QVERIFY2(program->waitForStarted(), qPrintable(program->errorString()));

    // Nine end once their message is answered; one keeps running. Should two
    // take the lock, only eight would end, and the wait runs out.
    const QDeadlineTimer deadline(60000);
    int ended = 0;
    while (ended < kStarts - 1 && !deadline.hasExpired()) {
        ended = 0;
        for (const auto& program : programs) {
            if (program->state() != QProcess::NotRunning)
                program->waitForFinished(10);
            ended += program->state() == QProcess::NotRunning ? 1 : 0;
        }
    }
    QCOMPARE(ended, kStarts - 1);

    QProcess* survivor = nullptr;
    for (const auto& program : programs) {
        const QString said = QString::fromLocal8Bit(program->readAllStandardError());
        if (program->state() != QProcess::NotRunning) {
            survivor = program.get();
            QVERIFY2(!said.contains(QStringLiteral("auto-answered")), qPrintable(said));
            continue;
        }
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), 0);
        QVERIFY2(said.contains(kAlreadyRunningLine), qPrintable(said));
        QCOMPARE(said.count(QStringLiteral("auto-answered")), 1);
    }
    QVERIFY(survivor);

    // The one still running is the program: it holds the lock, and it is
    // still running after the others have gone.
    QCOMPARE(sandbox.lockHolder(), survivor->processId());
    QCOMPARE(survivor->state(), QProcess::Running);
    QVERIFY(!QString::fromLocal8Bit(survivor->readAllStandardError()).contains(QStringLiteral("auto-answered")));

    endProgram(*survivor);
    for (const auto& program : programs)
        QCOMPARE(program->state(), QProcess::NotRunning);
}

QTEST_GUILESS_MAIN(tst_StartupRace)
#include "tst_startuprace.moc"
