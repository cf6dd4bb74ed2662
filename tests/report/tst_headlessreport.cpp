/*
 * Tests the command-line report in two ways. In process, it calls parseHeadlessArguments,
 * resolveBirthDetails and composeReportDocument directly. Out of process, it runs the executable
 * named by ORVALITH_REPORT_EXE and checks its exit code, standard output, standard error and
 * written files. Reading files are built byte by byte with readingFileBytes, so each test controls
 * exactly what the program reads. Exit code 0 means done, 1 a refused reading or a failed write,
 * and 2 a wrong command line. Pictures are read back with QXmlStreamReader for SVG titles, QImage
 * for PNG pixels, and poppler's tools for PDF pages and word boxes.
 */
#include "HeadlessReport.h"
#include "PdfProbe.h"
#include "Reading.h"
#include "ReportComposer.h"
#include "ReportDocumentSink.h"
#include "RequiredTool.h"
#include "WordMends.h"
#include "WriteTargets.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>

namespace {

QStringList command(const QString& arguments)
{
    // Prepends the program name, because parseHeadlessArguments takes a full argument list.
    // Splitting on blanks means no row may hold an argument containing a blank, and "--name="
    // stays one argument with an empty value.
    return QStringList { QStringLiteral("orvalith-report") } + arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

BirthDetails details(const char* name, int day, const char* month, int year)
{
    // Day and year are narrowed to int16; every value passed here fits without change.
    return BirthDetails { name, std::int16_t(day), month, std::int16_t(year) };
}

// The report as the report window's view holds it.
QString reportInView(const BirthDetails& birth)
{
    // qFatal aborts the whole test program, not just one slot, so callers pass only details that
    // give a sign.
    const std::optional<Reading> reading = ComputeReading(birth);
    if (!reading)
        qFatal("no sign");
    QTextDocument view;
    // The sink fills view while ComposeReport runs; the plain text is taken only after composing
    // ends.
    ReportDocumentSink sink(view);
    ComposeReport(sink, *reading);
    return view.toPlainText();
}

// True only when the file opened and every byte was written. WriteOnly on a QFile truncates an
// existing file.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs orvalith-report to its end, with an environment like a plain shell's:
// no display and no XDG_RUNTIME_DIR, so that Qt would have notices to give.
struct Run {
    // Stays -1 when the process did not start or did not finish within 30 seconds, so a hang fails
    // every exit code comparison instead of passing.
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

Run runReport(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Starts from the test's own environment so PATH and the rest stay, and drops only the
    // platform, display and runtime variables.
    for (const char* name : { "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY" })
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVALITH_REPORT_EXE), arguments);
    if (!process.waitForStarted(30000))
        return {};
    // The input is written, even when empty, and the channel is then closed. A run that reads "-"
    // therefore sees end of file instead of waiting for more.
    process.write(input);
    process.closeWriteChannel();
    // On a timeout the default Run is returned, and any partial output is dropped.
    if (!process.waitForFinished(30000))
        return {};
    return Run { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

QByteArray readingFileBytes(
    const QByteArray& name, const QByteArray& day, const QByteArray& month, const QByteArray& year)
{
    QByteArray bytes;
    // Lines go in the order name, day, month, year. Each line ends with CR LF, the last one
    // included.
    for (const QByteArray& line : { name, day, month, year }) {
        for (const char c : line)
            bytes.append(char(static_cast<unsigned char>(c) + 85));
        bytes.append("\r\n");
    }
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixed eight bytes at the start of every PNG file.
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n");
// The reading's marks, as the SVG and the PDF's picture carry them.
const QColor kHighlight(236, 28, 210);

// An SVG's <title> and <desc>, or the XML error that stopped reading it.
struct SvgTexts {
    // The text of the last <title> element read.
    QString title;
    QString description;
    // Empty when the whole SVG parsed without error.
    QString error;
};

SvgTexts svgTexts(const QByteArray& svg)
{
    SvgTexts texts;
    QXmlStreamReader reader(svg);
    // Only start elements are examined, and readElementText consumes through the end tag. A later
    // title or desc replaces an earlier one.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("title"))
            texts.title = reader.readElementText();
        else if (reader.name() == QLatin1String("desc"))
            texts.description = reader.readElementText();
    }
    // Reading stops at the first XML error, such as an unescaped '&'. Texts found before that
    // point are kept.
    if (reader.hasError())
        texts.error = reader.errorString();
    return texts;
}

// The pixels of a PDF's first page, drawn by poppler at 36 dots per inch,
// in the highlight colour.
int highlightPixelsOnFirstPage(const QString& pdfPath)
{
    QTemporaryDir folder;
    const QString stem = folder.filePath(QStringLiteral("page"));
    // -singlefile makes pdftoppm write stem.png rather than a name with a page number. A non-zero
    // exit status from the tool gives -1.
    if (QProcess::execute(
            QStringLiteral("pdftoppm"), { "-r", "36", "-f", "1", "-l", "1", "-singlefile", "-png", pdfPath, stem })
        != 0)
        return -1;
    const QImage page(stem + QStringLiteral(".png"));
    // -1 when the picture cannot be read, so callers can tell a failure apart from a page with no
    // marks.
    if (page.isNull())
        return -1;
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            count += page.pixelColor(x, y) == kHighlight ? 1 : 0;
    return count;
}

// The top, in points, of the first box of `word` on the first page.
double wordTop(const QString& pdfPath, const QString& word)
{
    // The word must be the whole text of a <word> element. It is inserted into the pattern
    // unescaped, so it must contain no regex metacharacters. yMin counts down from the page top,
    // so a larger value means lower on the page.
    const QString boxes = PdfProbe::runTool(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), "-f", "1", "-l", "1", pdfPath, QStringLiteral("-") });
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral(R"re(<word [^>]*yMin="([0-9.]+)"[^>]*>%1</word>)re").arg(word))
              .match(boxes);
    // -1 when no box matches or the tool failed.
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

} // namespace

