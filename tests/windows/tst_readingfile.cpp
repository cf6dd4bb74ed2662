#include "ReadingFileDialogs.h"
#include "RecordingUiServices.h"
#include "TextShift.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands in for the birth-details window: keeps what Open puts into it and
// the order of the calls.
class RecordingInputs final : public BirthDetailsInputs {
public:
    QList<ReadingFileLines> fills;
    QStringList calls;

    void fillBirthDetails(const ReadingFileLines& lines) override
    {
        fills.append(lines);
        calls.append(QStringLiteral("fill"));
    }
    void proceed() override { calls.append(QStringLiteral("proceed")); }
};

// Lowers the largest file this process may write, so that a write stops
// part-way as on a full disk; the limit and the signal are restored after.
class FileSizeLimitGuard {
public:
    explicit FileSizeLimitGuard(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimitGuard()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
    bool m_active = false;
};

QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray result;
    for (const int code : codes)
        result.append(char(code));
    return result;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

BirthDetails details(const char* name, int day, const char* month, int year)
{
    return BirthDetails { name, std::int16_t(day), month, std::int16_t(year) };
}

// The encoded lines of "ANNA MARIA", 5, March, 1980, as a file holds them.
const QByteArray kAnnaName = bytes({ 150, 163, 163, 150, 117, 162, 150, 167, 158, 150 });
const QByteArray kFive = bytes({ 138 });
const QByteArray kMarch = bytes({ 162, 182, 199, 184, 189 });
const QByteArray kYear1980 = bytes({ 134, 142, 141, 133 });
const ReadingFileLines kAnnaLines { u"ANNA MARIA"_qs, u"5"_qs, u"March"_qs, u"1980"_qs };

} // namespace

Q_DECLARE_METATYPE(BirthDetails)
Q_DECLARE_METATYPE(ReadingFileLines)

class TestReadingFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void saveThenOpenRestoresTheDetails_data();
    void saveThenOpenRestoresTheDetails();
    void dialogsAskForReadingFiles();
    void cancelledDialogsEndSilently();
    void savedFileMatchesTheFixtureByteForByte();
    void savedFileHasNoByteBelow85ButLineEnds_data();
    void savedFileHasNoByteBelow85ButLineEnds();
    void saveReplacesALongerEarlierFile();
    void saveRefusesCharactersTheFileCannotStore_data();
    void saveRefusesCharactersTheFileCannotStore();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();
    void saveIntoAMissingFolderIsReported();

    void openReadsLinesAsWritten_data();
    void openReadsLinesAsWritten();
    void openChecksTheExtension_data();
    void openChecksTheExtension();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void hugeFilesAreReadOnlyAsFarAsTheLimit_data();
    void hugeFilesAreReadOnlyAsFarAsTheLimit();

