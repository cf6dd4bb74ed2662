/*
 * Drives the report window's Save and the birth-details window's Open against files in a fresh
 * temporary folder, with RecordingUiServices in place of the file dialogs and message boxes. Each
 * file dialog takes the next path queued in fileAnswers, and with nothing queued it counts as
 * cancelled; every dialog request and message is recorded for the checks. Saves go through a
 * report window made per call by reportWindow, and opens go through BirthDetailsWindow, which
 * records each set of details Proceed accepts. Failure rows first set up a target that cannot be
 * written or read, then check that the earlier file, the folder listing and the window's entries
 * are unchanged and that exactly one message was shown.
 */
#include "../report/ReadingFileSamples.h"
#include "RecordingUiServices.h"
#include "RequiredTool.h"
#include "UnprivilegedRow.h"
#include "frmMain.h"
#include "frmSave.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ReadingFileSamples;

namespace {

// Lowers the largest file this process may write, so that a write stops
// part-way as on a full disk; the limit and the signal are restored after.
class FileSizeLimitGuard {
public:
    explicit FileSizeLimitGuard(rlim_t bytes)
    {
        // The current limit is saved first so the destructor can put it back whatever happens to
        // the lowering.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // With SIGXFSZ ignored, a write past the limit fails with an error the program can report,
        // instead of the signal's default action ending the whole test process.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered; the hard limit is copied from the saved value, so
        // raising the soft limit back later is still allowed.
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        // Records whether the lowering took effect, so the caller can skip the row where it is
        // refused rather than test with no limit in force.
        m_active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Restores both the limit and the handler even when active() is false, so a failed lowering
    // still leaves the process as it found it.
    ~FileSizeLimitGuard()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    // False when setrlimit refused the lower limit; the size-limit row is then skipped.
    bool active() const { return m_active; }

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
    // Set only by the constructor, from setrlimit's result.
    bool m_active = false;
};

// Narrows day and year to int16_t, as BirthDetails stores them; every value the rows use, up to
// 2050, fits.
BirthDetails details(const char* name, int day, const char* month, int year)
{
    return BirthDetails { name, std::int16_t(day), month, std::int16_t(year) };
}

// The report window for one set of birth details, as the frame's Print opens it.
std::unique_ptr<frmSave> reportWindow(UiServices& services, const BirthDetails& birth)
{
    // Rejected details give a default Reading rather than no window, so Save can still be pressed
    // on details ComputeReading turns down.
    return std::make_unique<frmSave>(services, ComputeReading(birth).value_or(Reading {}), birth);
}

// Looked up by object name; if the button were renamed, findChild would return null and the click
// would crash the test.
void clickSave(frmSave& window) { window.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click(); }

// Save in a report window opened for these birth details.
void save(UiServices& services, const BirthDetails& birth) { clickSave(*reportWindow(services, birth)); }

// The birth-details window, noting every set of details its Proceed accepts.
class BirthDetailsWindow {
public:
    // The connection is made in the constructor, before any click, so every acceptance from the
    // first Open onward is recorded.
    explicit BirthDetailsWindow(UiServices& services)
        : m_window(services)
    {
        // The lambda captures this; it cannot outlive the object because the connection goes with
        // m_window, which is a member destroyed with it.
        QObject::connect(
            &m_window, &frmMain::birthDetailsAccepted, [this](const BirthDetails& birth) { accepted.append(birth); });
    }

    void clickOpen() { m_window.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click(); }

    // The name box and the three lists as they stand.
    ReadingFileLines entries() const
    {
        // Each list's current text is read, not its index, so the comparison shows exactly what a
        // user would see.
        const auto list
            = [this](const char* name) { return m_window.findChild<QComboBox*>(QLatin1String(name))->currentText(); };
        // The order name, day, month, year matches ReadingFileLines, so the result compares
        // directly with kAnnaLines and kUntouchedEntries.
        return { m_window.findChild<QLineEdit*>(QStringLiteral("txtName"))->text(), list("cboDate"), list("cboMonth"),
            list("cboYear") };
    }

