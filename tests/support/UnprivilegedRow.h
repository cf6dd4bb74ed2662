#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Permissions do not bind the superuser, and the test command runs as root.
// A row that needs them to bind runs again, alone, in a child process of the
// same test as the user "nobody" (setpriv, from util-linux), and passes only
// when the row passed there.
namespace UnprivilegedRow {

inline constexpr int kNobody = 65534;

// True when the caller is root; the row has then been run as nobody, and the
// caller returns at once. The outcome is recorded with QVERIFY2 here.
inline bool runAsNobody()
{
    if (::geteuid() != 0)
        return false;
    const QString row = QStringLiteral("%1:%2").arg(
        QString::fromLatin1(QTest::currentTestFunction()), QString::fromLatin1(QTest::currentDataTag()));
    // A copy of this test that nobody may run: the build folder may lie where
    // only root can reach it (a clone under /root, say).
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("unprivileged-test"));
    const auto forEveryone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!copyFolder.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), copy)
        || !QFile::setPermissions(copyFolder.path(), forEveryone) || !QFile::setPermissions(copy, forEveryone)) {
        [] { QFAIL("the test could not be copied where nobody may run it"); }();
        return true;
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Folders of root's that nobody may not write to.
    for (const char* name : { "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "HOME" })
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("setpriv"),
        { QStringLiteral("--reuid=%1").arg(kNobody), QStringLiteral("--regid=%1").arg(kNobody),
            QStringLiteral("--clear-groups"), QStringLiteral("--"), copy, row });
    const bool finished = child.waitForFinished(60000);
    const QString said = QString::fromLocal8Bit(child.readAll());
    const bool passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        && said.contains(QStringLiteral("PASS   : ")) && said.contains(QStringLiteral("0 failed, 0 skipped"));
    [&] { QVERIFY2(passed, qPrintable(QStringLiteral("as nobody:\n") + said)); }();
    return true;
}

} // namespace UnprivilegedRow