// Each slot that runs the program waits up to 30 seconds per run, through runReport or
// waitForFinished.
class tst_HeadlessReport : public QObject {
    Q_OBJECT

private slots:
    void badUsageIsRefused_data();
    void badUsageIsRefused();
    void detailsCheckedAsInTheWindow_data();
    void detailsCheckedAsInTheWindow();
    void sameReportAsTheReportView();
    void readingFileGivesItsReading();
    void programWritesTextHtmlAndPdf();
    void programShowsTheSignsElement();
    void programShowsTheRewordedPhrases_data();
    void programShowsTheRewordedPhrases();
    void programFailsClearlyOnBadInput();
    void helpAndVersionGoToStandardOutput_data();
    void helpAndVersionGoToStandardOutput();
    void readingFilesAsArgumentsAndFromStandardInput();
    void severalFilesGoIntoAnOutputFolder();
    void errorsAreWholeLinesAndOnlyErrors_data();
    void errorsAreWholeLinesAndOnlyErrors();
    void jsonHoldsTheWholeReading();
    void everyOutputIsWholeAndOnlyWhereMeant_data();
    void everyOutputIsWholeAndOnlyWhereMeant();
    void redirectedStandardInputIsNotWrittenOver();
    void fileTextInMessagesIsMadeVisible();
    void tooLongNameInAFileIsRefused();
    void pictureOfTheTree_data();
    void pictureOfTheTree();
    void picturesFromReadingFiles();
    void everyPictureOfABatchShowsItsOwnReading();
    void refusedReadingWritesNoPicture_data();
    void refusedReadingWritesNoPicture();
    void htmlWithTheTree();
    void pdfWithTheTree();
};

// Every row is refused while parsing, before any file is opened, so none of the named files need
// exist.
void tst_HeadlessReport::badUsageIsRefused_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::newRow("nothing") << "";
    QTest::newRow("both file and details") << "--file a.kab --name ANNA --day 5 --month March --year 1980";
    QTest::newRow("day missing") << "--name ANNA --month March --year 1980";
    QTest::newRow("unknown format") << "--name ANNA --day 5 --month March --year 1980 --format rtf";
    QTest::newRow("pdf without output") << "--name ANNA --day 5 --month March --year 1980 --format pdf";
    QTest::newRow("unknown option") << "--colour red";
    // Two inputs are refused unless --output-dir is given.
    QTest::newRow("two files without a folder") << "--file a.kab extra.kab";
    QTest::newRow("output and output folder") << "a.kab --output a.txt --output-dir out";
    QTest::newRow("details into an output folder") << "--name ANNA --day 5 --month March --year 1980 --output-dir out";
    QTest::newRow("standard input into an output folder") << "- b.kab --output-dir out";
    // Outputs in a folder are named after the input's file name, so both anna.kab inputs would
    // claim the same output name.
    QTest::newRow("two files of one name into one folder") << "one/anna.kab two/anna.kab --output-dir out";
    QTest::newRow("pdf of a file without output") << "anna.kab --format pdf";
    QTest::newRow("scale 0") << "anna.kab --format png --scale 0";
    QTest::newRow("scale 9") << "anna.kab --format png --scale 9";
    QTest::newRow("scale not a number") << "anna.kab --format png --scale x";
    // --scale takes only a whole number from 1 to 8, and only with png; the svg and text rows are
    // refused for that reason.
    QTest::newRow("scale not whole") << "anna.kab --format png --scale 1.5";
    QTest::newRow("scale of an svg") << "anna.kab --format svg --scale 2";
    QTest::newRow("scale of a text") << "anna.kab --scale 2";
    // --with-tree is accepted only with html or pdf.
    QTest::newRow("tree in a text") << "anna.kab --with-tree";
    QTest::newRow("tree in json") << "anna.kab --format json --with-tree";
    QTest::newRow("tree in an svg") << "anna.kab --format svg --with-tree";
    QTest::newRow("tree in a png") << "anna.kab --format png --with-tree";
}

void tst_HeadlessReport::badUsageIsRefused()
{
    QFETCH(QString, arguments);
    const auto parsed = parseHeadlessArguments(command(arguments));
    QVERIFY(std::holds_alternative<HeadlessUsageError>(parsed));
    // The error must carry a non-empty reason for the program to print.
    QVERIFY(!std::get<HeadlessUsageError>(parsed).reason.isEmpty());
}

void tst_HeadlessReport::detailsCheckedAsInTheWindow_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("accepted") << "--name ANNA --day 5 --month March --year 1980"
                              << "";
    // 29 February 1900 is accepted, the same answer the window gives.
    QTest::newRow("29 February 1900") << "--name ANNA --day 29 --month February --year 1900"
                                      << "";
    QTest::newRow("31 April") << "--name ANNA --day 31 --month April --year 1980"
                              << "Please Enter Correct Date of Birth !";
    QTest::newRow("30 February") << "--name ANNA --day 30 --month February --year 1980"
                                 << "Please Enter Correct Date of Birth !";
    // The name is checked first: with an empty name, the impossible 31 February still gets the
    // name refusal, double blank included.
    QTest::newRow("empty name before the date") << "--name= --day 31 --month February --year 1980"
                                                << "Please Enter  Your Name !";
    QTest::newRow("day 0") << "--name ANNA --day 0 --month March --year 1980"
                           << "The day must be one of 1 to 31";
    // A day written with a leading zero is refused even though its value is in range.
    QTest::newRow("day with leading zero") << "--name ANNA --day 05 --month March --year 1980"
                                           << "The day must be one of 1 to 31";
    // Month names are matched with their exact case.
    QTest::newRow("small-letter month") << "--name ANNA --day 5 --month march --year 1980"
                                        << "The month must be an English month name";
    QTest::newRow("year 2051") << "--name ANNA --day 5 --month March --year 2051"
                               << "The year must be one of 1900 to 2050";
}

void tst_HeadlessReport::detailsCheckedAsInTheWindow()
{
    QFETCH(QString, arguments);
    QFETCH(QString, refusal);
    const auto parsed = parseHeadlessArguments(command(arguments));
    // Every row parses; any refusal here comes from resolveBirthDetails, which returns either
    // BirthDetails or a message.
    QVERIFY(std::holds_alternative<HeadlessRequest>(parsed));
    const auto resolved = resolveBirthDetails(std::get<HeadlessRequest>(parsed));
    if (refusal.isEmpty()) {
        QVERIFY(std::holds_alternative<BirthDetails>(resolved));
    } else {
        QVERIFY(std::holds_alternative<QString>(resolved));
        // Compared with startsWith because some refusals go on to quote the value given, as the
        // day message does.
        QVERIFY2(std::get<QString>(resolved).startsWith(refusal), qPrintable(std::get<QString>(resolved)));
    }
}