    // Declared before m_window, so it is constructed before the connection can append to it and
    // destroyed after the window is gone.
    QList<BirthDetails> accepted;

private:
    frmMain m_window;
};

// What a fresh birth-details window shows.
const ReadingFileLines kUntouchedEntries { QString(), u"1"_qs, u"January"_qs, u"1900"_qs };

} // namespace

// Needed so BirthDetails can be a QTest data column and be taken with QFETCH.
Q_DECLARE_METATYPE(BirthDetails)

// Saving from the report window and opening in the birth-details window, with
// the file dialogs answered.
class tst_ReadingFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void saveThenOpenRestoresTheDetails_data();
    void saveThenOpenRestoresTheDetails();
    void dialogsAskForReadingFiles();
    void cancelledDialogsEndSilently();
    void savedFileMatchesTheFixtureByteForByte();
    void saveReplacesALongerEarlierFile();
    void saveRefusesCharactersTheFileCannotStore_data();
    void saveRefusesCharactersTheFileCannotStore();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();
    void saveIntoAMissingFolderIsReported();

    void openChecksTheExtension_data();
    void openChecksTheExtension();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void longestNameTheBoxHoldsOpens();

private:
    // Paths live in the folder made by init, so every test function and data row starts with an
    // empty folder.
    QString pathOf(const QString& fileName) const { return m_folder->filePath(fileName); }
    // Hidden files are listed too, so a temporary file left beside the target would show up in the
    // comparisons.
    QStringList filesInFolder() const { return QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_ReadingFile::init()
{
    // init runs before each test function and each data row; replacing the pointer destroys the
    // previous QTemporaryDir, which removes that folder and what it held.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_ReadingFile::saveThenOpenRestoresTheDetails_data()
{
    QTest::addColumn<BirthDetails>("birth");
    QTest::newRow("typed name") << details("ANNA MARIA", 5, "March", 1980);
    QTest::newRow("first entries of every list") << details("A", 1, "January", 1900);
    QTest::newRow("last entries of every list") << details("ZED", 31, "December", 2050);
    // The keystroke filter does not apply to text the program puts there.
    QTest::newRow("small letters kept as stored") << details("Anna Maria", 17, "September", 1999);
    // This row sits one code below the character the refusal test rejects as one above the limit,
    // so it checks the top of the storable range survives a round trip.
    QTest::newRow("highest storable code") << details("\xC2\xAA", 2, "May", 2000);
}

void tst_ReadingFile::saveThenOpenRestoresTheDetails()
{
    QFETCH(BirthDetails, birth);
    RecordingUiServices services;
    const QString path = pathOf(u"reading.kab"_qs);

    // The same path is queued once for Save and again below for Open, one answer per dialog, taken
    // in order.
    services.fileAnswers.enqueue(path);
    save(services, birth);
    QVERIFY(QFile::exists(path));

    BirthDetailsWindow opening(services);
    services.fileAnswers.enqueue(path);
    opening.clickOpen();

    // No message at all means neither the save nor the open reported a problem.
    QCOMPARE(services.messages.size(), 0);
    // Filled first, then Proceed took exactly what was filled in.
    QCOMPARE(opening.accepted, QList<BirthDetails> { birth });
    const ReadingFileLines lines = opening.entries();
    // Each field read back from the window must equal what was saved, including the small letters
    // in the row that has them.
    QCOMPARE(lines.name, QString::fromStdString(birth.personName));
    QCOMPARE(lines.day, QString::number(birth.birthDay));
    QCOMPARE(lines.month, QString::fromStdString(birth.birthMonth));
    QCOMPARE(lines.year, QString::number(birth.birthYear));
}

void tst_ReadingFile::dialogsAskForReadingFiles()
{
    RecordingUiServices services;
    BirthDetailsWindow opening(services);
    // Nothing is queued, so both dialogs are cancelled; only what they asked for is checked here.
    save(services, details("ANNA", 5, "March", 1980));
    opening.clickOpen();

    // Requests are recorded in call order: index 0 is the save dialog and index 1 the open dialog.
    QCOMPARE(services.fileRequests.size(), 2);
    const FileDialogRequest save = services.fileRequests[0];
    QCOMPARE(save.mode, FileDialogRequest::Mode::Save);
    QCOMPARE(save.title, u"Orvalith"_qs);
    QCOMPARE(save.filter, u"Orvalith (*.kab)"_qs);
    // A name typed without an extension gets "kab", so Open takes it later.
    QCOMPARE(save.defaultSuffix, u"kab"_qs);

    const FileDialogRequest open = services.fileRequests[1];
    QCOMPARE(open.mode, FileDialogRequest::Mode::Open);
    QCOMPARE(open.title, u"Select the source file"_qs);
    QCOMPARE(open.filter, u"Orvalith (*.kab)"_qs);
}

void tst_ReadingFile::cancelledDialogsEndSilently()
{
    RecordingUiServices services;
    BirthDetailsWindow opening(services);
    save(services, details("ANNA", 5, "March", 1980));
    opening.clickOpen();

    QCOMPARE(services.fileRequests.size(), 2);
    QVERIFY(services.messages.isEmpty());
    // With the open cancelled, the window still shows the values a fresh one starts with.
    QCOMPARE(opening.entries(), kUntouchedEntries);
    QVERIFY(opening.accepted.isEmpty());
    // The cancelled save wrote nothing, not even an empty file.
    QVERIFY(filesInFolder().isEmpty());
}

void tst_ReadingFile::savedFileMatchesTheFixtureByteForByte()
{
    const QString fixture = QFINDTESTDATA("fixtures/anna-maria-5-march-1980.kab");
    QVERIFY(!fixture.isEmpty());
    // Each of the four lines, the last one included, ends with CR LF; the fixture is checked
    // against this first so that a changed fixture fails here rather than further down.
    const QByteArray expected = kAnnaName + "\r\n" + kFive + "\r\n" + kMarch + "\r\n" + kYear1980 + "\r\n";
    QCOMPARE(readAll(fixture), expected);

    RecordingUiServices services;
    const QString path = pathOf(u"anna.kab"_qs);
    services.fileAnswers.enqueue(path);
    save(services, details("ANNA MARIA", 5, "March", 1980));
    QCOMPARE(readAll(path), expected);

    BirthDetailsWindow opening(services);
    services.fileAnswers.enqueue(fixture);
    opening.clickOpen();
    // Opening the fixture itself shows that a file from this format reads back to the same lines.
    QCOMPARE(opening.entries(), kAnnaLines);
}

void tst_ReadingFile::saveReplacesALongerEarlierFile()
{
    const QString path = pathOf(u"reading.kab"_qs);
    // 4096 bytes is far more than any saved reading here, so leftover tail bytes would show if the
    // save overwrote in place without truncating.
    QVERIFY(writeFile(path, QByteArray(4096, char(200))));

    RecordingUiServices services;
    services.fileAnswers.enqueue(path);
    save(services, details("ANNA MARIA", 5, "March", 1980));

    QCOMPARE(readAll(path), readingFileContent(kAnnaLines));
    // The folder holds only the target, so no temporary or backup file is left over from the
    // replacement.
    QCOMPARE(filesInFolder(), QStringList { u"reading.kab"_qs });
}

void tst_ReadingFile::saveRefusesCharactersTheFileCannotStore_data()
{
    QTest::addColumn<BirthDetails>("birth");
    QTest::addColumn<QString>("character");
    QTest::newRow("accented capital, code 201") << details("REN\xC3\x89", 5, "March", 1980) << u"\u00C9"_qs;
    QTest::newRow("code 171, one above the limit") << details("A\xC2\xAB", 5, "March", 1980) << u"\u00AB"_qs;
    QTest::newRow("outside the code page") << details("\xC4\x80NNA", 5, "March", 1980) << u"\u0100"_qs;
    QTest::newRow("outside the basic plane") << details("ANNA \xF0\x9F\x98\x80", 5, "March", 1980) << u"\U0001F600"_qs;
}

void tst_ReadingFile::saveRefusesCharactersTheFileCannotStore()
{
    QFETCH(BirthDetails, birth);
    QFETCH(QString, character);

    const QString path = pathOf(u"reading.kab"_qs);
    // An earlier file is put at the target so that its unchanged content proves the refused save
    // wrote nothing.
    QVERIFY(writeFile(path, readingFileContent(kAnnaLines)));

    RecordingUiServices services;
    services.fileAnswers.enqueue(path);
    // The queued path is never taken; an empty fileRequests below shows the dialog was not opened.
    save(services, birth);

    // Refused before any file is chosen, so nothing is written.
    QVERIFY(services.fileRequests.isEmpty());
    QCOMPARE(services.messages.size(), 1);
    // The message names the exact character refused, in each row's own form.
    QVERIFY(services.messages[0].text.contains(character));
    QCOMPARE(services.messages[0].icon, MessageIcon::Information);
    QCOMPARE(services.messages[0].buttons, MessageButtons::Ok);
    // The earlier file is byte for byte what it was before the refused save.
    QCOMPARE(readAll(path), readingFileContent(kAnnaLines));
    QCOMPARE(filesInFolder(), QStringList { u"reading.kab"_qs });
}

void tst_ReadingFile::failedSaveKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("write stops part-way") << u"file size limit"_qs;
    QTest::newRow("folder not writable") << u"read-only folder"_qs;
}

void tst_ReadingFile::failedSaveKeepsTheEarlierFile()
{
    QFETCH(QString, failure);

    const QString path = pathOf(u"reading.kab"_qs);
    const QByteArray earlier = readingFileContent(kAnnaLines);
    QVERIFY(writeFile(path, earlier));

    RecordingUiServices services;
    services.fileAnswers.enqueue(path);
    // Opened before the failure is arranged, so that only Save meets it.
    const auto window = reportWindow(services, details("JOHN JACOB JINGLEHEIMER SCHMIDT", 28, "February", 2001));

    if (failure == u"file size limit"_qs) {
        // Less than the new content, so the write fails after a few bytes.
        FileSizeLimitGuard limit(8);
        if (!limit.active())
            ORVALITH_SKIP_WITHOUT_TOOL("The file size limit cannot be lowered here");
        clickSave(*window);
    } else {
        // When runAsNobody() reports true, this row returns here without any check.
        if (UnprivilegedRow::runAsNobody())
            return;
        // Read and search but no write on the folder, so no new file can be created inside it.
        QVERIFY(QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::ExeOwner));
        clickSave(*window);
        // Write permission is given back so later steps and the removal of the temporary folder
        // can work on it.
        QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Whichever way the save failed, the earlier bytes are still there.
    QCOMPARE(readAll(path), earlier);
    QCOMPARE(filesInFolder(), QStringList { u"reading.kab"_qs }); // no temporary file left behind
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].icon, MessageIcon::Error);
    // The message names the target in native form, as QDir::toNativeSeparators gives it.
    QVERIFY(services.messages[0].text.contains(QDir::toNativeSeparators(path)));
    // The message gives the reason on a line of its own.
    const QStringList messageLines = services.messages[0].text.split(QLatin1Char('\n'));
    // Exactly two lines: the first with the path, the second with the reason.
    QCOMPARE(messageLines.size(), 2);
    QVERIFY(!messageLines[1].isEmpty());
    // Both a blank reason and "Unknown error" fail this check.
    QVERIFY(messageLines[1] != u"Unknown error"_qs);
}

