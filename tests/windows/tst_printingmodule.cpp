// The program opens Qt Print Support only to print: neither the shipped
// executable nor its first window needs it, and the printing module does.
#include "RequiredTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

const QString kPrintSupport = QStringLiteral("libQt6PrintSupport.so");

// The shared libraries a file asks the dynamic loader for, from readelf.
QStringList dynamicNeeds(const QString& file)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), { QStringLiteral("--dynamic"), QStringLiteral("--wide"), file });
    if (!readelf.waitForFinished(30000) || readelf.exitStatus() != QProcess::NormalExit || readelf.exitCode() != 0)
        return {};
    QStringList needed;
    for (const QByteArray& line : readelf.readAllStandardOutput().split('\n')) {
        if (!line.contains("(NEEDED)"))
            continue;
        const qsizetype open = line.indexOf('[');
        const qsizetype close = line.indexOf(']', open);
        if (open >= 0 && close > open)
            needed.append(QString::fromLatin1(line.mid(open + 1, close - open - 1)));
    }
    return needed;
}

bool namesPrintSupport(const QStringList& libraries)
{
    return std::any_of(
        libraries.cbegin(), libraries.cend(), [](const QString& library) { return library.startsWith(kPrintSupport); });
}

} // namespace

class tst_PrintingModule : public QObject {
    Q_OBJECT
private slots:
    void neededLibraries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("needsPrintSupport");
        QTest::newRow("orvalith") << QStringLiteral(ORVALITH_EXE) << false;
        // The program the start test below runs: the same but for the
        // answers to message boxes.
        QTest::newRow("orvalith-autoanswer") << QStringLiteral(ORVALITH_AUTOANSWER_EXE) << false;
        QTest::newRow("the printing module") << QStringLiteral(ORVALITH_PRINTING_MODULE) << true;
    }

    void neededLibraries()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty())
            ORVALITH_SKIP_WITHOUT_TOOL("readelf (binutils) is needed to read the executable's needed libraries");
        QFETCH(QString, file);
        QFETCH(bool, needsPrintSupport);
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        const QStringList needed = dynamicNeeds(file);
        // Every one of them is built on Qt Core.
        QVERIFY2(needed.contains(QStringLiteral("libQt6Core.so.6")), qPrintable(needed.join(u' ')));
        QVERIFY2(namesPrintSupport(needed) == needsPrintSupport, qPrintable(needed.join(u' ')));
    }

    // Up to its first window, the running program has not mapped Qt Print
    // Support, though it has mapped Qt Widgets.
    void notLoadedByTheFirstWindow()
    {
        QTemporaryDir runtime;
        QTemporaryDir home;
        QVERIFY(runtime.isValid() && home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORVALITH_AUTOANSWER_EXE));
        QVERIFY(program.waitForStarted());
        const auto stop = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished();
        });

        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardError()).contains("window shown: frmMain\n"), 30000);
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        QVERIFY2(maps.open(QIODevice::ReadOnly), qPrintable(maps.errorString()));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt6Widgets.so"));
        QVERIFY2(!mapped.contains(kPrintSupport.toLatin1()), "Qt Print Support is mapped before anything prints");
        QCOMPARE(program.state(), QProcess::Running);
    }
};

QTEST_MAIN(tst_PrintingModule)
#include "tst_printingmodule.moc"