void tst_HeadlessReport::sameReportAsTheReportView()
{
    const BirthDetails birth = details("ANNA MARIA", 5, "March", 1980);
    QTextDocument document;
    // composeReportDocument is the headless route; its plain text must equal the view's text
    // character for character.
    composeReportDocument(document, birth);
    QCOMPARE(document.toPlainText(), reportInView(birth));
    // The date is written month/day/year.
    QVERIFY(document.toPlainText().contains(QStringLiteral("Date Of Birth :- March/5/1980")));
}

void tst_HeadlessReport::readingFileGivesItsReading()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("anna.kab"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(readingFileBytes("ANNA", "21", "April", "1975"));
    file.close();

    // A default request plus a path resolves from the file alone, with no details from the command
    // line.
    const HeadlessRequest request;
    const auto resolved = resolveBirthDetails(request, path);
    QVERIFY(std::holds_alternative<BirthDetails>(resolved));
    QVERIFY(std::get<BirthDetails>(resolved) == details("ANNA", 21, "April", 1975));

    const QString capitals = folder.filePath(QStringLiteral("anna.KAB"));
    QVERIFY(QFile::copy(path, capitals));
    // The extension check is case sensitive: the same bytes under .KAB get the file message.
    QCOMPARE(std::get<QString>(resolveBirthDetails(request, capitals)), QStringLiteral("Please Check The File."));

    // An empty reading file is refused for its empty name first, as Proceed
    // refuses an empty name box before it looks at the date.
    const QString empty = folder.filePath(QStringLiteral("empty.kab"));
    QVERIFY(writeFile(empty, QByteArray()));
    QCOMPARE(std::get<QString>(resolveBirthDetails(request, empty)), QStringLiteral("Please Enter  Your Name !"));
}

void tst_HeadlessReport::programWritesTextHtmlAndPdf()
{
    QTemporaryDir folder;
    QProcess text;
    text.start(QStringLiteral(ORVALITH_REPORT_EXE),
        { "--name", "ANNA MARIA", "--day", "5", "--month", "March", "--year", "1980" });
    QVERIFY(text.waitForFinished(30000));
    QCOMPARE(text.exitCode(), 0);
    // The view's text, ending with exactly one line end.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY(printed.endsWith(QStringLiteral("Report Generated By https://www.orvalith.example.com/\n")));
    QVERIFY(!printed.endsWith(QStringLiteral("\n\n")));
    QString view = reportInView(details("ANNA MARIA", 5, "March", 1980));
    // The view's text may end in several line ends. All are removed and one is added, which is the
    // form the program prints.
    while (view.endsWith(QLatin1Char('\n')))
        view.chop(1);
    QCOMPARE(printed, view + QLatin1Char('\n'));

    const QString html = folder.filePath(QStringLiteral("report.html"));
    QCOMPARE(QProcess::execute(QStringLiteral(ORVALITH_REPORT_EXE),
                 { "--name", "ANNA", "--day", "21", "--month", "April", "--year", "1975", "--format", "html",
                     "--output", html }),
        0);
    QFile htmlFile(html);
    QVERIFY(htmlFile.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(htmlFile.readAll());
    QVERIFY(page.contains(QStringLiteral("Path Of Vau")));
    QVERIFY(page.contains(QStringLiteral("#800080"))); // the values' purple

    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    QCOMPARE(QProcess::execute(QStringLiteral(ORVALITH_REPORT_EXE),
                 { "--name", "ANNA", "--day", "21", "--month", "April", "--year", "1975", "--format", "pdf", "--output",
                     pdf }),
        0);
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    // Every PDF file begins with the five bytes "%PDF-".
    QVERIFY(pdfFile.read(5) == "%PDF-");
}

void tst_HeadlessReport::programShowsTheSignsElement()
{
    QProcess process;
    process.start(QStringLiteral(ORVALITH_REPORT_EXE),
        { "--name", "ANNA", "--day", "10", "--month", "August", "--year", "1980" });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // 10 August gives a Leo reading, so its path line must appear exactly once.
    QCOMPARE(lines.filter(QStringLiteral("Path Of Teth :- ")).size(), 1); // a Leo reading
    // Leo is a fire sign.
    QVERIFY2(lines.contains(QStringLiteral("Element :- Fire")),
        qPrintable(lines.filter(QStringLiteral("Element :- ")).join(QStringLiteral(" | "))));
}

// addWordMendRows adds the mend column, one row per entry of kWordMends.
void tst_HeadlessReport::programShowsTheRewordedPhrases_data() { addWordMendRows(); }

void tst_HeadlessReport::programShowsTheRewordedPhrases()
{
    QFETCH(int, mend);
    // The row's day and month pick a reading whose report uses the changed words after
    // reportLabel. The year is fixed at 1980.
    const WordMend& row = kWordMends[mend];
    const QString label = QString::fromLatin1(row.reportLabel);
    const QString newWords = QString::fromLatin1(row.newWords);
    const QString oldWords = QString::fromLatin1(row.oldWords);

    const Run run = runReport({ "--name", "ANNA", "--day", QString::number(row.day), "--month",
        QString::fromLatin1(row.month), "--year", "1980", "--format", "text" });
    QCOMPARE(run.exitCode, 0);
    const QString text = QString::fromUtf8(run.output);
    const QStringList lines = text.split(QLatin1Char('\n')).filter(newWords);
    // The new words must appear on exactly one line, that line must start with the label, and the
    // old words must appear nowhere in the text.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(label), qPrintable(lines.first().left(80)));
    QVERIFY2(!text.contains(oldWords), qPrintable(oldWords));
}

void tst_HeadlessReport::programFailsClearlyOnBadInput()
{
    QProcess process;
    process.start(
        QStringLiteral(ORVALITH_REPORT_EXE), { "--name", "ANNA", "--day", "31", "--month", "June", "--year", "1980" });
    QVERIFY(process.waitForFinished(30000));
    // Refused details give exit 1, nothing on standard output, and the refusal on standard error.
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY(process.readAllStandardError().contains("Please Enter Correct Date of Birth !"));

    // The finished QProcess is started again. Giving only a day is a wrong command line, so the
    // run exits 2 and points to --help.
    process.start(QStringLiteral(ORVALITH_REPORT_EXE), { "--day", "5" });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("See 'orvalith-report --help'."));
}