void tst_ReadingFile::saveIntoAMissingFolderIsReported()
{
    RecordingUiServices services;
    // The subfolder "missing" is never created, so the save has no folder to write into.
    const QString path = pathOf(u"missing/reading.kab"_qs);
    services.fileAnswers.enqueue(path);
    save(services, details("ANNA", 5, "March", 1980));

    // The save must not have created the folder or the file.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].icon, MessageIcon::Error);
}

void tst_ReadingFile::openChecksTheExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("reading.kab") << u"reading.kab"_qs << true;
    // Accepted because the name ends in "kab" even with no dot; the check is on that ending, and
    // it is case sensitive, as the rows with capitals show.
    QTest::newRow("notekab without a dot") << u"notekab"_qs << true;
    QTest::newRow("capitals KAB") << u"reading.KAB"_qs << false;
    QTest::newRow("mixed Kab") << u"reading.Kab"_qs << false;
    QTest::newRow("txt") << u"reading.txt"_qs << false;
    // Only the end of the name counts, so ".kab" followed by another extension is refused.
    QTest::newRow("kab then txt") << u"reading.kab.txt"_qs << false;
    QTest::newRow("no extension") << u"reading"_qs << false;
}

void tst_ReadingFile::openChecksTheExtension()
{
    QFETCH(QString, fileName);
    QFETCH(bool, accepted);

    const QString path = pathOf(fileName);
    // The same valid content goes in every row, so only the name decides acceptance.
    QVERIFY(writeFile(path, readingFileContent(kAnnaLines)));

    RecordingUiServices services;
    BirthDetailsWindow opening(services);
    services.fileAnswers.enqueue(path);
    opening.clickOpen();

    if (accepted) {
        QVERIFY(services.messages.isEmpty());
        QCOMPARE(opening.entries(), kAnnaLines);
        // A successful open goes on to Proceed, which is accepted exactly once.
        QCOMPARE(opening.accepted.size(), 1);
    } else {
        // The refusal gives this one message and nothing else.
        QCOMPARE(services.messageTexts(), QStringList { u"Please Check The File."_qs });
        QCOMPARE(services.messages[0].icon, MessageIcon::Error);
        QCOMPARE(services.messages[0].buttons, MessageButtons::Ok);
        // Entries keep their fresh values, so a refused file changes nothing in the window.
        QCOMPARE(opening.entries(), kUntouchedEntries);
        QVERIFY(opening.accepted.isEmpty());
    }
}