private:
    QString pathOf(const QString& fileName) const { return m_folder->filePath(fileName); }
    QStringList filesInFolder() const { return QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestReadingFile::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestReadingFile::saveThenOpenRestoresTheDetails_data()
{
    QTest::addColumn<BirthDetails>("birth");
    QTest::newRow("typed name") << details("ANNA MARIA", 5, "March", 1980);
    QTest::newRow("first entries of every list") << details("A", 1, "January", 1900);
    QTest::newRow("last entries of every list") << details("ZED", 31, "December", 2050);
    // The keystroke filter does not apply to text the program puts there.
    QTest::newRow("small letters kept as stored") << details("Anna Maria", 17, "September", 1999);
    QTest::newRow("highest storable code") << details("\xC2\xAA", 2, "May", 2000);
}

void TestReadingFile::saveThenOpenRestoresTheDetails()
{
    QFETCH(BirthDetails, birth);
    RecordingUiServices services;
    const QString path = pathOf(u"reading.kab"_qs);

    services.fileAnswers.enqueue(path);
    SaveReading(services, nullptr, birth);
    QVERIFY(QFile::exists(path));

    RecordingInputs inputs;
    services.fileAnswers.enqueue(path);
    OpenReading(services, nullptr, inputs);

    QCOMPARE(services.messages.size(), 0);
    QCOMPARE(inputs.calls, (QStringList { u"fill"_qs, u"proceed"_qs }));
    const ReadingFileLines& lines = inputs.fills.constFirst();
    QCOMPARE(lines.name, QString::fromStdString(birth.personName));
    QCOMPARE(lines.day, QString::number(birth.birthDay));
    QCOMPARE(lines.month, QString::fromStdString(birth.birthMonth));
    QCOMPARE(lines.year, QString::number(birth.birthYear));
}

void TestReadingFile::dialogsAskForReadingFiles()
{
    RecordingUiServices services;
    RecordingInputs inputs;
    SaveReading(services, nullptr, details("ANNA", 5, "March", 1980));
    OpenReading(services, nullptr, inputs);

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

void TestReadingFile::cancelledDialogsEndSilently()
{
    RecordingUiServices services;
    RecordingInputs inputs;
    SaveReading(services, nullptr, details("ANNA", 5, "March", 1980));
    OpenReading(services, nullptr, inputs);

    QCOMPARE(services.fileRequests.size(), 2);
    QVERIFY(services.messages.isEmpty());
    QVERIFY(inputs.calls.isEmpty());
    QVERIFY(filesInFolder().isEmpty());
}

void TestReadingFile::savedFileMatchesTheFixtureByteForByte()
{
    const QString fixture = QFINDTESTDATA("fixtures/anna-maria-5-march-1980.kab");
    QVERIFY(!fixture.isEmpty());
    const QByteArray expected = kAnnaName + "\r\n" + kFive + "\r\n" + kMarch + "\r\n" + kYear1980 + "\r\n";
    QCOMPARE(readAll(fixture), expected);

    RecordingUiServices services;
    const QString path = pathOf(u"anna.kab"_qs);
    services.fileAnswers.enqueue(path);
    SaveReading(services, nullptr, details("ANNA MARIA", 5, "March", 1980));
    QCOMPARE(readAll(path), expected);

    RecordingInputs inputs;
    services.fileAnswers.enqueue(fixture);
    OpenReading(services, nullptr, inputs);
    QCOMPARE(inputs.fills, QList<ReadingFileLines> { kAnnaLines });
}

void TestReadingFile::savedFileHasNoByteBelow85ButLineEnds_data()
{
    QTest::addColumn<BirthDetails>("birth");
    static const std::string everyLetter = "ABCDEFGHIJKLM NOPQRSTUVWXYZ abcdefghijklm nopqrstuvwxyz";
    for (std::size_t month = 0; month < kMonthNames.size(); ++month) {
        const std::string monthName(kMonthNames[month]);
        QTest::newRow(monthName.c_str()) << BirthDetails { everyLetter, std::int16_t(month + 20), monthName,
            std::int16_t(1900 + 13 * month) };
    }
}

void TestReadingFile::savedFileHasNoByteBelow85ButLineEnds()
{
    QFETCH(BirthDetails, birth);
    RecordingUiServices services;
    const QString path = pathOf(u"letters.kab"_qs);
    services.fileAnswers.enqueue(path);
    SaveReading(services, nullptr, birth);

    const QByteArray content = readAll(path);
    QCOMPARE(content.count("\r\n"), 4);
    QVERIFY(content.endsWith("\r\n"));
    const QByteArray withoutLineEnds = QByteArray(content).replace("\r\n", "");
    for (const char byte : withoutLineEnds)
        QVERIFY2(quint8(byte) >= 85, qPrintable(QString::number(quint8(byte))));
}

void TestReadingFile::saveReplacesALongerEarlierFile()
{
    const QString path = pathOf(u"reading.kab"_qs);
    QVERIFY(writeFile(path, QByteArray(4096, char(200))));

    RecordingUiServices services;
    services.fileAnswers.enqueue(path);
    SaveReading(services, nullptr, details("ANNA MARIA", 5, "March", 1980));

    QCOMPARE(readAll(path), readingFileContent(kAnnaLines));
    QCOMPARE(filesInFolder(), QStringList { u"reading.kab"_qs });
}

void TestReadingFile::saveRefusesCharactersTheFileCannotStore_data()
{
    QTest::addColumn<BirthDetails>("birth");
    QTest::addColumn<QString>("character");
    QTest::newRow("accented capital, code 201") << details("REN\xC3\x89", 5, "March", 1980) << u"\u00C9"_qs;
    QTest::newRow("code 171, one above the limit") << details("A\xC2\xAB", 5, "March", 1980) << u"\u00AB"_qs;
    QTest::newRow("outside the code page") << details("\xC4\x80NNA", 5, "March", 1980) << u"\u0100"_qs;
    QTest::newRow("outside the basic plane") << details("ANNA \xF0\x9F\x98\x80", 5, "March", 1980) << u"\U0001F600"_qs;
}

void TestReadingFile::saveRefusesCharactersTheFileCannotStore()
{
    QFETCH(BirthDetails, birth);
    QFETCH(QString, character);

    const QString path = pathOf(u"reading.kab"_qs);
    QVERIFY(writeFile(path, readingFileContent(kAnnaLines)));

    RecordingUiServices services;
    services.fileAnswers.enqueue(path);
    SaveReading(services, nullptr, birth);

    // Refused before any file is chosen, so nothing is written.
    QVERIFY(services.fileRequests.isEmpty());
    QCOMPARE(services.messages.size(), 1);
    QVERIFY(services.messages[0].text.contains(character));
    QCOMPARE(services.messages[0].icon, MessageIcon::Information);
    QCOMPARE(services.messages[0].buttons, MessageButtons::Ok);
    QCOMPARE(readAll(path), readingFileContent(kAnnaLines));
    QCOMPARE(filesInFolder(), QStringList { u"reading.kab"_qs });
}

void TestReadingFile::failedSaveKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("write stops part-way") << u"file size limit"_qs;
    QTest::newRow("folder not writable") << u"read-only folder"_qs;
}

void TestReadingFile::failedSaveKeepsTheEarlierFile()
{
    QFETCH(QString, failure);

    const QString path = pathOf(u"reading.kab"_qs);
    const QByteArray earlier = readingFileContent(kAnnaLines);
    QVERIFY(writeFile(path, earlier));

    RecordingUiServices services;
    services.fileAnswers.enqueue(path);
    const BirthDetails newer = details("JOHN JACOB JINGLEHEIMER SCHMIDT", 28, "February", 2001);

    if (failure == u"file size limit"_qs) {
        // Less than the new content, so the write fails after a few bytes.
        FileSizeLimitGuard limit(8);
        if (!limit.active())
            QSKIP("The file size limit cannot be lowered here");
        SaveReading(services, nullptr, newer);
    } else {
        if (geteuid() == 0)
            QSKIP("Folder permissions do not bind the superuser");
        QVERIFY(QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::ExeOwner));
        SaveReading(services, nullptr, newer);
        QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QCOMPARE(readAll(path), earlier);
    QCOMPARE(filesInFolder(), QStringList { u"reading.kab"_qs }); // no temporary file left behind
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].icon, MessageIcon::Error);
    QVERIFY(services.messages[0].text.contains(QDir::toNativeSeparators(path)));
    // The message gives the reason on a line of its own.
    const QStringList messageLines = services.messages[0].text.split(QLatin1Char('\n'));
    QCOMPARE(messageLines.size(), 2);
    QVERIFY(!messageLines[1].isEmpty());
    QVERIFY(messageLines[1] != u"Unknown error"_qs);
}