void tst_HeadlessReport::helpAndVersionGoToStandardOutput_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--help") << "--help"
                            << "--output-dir <folder>";
    QTest::newRow("-h") << "-h"
                        << "Exit codes: 0 done; 1 details refused";
    QTest::newRow("--version") << "--version"
                               << "orvalith-report 1.75\n";
}

void tst_HeadlessReport::helpAndVersionGoToStandardOutput()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    const Run run = runReport({ option });
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(QString::fromUtf8(run.output).contains(expected), run.output.constData());
    // Help and version write nothing to standard error.
    QCOMPARE(run.errors, QByteArray());
}

void tst_HeadlessReport::readingFilesAsArgumentsAndFromStandardInput()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("anna.kab"));
    QVERIFY(writeFile(path, readingFileBytes("ANNA", "21", "April", "1975")));
    // Three routes to the same reading: --file, a bare path, and "-" with the bytes on standard
    // input. All three must print identical bytes.
    const Run byOption = runReport({ QStringLiteral("--file"), path });
    QCOMPARE(byOption.exitCode, 0);
    QVERIFY(byOption.output.contains("Name :- ANNA\n"));
    QVERIFY(byOption.output.contains("Date Of Birth :- April/21/1975\n"));

    const Run byArgument = runReport({ path });
    QCOMPARE(byArgument.exitCode, 0);
    QCOMPARE(byArgument.output, byOption.output);

    const Run byInput = runReport({ QStringLiteral("-") }, readingFileBytes("ANNA", "21", "April", "1975"));
    QCOMPARE(byInput.exitCode, 0);
    QCOMPARE(byInput.output, byOption.output);

    // Bytes that are not a reading file give exit 1 and no report.
    const Run garbage = runReport({ QStringLiteral("-") }, QByteArray("\x01\x02 not a reading"));
    QCOMPARE(garbage.exitCode, 1);
    QVERIFY(garbage.output.isEmpty());
}

void tst_HeadlessReport::severalFilesGoIntoAnOutputFolder()
{
    QTemporaryDir folder;
    const QString anna = folder.filePath(QStringLiteral("anna.kab"));
    const QString ben = folder.filePath(QStringLiteral("ben.reading.kab"));
    const QString broken = folder.filePath(QStringLiteral("broken.kab"));
    QVERIFY(writeFile(anna, readingFileBytes("ANNA", "21", "April", "1975")));
    QVERIFY(writeFile(ben, readingFileBytes("BEN", "1", "July", "1990")));
    QVERIFY(writeFile(broken, readingFileBytes("ZOE", "31", "April", "1990")));
    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));

    // The broken file sits between the other two, so the run must carry on past it.
    const Run run = runReport({ anna, broken, ben, QStringLiteral("--output-dir"), out });
    // One refused file fails the run, but not the others' reports.
    QCOMPARE(run.exitCode, 1);
    // The error line is the program name, then the input path, then the refusal, in the local
    // 8-bit encoding.
    QCOMPARE(run.errors,
        (broken + QStringLiteral(": Please Enter Correct Date of Birth !\n"))
            .toLocal8Bit()
            .prepend("orvalith-report: "));
    // Sorted by name. The broken file leaves no output, and only the last suffix of
    // ben.reading.kab is replaced, giving ben.reading.txt.
    QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name),
        (QStringList { QStringLiteral("anna.txt"), QStringLiteral("ben.reading.txt") }));
    QFile annaReport(QDir(out).filePath(QStringLiteral("anna.txt")));
    QVERIFY(annaReport.open(QIODevice::ReadOnly));
    QVERIFY(annaReport.readAll().contains("Name :- ANNA\n"));
    QFile benReport(QDir(out).filePath(QStringLiteral("ben.reading.txt")));
    QVERIFY(benReport.open(QIODevice::ReadOnly));
    QVERIFY(benReport.readAll().contains("Name :- BEN\n"));
}

void tst_HeadlessReport::errorsAreWholeLinesAndOnlyErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine"); // empty: nothing on standard error
    QTest::newRow("a report") << QStringList { "--name", "ANNA", "--day", "5", "--month", "March", "--year", "1980" }
                              << 0 << QString();
    QTest::newRow("refused details") << QStringList { "--name", "ANNA", "--day", "31", "--month", "June", "--year",
        "1980" } << 1 << "orvalith-report: Please Enter Correct Date of Birth !";
    // A file that cannot be read gives exit 1 with the general file message.
    QTest::newRow("missing file") << QStringList { "/nonexistent/anna.kab" } << 1
                                  << "orvalith-report: Please Check The File.";
    QTest::newRow("unknown option") << QStringList { "--help-me" } << 2
                                    << "orvalith-report: Unknown option 'help-me'. See 'orvalith-report --help'.";
    QTest::newRow("nothing to read") << QStringList {} << 2
                                     << "orvalith-report: Give either reading files, or --name, --day, --month and "
                                        "--year. See 'orvalith-report --help'.";
    // One character over the 32767 a name may hold; given by --name, it gets its own message.
    QTest::newRow("name too long") << QStringList { "--name", QString(32768, QLatin1Char('A')), "--day", "5", "--month",
        "March", "--year", "1980" } << 1
                                   << "orvalith-report: The name is longer than the 32767 characters a name may have.";
    // The png base arguments, to which each later row adds the one option it tests.
    const QStringList png { "--name", "ANNA", "--day", "5", "--month", "March", "--year", "1980", "--format", "png" };
    QTest::newRow("scale 0") << png + QStringList { "--scale", "0" } << 2
                             << "orvalith-report: --scale takes a whole number from 1 to 8, not \"0\". See "
                                "'orvalith-report --help'.";
    QTest::newRow("scale 9") << png + QStringList { "--scale", "9" } << 2
                             << "orvalith-report: --scale takes a whole number from 1 to 8, not \"9\". See "
                                "'orvalith-report --help'.";
    QTest::newRow("scale x") << png + QStringList { "--scale", "x" } << 2
                             << "orvalith-report: --scale takes a whole number from 1 to 8, not \"x\". See "
                                "'orvalith-report --help'.";
    QTest::newRow("tree in a png") << png + QStringList { "--with-tree" } << 2
                                   << "orvalith-report: --with-tree is for --format html or pdf. See "
                                      "'orvalith-report --help'.";
}