void tst_ReadingFile::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << u"missing"_qs;
    QTest::newRow("folder named like a reading file") << u"folder"_qs;
    QTest::newRow("pipe that nobody writes to") << u"pipe"_qs;
    // The owner gets write permission only, set below after the file is written.
    QTest::newRow("file without read permission") << u"unreadable"_qs;
    // The name box holds 32 767 characters; a longer stored name would be cut
    // without a word, and saved cut on the next Save.
    QTest::newRow("name longer than the name box holds") << u"long name"_qs;
}

void tst_ReadingFile::longestNameTheBoxHoldsOpens()
{
    const QString path = pathOf(u"reading.kab"_qs);
    // 32767 bytes of code 150 fill the box exactly; the year line here has no trailing CR LF, so a
    // missing final line break is also accepted.
    QVERIFY(writeFile(path, QByteArray(32767, char(150)) + "\r\n" + kFive + "\r\n" + kMarch + "\r\n" + kYear1980));
    RecordingUiServices services;
    BirthDetailsWindow opening(services);
    services.fileAnswers.enqueue(path);
    opening.clickOpen();
    QVERIFY(services.messages.isEmpty());
    // Each stored code 150 comes back as a capital A, per this comparison.
    QCOMPARE(opening.entries().name, QString(32767, u'A'));
    QCOMPARE(opening.accepted.size(), 1);
}