void TestReadingFile::saveIntoAMissingFolderIsReported()
{
    RecordingUiServices services;
    const QString path = pathOf(u"missing/reading.kab"_qs);
    services.fileAnswers.enqueue(path);
    SaveReading(services, nullptr, details("ANNA", 5, "March", 1980));

    QVERIFY(!QFile::exists(path));
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].icon, MessageIcon::Error);
}

void TestReadingFile::openReadsLinesAsWritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<ReadingFileLines>("lines");

    const QByteArray crLf = "\r\n";
    QTest::newRow("CR LF") << kAnnaName + crLf + kFive + crLf + kMarch + crLf + kYear1980 + crLf << kAnnaLines;
    QTest::newRow("lone CR") << kAnnaName + "\r" + kFive + "\r" + kMarch + "\r" + kYear1980 + "\r" << kAnnaLines;
    QTest::newRow("LF only") << kAnnaName + "\n" + kFive + "\n" + kMarch + "\n" + kYear1980 + "\n" << kAnnaLines;
    QTest::newRow("mixed line ends") << kAnnaName + "\n" + kFive + "\r" + kMarch + crLf + kYear1980 << kAnnaLines;
    QTest::newRow("last line without line end")
        << kAnnaName + crLf + kFive + crLf + kMarch + crLf + kYear1980 << kAnnaLines;
    QTest::newRow("fifth line ignored") << kAnnaName + crLf + kFive + crLf + kMarch + crLf + kYear1980 + crLf + kMarch
            + crLf + kFive + crLf << kAnnaLines;
    QTest::newRow("three lines: year stays empty") << kAnnaName + crLf + kFive + crLf + kMarch
            + crLf << ReadingFileLines { u"ANNA MARIA"_qs, u"5"_qs, u"March"_qs, QString() };
    QTest::newRow("empty lines between") << crLf + kFive + "\r\r" + kYear1980 + crLf
                                         << ReadingFileLines { QString(), u"5"_qs, QString(), u"1980"_qs };
    QTest::newRow("LF CR is two line ends")
        << kAnnaName + "\n\r" + kMarch << ReadingFileLines { u"ANNA MARIA"_qs, QString(), u"March"_qs, QString() };
    QTest::newRow("empty file") << QByteArray() << ReadingFileLines {};
    // Bytes below 85 are left out; 85 is code 0 and 255 code 170.
    QTest::newRow("binary bytes") << bytes({ 0, 1, 150, 84, 85, 255, 13, 10, 127, 138, 200, 0, 10, 0, 0,
        0 }) << ReadingFileLines { u"A"_qs + QChar(0) + u"\u00AA"_qs, u"*5s"_qs, QString(), QString() };
    QTest::newRow("file without any line end")
        << kAnnaName + kFive + kMarch << ReadingFileLines { u"ANNA MARIA5March"_qs, {}, {}, {} };
}