void tst_HeadlessReport::errorsAreWholeLinesAndOnlyErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);
    const Run run = runReport(arguments);
    QCOMPARE(run.exitCode, exitCode);
    if (firstLine.isEmpty()) {
        QCOMPARE(run.errors, QByteArray());
        return;
    }
    QVERIFY(run.output.isEmpty());
    // The output must end with a line end. Once that is dropped, the rest must equal firstLine, so
    // there is no second line.
    QVERIFY2(run.errors.endsWith('\n'), run.errors.constData());
    // One line, a wrong command line's included: it says where the options are explained.
    QCOMPARE(QString::fromLocal8Bit(run.errors.chopped(1)), firstLine);
}

void tst_HeadlessReport::jsonHoldsTheWholeReading()
{
    const Run run
        = runReport({ "--name", "ANNA MARIA", "--day", "5", "--month", "March", "--year", "1980", "--format", "json" });
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    // fromJson fills error. Unparsable output gives an empty object and a non-zero error code.
    const QJsonObject reading = QJsonDocument::fromJson(run.output, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    QCOMPARE(reading.value(u"name").toString(), QStringLiteral("ANNA MARIA"));
    const QJsonObject date = reading.value(u"dateOfBirth").toObject();
    QCOMPARE(date.value(u"day").toInt(), 5);
    QCOMPARE(date.value(u"month").toString(), QStringLiteral("March"));
    QCOMPARE(date.value(u"year").toInt(), 1980);
    // 5 March is a Pisces date, so the path and spheres checked below are those of Qoph.
    QCOMPARE(reading.value(u"sunSign").toObject().value(u"name").toString(), QStringLiteral("Pisces"));
    QVERIFY(reading.value(u"sunSign").toObject().value(u"description").toString().size() > 100);
    QCOMPARE(reading.value(u"reportGeneratedBy").toString(), QStringLiteral("https://www.orvalith.example.com/"));

    const QJsonObject path = reading.value(u"path").toObject();
    // QJsonObject::keys returns the keys sorted, so this compares the exact set of fields, with
    // none missing and none extra.
    QCOMPARE(path.keys(),
        (QStringList { "color", "correspondingPlanet", "description", "element", "hebrewLetter", "location", "name",
            "tarotCorrespondence", "yetsiraticAttribution" }));
    QCOMPARE(path.value(u"name").toString(), QStringLiteral("Path Of Qoph"));
    QCOMPARE(path.value(u"hebrewLetter").toString(), QStringLiteral("Qoph, which means back of the head"));
    QCOMPARE(path.value(u"location").toString(), QStringLiteral("Connecting path between Netzach and Malkhuth"));
    QCOMPARE(path.value(u"color").toString(), QStringLiteral("Buff"));

    const QJsonArray spheres = reading.value(u"spheres").toArray();
    // Two spheres, in the order the path's location names them: Netzach, then Malkhuth.
    QCOMPARE(spheres.size(), 2);
    const QJsonObject netzach = spheres.at(0).toObject();
    QCOMPARE(netzach.keys(),
        (QStringList { "archangel", "archangelDescription", "color", "description", "keyword", "luckyDay", "metal",
            "name", "planetaryRuler", "positionInTreeOfLife", "sphereSign", "wood" }));
    QCOMPARE(netzach.value(u"name").toString(), QStringLiteral("Netzach"));
    QCOMPARE(netzach.value(u"archangel").toString(), QStringLiteral("Haniel"));
    QCOMPARE(netzach.value(u"keyword").toString(), QStringLiteral("Victory, Endurance, Prophecy, Eternity"));
    const QJsonObject malkhuth = spheres.at(1).toObject();
    QCOMPARE(malkhuth.value(u"name").toString(), QStringLiteral("Malkhuth"));
    QCOMPARE(malkhuth.value(u"luckyDay").toString(), QString()); // empty values stay, empty
    QCOMPARE(malkhuth.value(u"planetaryRuler").toString(), QStringLiteral("Earth"));
}

using writeTargets::Scene;
using writeTargets::Target;

void tst_HeadlessReport::everyOutputIsWholeAndOnlyWhereMeant_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("intoFolder"); // --output-dir, else --output
    // Six formats times each row of writeTargets::kRows. Each combination gets an --output row,
    // and most also get an --output-dir row.
    for (const char* format : { "text", "html", "json", "pdf", "svg", "png" }) {
        for (const writeTargets::Row& row : writeTargets::kRows) {
            QTest::addRow("%s, --output, %s", format, row.tag)
                << row.target << QString::fromLatin1(row.reason) << QString::fromLatin1(format) << false;
            // A folder's output is named after the input; only a file the
            // output's name leads to can be the input.
            if (row.target != Target::TheInput && row.target != Target::DotSlashInput)
                QTest::addRow("%s, --output-dir, %s", format, row.tag)
                    << row.target << QString::fromLatin1(row.reason) << QString::fromLatin1(format) << true;
        }
    }
}

