#include "SafeFileWriter.h"
#include "UnprivilegedRow.h"
#include "WriteTargets.h"

#include <QTest>

using writeTargets::Scene;
using writeTargets::Target;

// The one writer every file of the program goes through: whole or not at
// all, only over an ordinary file, never over what the run reads.
class tst_SafeFileWriter : public QObject {
    Q_OBJECT

private slots:
    void writesWholeOrLeavesEverythingAsItWas_data();
    void writesWholeOrLeavesEverythingAsItWas();
    void newFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn();
    void identityFollowsLinksAndNames();
};

void tst_SafeFileWriter::writesWholeOrLeavesEverythingAsItWas_data() { writeTargets::addRows(true); }

void tst_SafeFileWriter::writesWholeOrLeavesEverythingAsItWas()
{
    QFETCH(Target, target);
    QFETCH(QString, reason);
    const Scene scene(target, QStringLiteral("anna.kab"));
    WRITE_TARGETS_READY(scene);
    // A content larger than one page, so that a full disk cannot take it.
    const QByteArray content = QByteArray(20000, 'x') + "\r\nend\r\n";
    const QList<FileIdentity> inputs = { *fileIdentity(scene.inputPath()) };

    // Returns at once: a pipe nobody reads from is never opened.
    const FileWriteResult result = writeFileWhole(scene.targetPath(), content, inputs);

    QCOMPARE(result.reason, reason);
    QCOMPARE(result.written, reason.isEmpty());
    if (result.written) {
        QCOMPARE(scene.writtenContent(), content);
        QCOMPARE(scene.changesBesidesTheWrittenFile(), QStringList());
    } else {
        QCOMPARE(scene.changes(), QStringList());
    }

    // Permissions bind everyone else: the same refusals as the user nobody.
    if (target == Target::ReadOnlyFile || target == Target::ReadOnlyFolder)
        UnprivilegedRow::runAsNobody();
}

void tst_SafeFileWriter::newFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn()
{
    const Scene scene(Target::NewFile, QStringLiteral("anna.kab"));
    WRITE_TARGETS_READY(scene);
    const mode_t mask = ::umask(022);
    const FileWriteResult created = writeFileWhole(scene.targetPath(), "first");
    QVERIFY2(created.written, qPrintable(created.reason));
    QCOMPARE(writeTargets::stateOf(scene.targetPath()).mode & 07777, mode_t(0644));

    QCOMPARE(::chmod(QFile::encodeName(scene.targetPath()).constData(), 0600), 0);
    const FileWriteResult replaced = writeFileWhole(scene.targetPath(), "second");
    ::umask(mask);
    QVERIFY2(replaced.written, qPrintable(replaced.reason));
    QCOMPARE(writeTargets::stateOf(scene.targetPath()).mode & 07777, mode_t(0600));
    QCOMPARE(scene.writtenContent(), QByteArray("second"));
}

void tst_SafeFileWriter::identityFollowsLinksAndNames()
{
    const Scene scene(Target::LinkToInput, QStringLiteral("link.kab"));
    WRITE_TARGETS_READY(scene);
    const std::optional<FileIdentity> input = fileIdentity(scene.inputPath());
    QVERIFY(input.has_value());
    QCOMPARE(fileIdentity(scene.targetPath()), input);
    QCOMPARE(fileIdentity(scene.root() + QStringLiteral("/./input.kab")), input);
    QVERIFY(fileIdentity(scene.root() + QStringLiteral("/missing.kab")) == std::nullopt);
    QVERIFY(fileIdentity(scene.root()) != input);
}

QTEST_GUILESS_MAIN(tst_SafeFileWriter)
#include "tst_safefilewriter.moc"