void TestReadingFile::openReadsLinesAsWritten()
{
    QFETCH(QByteArray, content);
    QFETCH(ReadingFileLines, lines);

    const QString path = pathOf(u"reading.kab"_qs);
    QVERIFY(writeFile(path, content));

    RecordingUiServices services;
    RecordingInputs inputs;
    services.fileAnswers.enqueue(path);
    OpenReading(services, nullptr, inputs);

    QVERIFY(services.messages.isEmpty());
    QCOMPARE(inputs.calls, (QStringList { u"fill"_qs, u"proceed"_qs }));
    const ReadingFileLines& read = inputs.fills.constFirst();
    QCOMPARE(read.name, lines.name);
    QCOMPARE(read.day, lines.day);
    QCOMPARE(read.month, lines.month);
    QCOMPARE(read.year, lines.year);
}

void TestReadingFile::openChecksTheExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("reading.kab") << u"reading.kab"_qs << true;
    QTest::newRow("notekab without a dot") << u"notekab"_qs << true;
    QTest::newRow("capitals KAB") << u"reading.KAB"_qs << false;
    QTest::newRow("mixed Kab") << u"reading.Kab"_qs << false;
    QTest::newRow("txt") << u"reading.txt"_qs << false;
    QTest::newRow("kab then txt") << u"reading.kab.txt"_qs << false;
    QTest::newRow("no extension") << u"reading"_qs << false;
}