void tst_HeadlessReport::everyOutputIsWholeAndOnlyWhereMeant()
{
    QFETCH(Target, target);
    QFETCH(QString, reason);
    QFETCH(QString, format);
    QFETCH(bool, intoFolder);
    // The input is named input.<extension>, with the format "text" written as txt.
    const QString extension = format == QLatin1String("text") ? QStringLiteral("txt") : format;
    const Scene scene(target, QStringLiteral("input.") + extension);
    WRITE_TARGETS_READY(scene);

    // --output-dir gets the target's folder, so the program names the output after the input.
    // --output gets the target path itself.
    const QStringList where = intoFolder
        ? QStringList { QStringLiteral("--output-dir"), QFileInfo(scene.targetPath()).path() }
        : QStringList { QStringLiteral("--output"), scene.targetPath() };
    const Run run = runReport(QStringList { scene.inputPath(), QStringLiteral("--format"), format } + where);

    // Standard output stays empty whether the write succeeds or fails; the report goes only to the
    // target.
    QVERIFY(run.output.isEmpty());
    // An empty reason means the write must succeed. Otherwise reason is the text expected after
    // "Could not write <path>: ".
    if (reason.isEmpty()) {
        QCOMPARE(run.errors, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // The run may change nothing in the scene except its own output file.
        QCOMPARE(scene.changesBesidesTheWrittenFile(), QStringList());
        const QByteArray written = scene.writtenContent();
        if (format == QLatin1String("pdf")) {
            QVERIFY(written.startsWith("%PDF-"));
            // trimmed allows line ends after the final %%EOF marker.
            QVERIFY(written.trimmed().endsWith("%%EOF"));
        } else if (format == QLatin1String("png")) {
            QVERIFY(written.startsWith(kPngSignature));
            // With no --scale, the PNG is 758 x 994, twice the scale-1 size.
            QCOMPARE(QImage::fromData(written, "PNG").size(), QSize(758, 994));
        } else if (format == QLatin1String("svg")) {
            const SvgTexts texts = svgTexts(written);
            QVERIFY2(texts.error.isEmpty(), qPrintable(texts.error));
            QCOMPARE(texts.title, QStringLiteral("Orvalith reading \u2013 ANNA MARIA"));
        } else {
            QVERIFY2(written.contains("ANNA MARIA"), written.left(200).constData());
            QVERIFY(written.contains(format == QLatin1String("text") ? "Name :- ANNA MARIA\n"
                    : format == QLatin1String("html")                ? "<html>"
                                                                     : "\"name\": \"ANNA MARIA\""));
        }
        return;
    }
    // A refused write exits 1 and leaves the scene exactly as it was, the target included.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(run.errors),
        QStringLiteral("orvalith-report: Could not write %1: %2\n").arg(scene.targetPath(), reason));
    QCOMPARE(scene.changes(), QStringList());
}

void tst_HeadlessReport::redirectedStandardInputIsNotWrittenOver()
{
    const Scene scene(Target::NewFile, QStringLiteral("report.txt"));
    WRITE_TARGETS_READY(scene);
    QProcess process;
    // Standard input is the very file named as --output, so the program must recognise they are
    // one file and refuse to write.
    process.setStandardInputFile(scene.inputPath());
    process.start(QStringLiteral(ORVALITH_REPORT_EXE), { QStringLiteral("-"), "--output", scene.inputPath() });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()),
        QStringLiteral("orvalith-report: Could not write %1: It is one of the files being read, so it is left as it "
                       "is.\n")
            .arg(scene.inputPath()));
    QCOMPARE(scene.changes(), QStringList());
}

void tst_HeadlessReport::fileTextInMessagesIsMadeVisible()
{
    // A day line whose bytes shift back to a line feed and an escape
    // sequence that would paint a terminal red.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("crafted.kab"));
    QVERIFY(writeFile(path, readingFileBytes("ANNA", "\n\x1b[12a", "March", "1980")));
    // Checks the input itself: line feed (10) and escape (27), each raised by 85, become 95 (0x5f)
    // and 112 (0x70).
    QVERIFY(readingFileBytes("ANNA", "\n\x1b[12a", "March", "1980").contains("\x5f\x70"));
    const Run run = runReport({ path });
    QCOMPARE(run.exitCode, 1);
    // Control bytes in the quoted day appear as \x and two hex digits, so the message stays on one
    // line and no escape byte reaches the terminal. Printable characters such as "[12a" pass
    // through unchanged.
    QCOMPARE(run.errors, QByteArray("orvalith-report: The day must be one of 1 to 31, not \"\\x0a\\x1b[12a\".\n"));
}

void tst_HeadlessReport::tooLongNameInAFileIsRefused()
{
    QTemporaryDir folder;
    const QString longest = folder.filePath(QStringLiteral("longest.kab"));
    const QString tooLong = folder.filePath(QStringLiteral("toolong.kab"));
    // 32767 characters is the longest name accepted and one more is refused. In a file, an
    // over-long name gets the general file message rather than the --name message.
    QVERIFY(writeFile(longest, readingFileBytes(QByteArray(32767, 'A'), "5", "March", "1980")));
    QVERIFY(writeFile(tooLong, readingFileBytes(QByteArray(32768, 'A'), "5", "March", "1980")));
    QCOMPARE(runReport({ longest }).exitCode, 0);
    const Run refused = runReport({ tooLong });
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.errors, QByteArray("orvalith-report: Please Check The File.\n"));
}

void tst_HeadlessReport::pictureOfTheTree_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("pngSize"); // empty: an SVG
    QTest::newRow("svg") << QStringList { "--format", "svg" } << QSize();
    // The window's Tree is 378 2/3 x 497 pixels.
    QTest::newRow("png") << QStringList { "--format", "png" } << QSize(758, 994);
    // Scale 1 rounds 378 2/3 up to 379. Scale 3 rounds 1136 up to 1137, and 497 x 3 = 1491.
    QTest::newRow("png, scale 1") << QStringList { "--format", "png", "--scale", "1" } << QSize(379, 497);
    // The format name is matched regardless of case.
    QTest::newRow("png, scale 3") << QStringList { "--format", "PNG", "--scale", "3" } << QSize(1137, 1491);
}

