/*
 * Checks the reading file at the byte level. Generated content is tested for its byte range and
 * line ends, hand-made byte arrays are written to disk and read back through readReadingFile, and
 * oversized files show that reading stops at a limit. Each test is data-driven: its _data slot
 * supplies rows that QTest runs one by one. Files live in a temporary folder that init recreates
 * before every row, so no row sees another row's file.
 */
#include "ReadingFileSamples.h"
#include "RequiredTool.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ReadingFileSamples;

// Registers the sample types so QTest columns and QFETCH can carry them inside a QVariant.
Q_DECLARE_METATYPE(BirthDetails)
Q_DECLARE_METATYPE(ReadingFileLines)

// The reading file's bytes and how they read back, without any window.
class tst_ReadingFileFormat : public QObject {
    Q_OBJECT

private slots:
    void init();

    void contentHasNoByteBelow85ButLineEnds_data();
    void contentHasNoByteBelow85ButLineEnds();
    void readsLinesAsWritten_data();
    void readsLinesAsWritten();
    void hugeFilesAreReadOnlyAsFarAsTheLimit_data();
    void hugeFilesAreReadOnlyAsFarAsTheLimit();

private:
    // Held by pointer so init can replace it, and replacing it removes the previous folder along
    // with its files.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_ReadingFileFormat::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_ReadingFileFormat::contentHasNoByteBelow85ButLineEnds_data()
{
    QTest::addColumn<BirthDetails>("birth");
    static const std::string everyLetter = "ABCDEFGHIJKLM NOPQRSTUVWXYZ abcdefghijklm nopqrstuvwxyz";
    // One row per month name, with day and year derived from the index so every row differs; index
    // 2 gives day 22 and year 1926.
    for (std::size_t month = 0; month < kMonthNames.size(); ++month) {
        const std::string monthName(kMonthNames[month]);
        QTest::newRow(monthName.c_str()) << BirthDetails { everyLetter, std::int16_t(month + 20), monthName,
            std::int16_t(1900 + 13 * month) };
    }
}

void tst_ReadingFileFormat::contentHasNoByteBelow85ButLineEnds()
{
    QFETCH(BirthDetails, birth);

    const QByteArray content = readingFileContent(readingFileLinesOf(birth));
    // There are four lines, each closed by CR LF, so there are exactly four pairs and the last one
    // ends the content.
    QCOMPARE(content.count("\r\n"), 4);
    QVERIFY(content.endsWith("\r\n"));
    // The copy is needed because replace changes its own object and content is const. What remains
    // must be made only of bytes of 85 or above.
    const QByteArray withoutLineEnds = QByteArray(content).replace("\r\n", "");
    // On failure, the message names the offending byte value.
    for (const char byte : withoutLineEnds)
        QVERIFY2(quint8(byte) >= 85, qPrintable(QString::number(quint8(byte))));
}

void tst_ReadingFileFormat::readsLinesAsWritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<ReadingFileLines>("lines");