void TestReadingFile::openChecksTheExtension()
{
    QFETCH(QString, fileName);
    QFETCH(bool, accepted);

    const QString path = pathOf(fileName);
    QVERIFY(writeFile(path, readingFileContent(kAnnaLines)));

    RecordingUiServices services;
    RecordingInputs inputs;
    services.fileAnswers.enqueue(path);
    OpenReading(services, nullptr, inputs);

    if (accepted) {
        QVERIFY(services.messages.isEmpty());
        QCOMPARE(inputs.fills, QList<ReadingFileLines> { kAnnaLines });
        QCOMPARE(inputs.calls.size(), 2);
    } else {
        QCOMPARE(services.messageTexts(), QStringList { u"Please Check The File."_qs });
        QCOMPARE(services.messages[0].icon, MessageIcon::Error);
        QCOMPARE(services.messages[0].buttons, MessageButtons::Ok);
        QVERIFY(inputs.calls.isEmpty());
    }
}

void TestReadingFile::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << u"missing"_qs;
    QTest::newRow("folder named like a reading file") << u"folder"_qs;
    QTest::newRow("pipe that nobody writes to") << u"pipe"_qs;
    QTest::newRow("file without read permission") << u"unreadable"_qs;
}

void TestReadingFile::unreadableFileChangesNothing()
{
    QFETCH(QString, kind);
    const QString path = pathOf(u"reading.kab"_qs);

    if (kind == u"folder"_qs) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"pipe"_qs) {
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            QSKIP("Pipes cannot be made here");
    } else if (kind == u"unreadable"_qs) {
        if (geteuid() == 0)
            QSKIP("File permissions do not bind the superuser");
        QVERIFY(writeFile(path, readingFileContent(kAnnaLines)));
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    }

    RecordingUiServices services;
    RecordingInputs inputs;
    services.fileAnswers.enqueue(path);
    OpenReading(services, nullptr, inputs);

    QCOMPARE(services.messageTexts(), QStringList { u"Please Check The File."_qs });
    QCOMPARE(services.messages[0].icon, MessageIcon::Error);
    QVERIFY(inputs.calls.isEmpty());
}

void TestReadingFile::hugeFilesAreReadOnlyAsFarAsTheLimit_data()
{
    QTest::addColumn<bool>("withLineEnds");
    QTest::newRow("reading followed by 64 GiB of zero bytes") << true;
    QTest::newRow("one line of 1 MiB") << false;
}

void TestReadingFile::hugeFilesAreReadOnlyAsFarAsTheLimit()
{
    QFETCH(bool, withLineEnds);
    const QString path = pathOf(u"huge.kab"_qs);

    if (withLineEnds) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(readingFileContent(kAnnaLines)) > 0);
        // Sparse: takes no room on disk, but reading it whole would not fit in memory.
        if (!file.resize(qint64(64) << 30))
            QSKIP("This file system cannot hold a sparse 64 GiB file");
    } else {
        QVERIFY(writeFile(path, QByteArray(1 << 20, char(182))));
    }

    RecordingUiServices services;
    RecordingInputs inputs;
    services.fileAnswers.enqueue(path);
    OpenReading(services, nullptr, inputs);

    QVERIFY(services.messages.isEmpty());
    QCOMPARE(inputs.calls, (QStringList { u"fill"_qs, u"proceed"_qs }));
    const ReadingFileLines& read = inputs.fills.constFirst();
    if (withLineEnds) {
        QCOMPARE(read, kAnnaLines);
    } else {
        QCOMPARE(read.name, QString(kReadingFileReadLimit, QLatin1Char('a')));
        QVERIFY(read.day.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestReadingFile)
#include "tst_readingfile.moc"