// A Pisces reading, to standard output and to a file alike.
void tst_HeadlessReport::pictureOfTheTree()
{
    QFETCH(QStringList, options);
    QFETCH(QSize, pngSize);
    // "<&>" tests that the SVG escapes XML: svgTexts would report an error otherwise, and the
    // title must read back with those characters unchanged.
    const QStringList details { "--name", "ANNA <&> MARIA", "--day", "5", "--month", "March", "--year", "1980" };
    const Run toOutput = runReport(details + options);
    QCOMPARE(toOutput.errors, QByteArray());
    QCOMPARE(toOutput.exitCode, 0);
    QTemporaryDir folder;
    // The path has no extension and is written exactly as given.
    const QString path = folder.filePath(QStringLiteral("tree"));
    const Run toFile = runReport(details + options + QStringList { "--output", path });
    QCOMPARE(toFile.exitCode, 0);
    QVERIFY(toFile.output.isEmpty());
    const QByteArray written = readAll(path);

    if (pngSize.isValid()) {
        // Files differ only by nothing: no time or name goes into a PNG.
        QCOMPARE(written, toOutput.output);
        QVERIFY(written.startsWith(kPngSignature));
        QCOMPARE(QImage::fromData(written, "PNG").size(), pngSize);
        return;
    }
    // SVG output to standard output and to a file must also be byte for byte the same.
    QCOMPARE(written, toOutput.output);
    const SvgTexts texts = svgTexts(written);
    QVERIFY2(texts.error.isEmpty(), qPrintable(texts.error));
    QCOMPARE(texts.title, QStringLiteral("Orvalith reading \u2013 ANNA <&> MARIA"));
    QCOMPARE(texts.description,
        QStringLiteral("The Tree of Life marked for Pisces: the Path Of Qoph, between Netzach and Malkhuth."));
    // The mark colour must appear in the "#RRGGBB" form that QColor::name produces.
    QVERIFY(written.contains(kHighlight.name().toLatin1()));
}

void tst_HeadlessReport::picturesFromReadingFiles()
{
    QTemporaryDir folder;
    const QString anna = folder.filePath(QStringLiteral("anna.kab"));
    const QString ben = folder.filePath(QStringLiteral("ben.kab"));
    QVERIFY(writeFile(anna, readingFileBytes("ANNA", "21", "April", "1975")));
    QVERIFY(writeFile(ben, readingFileBytes("BEN", "1", "July", "1990")));

    const Run byFile = runReport({ anna, QStringLiteral("--format"), QStringLiteral("svg") });
    QCOMPARE(byFile.exitCode, 0);
    // 21 April is a Taurus date, marking the Path Of Vau between Chokmah and Chesed.
    QCOMPARE(svgTexts(byFile.output).description,
        QStringLiteral("The Tree of Life marked for Taurus: the Path Of Vau, between Chokmah and Chesed."));
    const Run byInput = runReport({ QStringLiteral("-"), QStringLiteral("--format"), QStringLiteral("svg") },
        readingFileBytes("ANNA", "21", "April", "1975"));
    QCOMPARE(byInput.exitCode, 0);
    QCOMPARE(byInput.output, byFile.output);

    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // Two runs write into one folder, and the svg and png files of each input sit side by side.
    for (const char* format : { "svg", "png" })
        QCOMPARE(runReport({ anna, ben, QStringLiteral("--format"), QLatin1String(format),
                               QStringLiteral("--output-dir"), out })
                     .exitCode,
            0);
    QCOMPARE(
        QDir(out).entryList(QDir::Files, QDir::Name), (QStringList { "anna.png", "anna.svg", "ben.png", "ben.svg" }));
    QCOMPARE(svgTexts(readAll(QDir(out).filePath(QStringLiteral("ben.svg")))).title,
        QStringLiteral("Orvalith reading \u2013 BEN"));
    QCOMPARE(QImage(QDir(out).filePath(QStringLiteral("ben.png"))).size(), QSize(758, 994));
}

// One run writes many PNGs and encodes each different Tree once: every file
// must still show its own reading's marks, whatever came before it.
void tst_HeadlessReport::everyPictureOfABatchShowsItsOwnReading()
{
    QTemporaryDir folder;
    // Taurus marks Chokmah and Chesed, Cancer Binah and Gevurah: a point in
    // each circle below its label (left + 367, top + 525 twips), at scale 1.
    const QPoint chokmah((2760 + 367) / 15, (1080 + 525) / 15);
    const QPoint chesed((2760 + 367) / 15, (2520 + 525) / 15);
    const QPoint binah((360 + 367) / 15, (1080 + 525) / 15);
    const QPoint gevurah((360 + 367) / 15, (2520 + 525) / 15);
    struct Entry {
        const char* name;
        const char* day;
        const char* month;
        QList<QPoint> marked;
        QList<QPoint> unmarked;
    };
    // The readings alternate between the two sets of marks, so each picture follows one that marks
    // the other circles.
    const QList<Entry> entries {
        { "anna", "21", "April", { chokmah, chesed }, { binah, gevurah } },
        { "ben", "1", "July", { binah, gevurah }, { chokmah, chesed } },
        { "cara", "2", "May", { chokmah, chesed }, { binah, gevurah } },
        { "dan", "30", "June", { binah, gevurah }, { chokmah, chesed } },
    };
    // Options come before the paths; files may follow the options.
    QStringList arguments { QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--scale"),
        QStringLiteral("1"), QStringLiteral("--output-dir"), folder.path() };
    for (const Entry& entry : entries) {
        const QString path = folder.filePath(QLatin1String(entry.name) + QLatin1String(".kab"));
        QVERIFY(writeFile(path, readingFileBytes(entry.name, entry.day, entry.month, "1980")));
        arguments.append(path);
    }
    const Run run = runReport(arguments);
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.exitCode, 0);

    for (const Entry& entry : entries) {
        const QString path = folder.filePath(QLatin1String(entry.name) + QLatin1String(".png"));
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        for (const QPoint& place : entry.marked)
            QVERIFY2(picture.pixelColor(place) == kHighlight, entry.name);
        for (const QPoint& place : entry.unmarked)
            QVERIFY2(picture.pixelColor(place) != kHighlight, entry.name);
        // The same bytes as the file's reading written alone.
        const Run alone = runReport({ folder.filePath(QLatin1String(entry.name) + QLatin1String(".kab")),
            QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--scale"), QStringLiteral("1") });
        QCOMPARE(alone.exitCode, 0);
        // The batch file must hold the same bytes as the same reading written by itself in a
        // separate run.
        QVERIFY2(readAll(path) == alone.output, entry.name);
    }
}

void tst_HeadlessReport::refusedReadingWritesNoPicture_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("svg") << QStringList { "--format", "svg" };
    QTest::newRow("png") << QStringList { "--format", "png", "--scale", "1" };
    QTest::newRow("html with the tree") << QStringList { "--format", "html", "--with-tree" };
    QTest::newRow("pdf with the tree") << QStringList { "--format", "pdf", "--with-tree" };
}