void tst_ReadingFile::unreadableFileChangesNothing()
{
    QFETCH(QString, kind);
    const QString path = pathOf(u"reading.kab"_qs);

    if (kind == u"folder"_qs) {
        // A folder at the expected path, with the right extension, makes the open fail on reading
        // rather than on the name check.
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"pipe"_qs) {
        // A named pipe with no writer; making one can fail on some file systems, and the row is
        // then skipped.
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            ORVALITH_SKIP_WITHOUT_TOOL("Pipes cannot be made here");
    } else if (kind == u"unreadable"_qs) {
        if (UnprivilegedRow::runAsNobody())
            return;
        QVERIFY(writeFile(path, readingFileContent(kAnnaLines)));
        // Write-only for the owner, so the file exists but cannot be read.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    } else if (kind == u"long name"_qs) {
        // 32 768 capital As, each stored as code 150, then the three date lines.
        const QByteArray name(32768, char(150));
        // One character more than the box holds, with all four lines ending in CR LF.
        QVERIFY(writeFile(path, name + "\r\n" + kFive + "\r\n" + kMarch + "\r\n" + kYear1980 + "\r\n"));
    }

    RecordingUiServices services;
    BirthDetailsWindow opening(services);
    services.fileAnswers.enqueue(path);
    opening.clickOpen();

    // Every row ends in the same single message, however the file could not be used.
    QCOMPARE(services.messageTexts(), QStringList { u"Please Check The File."_qs });
    QCOMPARE(services.messages[0].icon, MessageIcon::Error);
    QCOMPARE(opening.entries(), kUntouchedEntries);
    QVERIFY(opening.accepted.isEmpty());
}

QTEST_MAIN(tst_ReadingFile)
#include "tst_readingfile.moc"
