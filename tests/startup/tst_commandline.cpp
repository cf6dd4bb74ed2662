/*
 * Runs the built program named by ORVALITH_EXE with each row's arguments and checks that it
 * answers and exits instead of starting. The checks cover exit status, exit code and exact
 * standard error. Standard output is checked either whole, or by its start plus pieces it must
 * contain. Each run gets fresh runtime, temp and home folders through the environment, and the
 * runtime and temp folders must still be empty afterwards. The display variables are removed, and
 * rows marked display get QT_QPA_PLATFORM set to offscreen.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program's own options, run as the shipped program.
class tst_CommandLine final : public QObject {
    Q_OBJECT
private slots:
    void optionsAreAnsweredAndNothingStarts_data();
    void optionsAreAnsweredAndNothingStarts();
};

void tst_CommandLine::optionsAreAnsweredAndNothingStarts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display"); // otherwise DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outputStart");
    QTest::addColumn<QStringList>("outputAlso"); // more that the output says; none: the output is outputStart
    QTest::addColumn<QString>("errors");
    // Pieces the help listing must contain after its first line, for both --help and -h.
    const QStringList usage { "-h, --help", "--version", "--  " };

    QTest::newRow("--version") << QStringList { "--version" } << false << 0 << "orvalith 1.75\n" << QStringList() << "";
    QTest::newRow("--help") << QStringList { "--help" } << false << 0 << "Usage: orvalith [READING.kab]\n"
                            << usage << "";
    QTest::newRow("-h") << QStringList { "-h" } << false << 0 << "Usage: orvalith [READING.kab]\n" << usage << "";
    QTest::newRow("--version after one of Qt's options")
        << QStringList { "-platform", "offscreen", "--version" } << false << 0 << "orvalith 1.75\n"
        << QStringList() << "";
    // Unlike the rows before it, this row runs with the offscreen platform, and it expects exit
    // code 2 with nothing on standard output.
    QTest::newRow("an unknown option") << QStringList { "--frobnicate" } << true << 2 << "" << QStringList()
                                       << "orvalith: unknown option --frobnicate; orvalith --help lists the options\n";
    // Qt's -platform offscreen is passed over, and the first unknown option after it is the one
    // named.
    QTest::newRow("an unknown option after one of Qt's options")
        << QStringList { "-platform", "offscreen", "-x", "anna.kab" } << false << 2 << "" << QStringList()
        << "orvalith: unknown option -x; orvalith --help lists the options\n";
    // The escape and bell characters in the option must come back written as \x1b and \x07 text
    // rather than as raw control characters.
    QTest::newRow("an unknown option with an escape")
        << QStringList { "-\x1b]0;owned\x07" } << true << 2 << "" << QStringList()
        << "orvalith: unknown option -\\x1b]0;owned\\x07; orvalith --help lists the options\n";
}

void tst_CommandLine::optionsAreAnsweredAndNothingStarts()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, outputStart);
    QFETCH(QStringList, outputAlso);
    QFETCH(QString, errors);
    // Fresh folders for the single-instance lock, which must stay empty.
    QTemporaryDir runtime;
    QTemporaryDir temp;
    QTemporaryDir home;
    QVERIFY(runtime.isValid() && temp.isValid() && home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    // Only rows marked display get a platform; the rest run with no way to open a window.
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORVALITH_EXE), arguments);
    // Waits up to twenty seconds; a program still running then is killed so it does not outlive
    // the test.
    const bool finished = program.waitForFinished(20000);
    if (!finished)
        program.kill();
    QVERIFY2(finished, "the program started instead of answering");

    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), errors);
    // An empty outputAlso means the output must equal outputStart exactly.
    if (outputAlso.isEmpty()) {
        QCOMPARE(output, outputStart);
    } else {
        QVERIFY2(output.startsWith(outputStart), qPrintable(output));
        for (const QString& piece : std::as_const(outputAlso))
            QVERIFY2(output.contains(piece), qPrintable(piece));
    }
    // No lock, no socket, no folder of the program's own.
    QVERIFY(QDir(runtime.path()).isEmpty());
    QVERIFY(QDir(temp.path()).isEmpty());
}

QTEST_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