void tst_HeadlessReport::refusedReadingWritesNoPicture()
{
    QFETCH(QStringList, options);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tree"));
    const Run byDetails = runReport(
        QStringList { "--name", "ANNA", "--day", "31", "--month", "June", "--year", "1980", "--output", path }
        + options);
    QCOMPARE(byDetails.exitCode, 1);
    QCOMPARE(byDetails.errors, QByteArray("orvalith-report: Please Enter Correct Date of Birth !\n"));
    QVERIFY(byDetails.output.isEmpty());
    // A refused reading creates no file at all, not even an empty one.
    QVERIFY(!QFileInfo::exists(path));

    const QString broken = folder.filePath(QStringLiteral("broken.kab"));
    const QString anna = folder.filePath(QStringLiteral("anna.kab"));
    QVERIFY(writeFile(broken, readingFileBytes("ZOE", "31", "April", "1990")));
    QVERIFY(writeFile(anna, readingFileBytes("ANNA", "21", "April", "1975")));
    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // The broken file is listed first, so its refusal must not stop anna's output.
    const Run byFiles = runReport(QStringList { broken, anna, "--output-dir", out } + options);
    QCOMPARE(byFiles.exitCode, 1);
    // Exactly one file is written, and it belongs to anna.
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), 1);
    QVERIFY(QDir(out).entryList(QDir::Files).constFirst().startsWith(QLatin1String("anna.")));
}

void tst_HeadlessReport::htmlWithTheTree()
{
    const QStringList html { "--name", "ANNA MARIA", "--day", "5", "--month", "March", "--year", "1980", "--format",
        "html" };
    const Run plain = runReport(html);
    QCOMPARE(plain.exitCode, 0);
    // Without the option, the HTML is the report window's own, as it always was.
    QTextDocument view;
    ReportDocumentSink sink(view);
    ComposeReport(sink, *ComputeReading(details("ANNA MARIA", 5, "March", 1980)));
    // Without --with-tree, the program's HTML must equal what toHtml gives for the report view.
    QCOMPARE(QString::fromUtf8(plain.output), view.toHtml());
    QVERIFY(!plain.output.contains("<svg"));

    const Run withTree = runReport(html + QStringList { "--with-tree" });
    QCOMPARE(withTree.exitCode, 0);
    const QByteArray page = withTree.output;
    const qsizetype svgStart = page.indexOf("<svg");
    const qsizetype svgEnd = page.indexOf("</svg>");
    // Exactly one SVG, inside the body.
    QCOMPARE(page.count("<svg"), 1);
    QVERIFY(svgStart > page.indexOf("<body"));
    // Above the text: before its first paragraph.
    QVERIFY(svgEnd >= 0 && svgEnd < page.indexOf("<p "));
    // No XML declaration may appear inside the HTML page.
    QVERIFY(!page.contains("<?xml"));
    // Adding 6 includes the "</svg>" tag itself in the slice.
    const QByteArray svg = page.mid(svgStart, svgEnd + 6 - svgStart);
    const SvgTexts texts = svgTexts(svg);
    QVERIFY2(texts.error.isEmpty(), qPrintable(texts.error));
    QCOMPARE(texts.title, QStringLiteral("Orvalith reading \u2013 ANNA MARIA"));
    QCOMPARE(texts.description,
        QStringLiteral("The Tree of Life marked for Pisces: the Path Of Qoph, between Netzach and Malkhuth."));
    QVERIFY(svg.contains(kHighlight.name().toLatin1()));
    // Take the picture out and the rest is the report as without it.
    QByteArray rest = page;
    // Removes from 6 bytes before "<svg" through 6 bytes after "</svg>", a length of svgEnd −
    // svgStart + 18. For svgStart 100 and svgEnd 400, that is bytes 94 to 411.
    rest.remove(svgStart - 6, svgEnd + 6 + 6 - (svgStart - 6)); // "\n<div>" ... "</div>"
    QCOMPARE(rest, plain.output);
}

void tst_HeadlessReport::pdfWithTheTree()
{
    if (!PdfProbe::toolsAvailable() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        ORVALITH_SKIP_WITHOUT_TOOL("poppler's pdftotext, pdfinfo and pdftoppm are needed");
    QTemporaryDir folder;
    const QString plainPath = folder.filePath(QStringLiteral("plain.pdf"));
    const QString treePath = folder.filePath(QStringLiteral("tree.pdf"));
    const QStringList pdf { "--name", "ANNA MARIA", "--day", "5", "--month", "March", "--year", "1980", "--format",
        "pdf" };
    // The same reading is printed twice, without and with the tree, so the two files differ only
    // by the picture.
    QCOMPARE(runReport(pdf + QStringList { "--output", plainPath }).exitCode, 0);
    QCOMPARE(runReport(pdf + QStringList { "--output", treePath, "--with-tree" }).exitCode, 0);

    QCOMPARE(highlightPixelsOnFirstPage(plainPath), 0);
    // The plain PDF has no mark pixels at all; the tree PDF has more than 100 at 36 dots per inch.
    QVERIFY(highlightPixelsOnFirstPage(treePath) > 100);
    // The text starts below the picture, 497 pixels high, 372.75 points, and
    // a gap of 12 points.
    const double plainTop = wordTop(plainPath, QStringLiteral("Report"));
    const double treeTop = wordTop(treePath, QStringLiteral("Report"));
    // Without the picture, the first "Report" starts within the top 50 points.
    QVERIFY(plainTop >= 0 && plainTop < 50);
    // The shift may be up to 1 point less or 20 points more than the picture height plus the gap.
    QVERIFY2(treeTop - plainTop >= 372.75 + 12 - 1 && treeTop - plainTop < 372.75 + 12 + 20,
        qPrintable(QStringLiteral("%1 then %2").arg(plainTop).arg(treeTop)));
    // The whole text is still there, the picture's labels before it.
    const QString plainText = PdfProbe::text(plainPath);
    QVERIFY(plainText.startsWith(QLatin1String("Report Generated By")));
    QVERIFY(PdfProbe::text(treePath).endsWith(plainText));
    // Adding the picture may push the text onto more pages, but never onto fewer.
    QVERIFY(PdfProbe::pageCount(treePath) >= PdfProbe::pageCount(plainPath));
}

QTEST_MAIN(tst_HeadlessReport)
#include "tst_headlessreport.moc"