    const QByteArray crLf = "\r\n";
    QTest::newRow("CR LF") << kAnnaName + crLf + kFive + crLf + kMarch + crLf + kYear1980 + crLf << kAnnaLines;
    QTest::newRow("lone CR") << kAnnaName + "\r" + kFive + "\r" + kMarch + "\r" + kYear1980 + "\r" << kAnnaLines;
    QTest::newRow("LF only") << kAnnaName + "\n" + kFive + "\n" + kMarch + "\n" + kYear1980 + "\n" << kAnnaLines;
    // CR, LF and CR LF may all appear in one file, and the last line needs no end.
    QTest::newRow("mixed line ends") << kAnnaName + "\n" + kFive + "\r" + kMarch + crLf + kYear1980 << kAnnaLines;
    QTest::newRow("last line without line end")
        << kAnnaName + crLf + kFive + crLf + kMarch + crLf + kYear1980 << kAnnaLines;
    // Only the first four lines count; any later lines are dropped.
    QTest::newRow("fifth line ignored") << kAnnaName + crLf + kFive + crLf + kMarch + crLf + kYear1980 + crLf + kMarch
            + crLf + kFive + crLf << kAnnaLines;
    QTest::newRow("three lines: year stays empty") << kAnnaName + crLf + kFive + crLf + kMarch
            + crLf << ReadingFileLines { u"ANNA MARIA"_qs, u"5"_qs, u"March"_qs, QString() };
    QTest::newRow("empty lines between") << crLf + kFive + "\r\r" + kYear1980 + crLf
                                         << ReadingFileLines { QString(), u"5"_qs, QString(), u"1980"_qs };
    // LF followed by CR counts as two line ends rather than one, so an empty second line appears
    // and March moves to the third.
    QTest::newRow("LF CR is two line ends")
        << kAnnaName + "\n\r" + kMarch << ReadingFileLines { u"ANNA MARIA"_qs, QString(), u"March"_qs, QString() };
    // An empty file still reads successfully, with all four fields empty.
    QTest::newRow("empty file") << QByteArray() << ReadingFileLines {};
    // Bytes below 85 are left out; 85 is code 0 and 255 code 170.
    QTest::newRow("binary bytes") << bytes({ 0, 1, 150, 84, 85, 255, 13, 10, 127, 138, 200, 0, 10, 0, 0,
        0 }) << ReadingFileLines { u"A"_qs + QChar(0) + u"\u00AA"_qs, u"*5s"_qs, QString(), QString() };
    // With no line end, all the text lands in the name.
    QTest::newRow("file without any line end")
        << kAnnaName + kFive + kMarch << ReadingFileLines { u"ANNA MARIA5March"_qs, {}, {}, {} };
}

void tst_ReadingFileFormat::readsLinesAsWritten()
{
    QFETCH(QByteArray, content);
    QFETCH(ReadingFileLines, lines);

    const QString path = m_folder->filePath(u"reading.kab"_qs);
    QVERIFY(writeFile(path, content));

    const std::optional<ReadingFileLines> read = readReadingFile(path);

    // Every row, even an empty or binary one, is expected to read successfully.
    QVERIFY(read);
    // Fields are compared one at a time so that a failure names the field that differs.
    QCOMPARE(read->name, lines.name);
    QCOMPARE(read->day, lines.day);
    QCOMPARE(read->month, lines.month);
    QCOMPARE(read->year, lines.year);
}

void tst_ReadingFileFormat::hugeFilesAreReadOnlyAsFarAsTheLimit_data()
{
    QTest::addColumn<bool>("withLineEnds");
    QTest::newRow("reading followed by 64 GiB of zero bytes") << true;
    QTest::newRow("one line of 1 MiB") << false;
}

void tst_ReadingFileFormat::hugeFilesAreReadOnlyAsFarAsTheLimit()
{
    QFETCH(bool, withLineEnds);
    const QString path = m_folder->filePath(u"huge.kab"_qs);

    if (withLineEnds) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The reading is written before the resize, so it sits at the start and the resize only
        // appends zero bytes.
        QVERIFY(file.write(readingFileContent(kAnnaLines)) > 0);
        // Sparse: takes no room on disk, but reading it whole would not fit in memory.
        if (!file.resize(qint64(64) << 30))
            ORVALITH_SKIP_WITHOUT_TOOL("This file system cannot hold a sparse 64 GiB file");
    } else {
        // 1 << 20 gives 1,048,576 bytes with no line end, far past the read limit.
        QVERIFY(writeFile(path, QByteArray(1 << 20, char(182))));
    }

    const std::optional<ReadingFileLines> read = readReadingFile(path);

    QVERIFY(read);
    if (withLineEnds) {
        QCOMPARE(*read, kAnnaLines);
    } else {
        // The name length equals kReadingFileReadLimit, so reading stopped at the limit. Since no
        // line end was reached, the day stays empty.
        QCOMPARE(read->name, QString(kReadingFileReadLimit, QLatin1Char('a')));
        QVERIFY(read->day.isEmpty());
    }
}

// Runs without a GUI application, since no window is involved.
QTEST_GUILESS_MAIN(tst_ReadingFileFormat)
#include "tst_readingfileformat.moc"
