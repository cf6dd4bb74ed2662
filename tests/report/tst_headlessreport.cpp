#include "HeadlessReport.h"
#include "Reading.h"
#include "ReportDocumentSink.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

QStringList command(const QString& arguments)
{
    return QStringList { QStringLiteral("orvalith-report") } + arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

BirthDetails details(const char* name, int day, const char* month, int year)
{
    return BirthDetails { name, std::int16_t(day), month, std::int16_t(year) };
}

// The report as the report window's view holds it.
QString reportInView(const BirthDetails& birth)
{
    const std::optional<Reading> reading = ComputeReading(birth);
    if (!reading)
        qFatal("no sign");
    QTextDocument view;
    ReportDocumentSink sink(view);
    ComposeReport(sink, *reading);
    return view.toPlainText();
}

QByteArray readingFileBytes(
    const QByteArray& name, const QByteArray& day, const QByteArray& month, const QByteArray& year)
{
    QByteArray bytes;
    for (const QByteArray& line : { name, day, month, year }) {
        for (const char c : line)
            bytes.append(char(static_cast<unsigned char>(c) + 85));
        bytes.append("\r\n");
    }
    return bytes;
}

} // namespace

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
    void programFailsClearlyOnBadInput();
};

void tst_HeadlessReport::badUsageIsRefused_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::newRow("nothing") << "";
    QTest::newRow("both file and details") << "--file a.kab --name ANNA --day 5 --month March --year 1980";
    QTest::newRow("day missing") << "--name ANNA --month March --year 1980";
    QTest::newRow("unknown format") << "--name ANNA --day 5 --month March --year 1980 --format rtf";
    QTest::newRow("pdf without output") << "--name ANNA --day 5 --month March --year 1980 --format pdf";
    QTest::newRow("unknown option") << "--colour red";
    QTest::newRow("stray argument") << "--file a.kab extra";
}

void tst_HeadlessReport::badUsageIsRefused()
{
    QFETCH(QString, arguments);
    const auto parsed = parseHeadlessArguments(command(arguments));
    QVERIFY(std::holds_alternative<QString>(parsed));
    QVERIFY(!std::get<QString>(parsed).isEmpty());
}

void tst_HeadlessReport::detailsCheckedAsInTheWindow_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("accepted") << "--name ANNA --day 5 --month March --year 1980"
                              << "";
    QTest::newRow("29 February 1900") << "--name ANNA --day 29 --month February --year 1900"
                                      << "";
    QTest::newRow("31 April") << "--name ANNA --day 31 --month April --year 1980"
                              << "Please Enter Correct Date of Birth !";
    QTest::newRow("30 February") << "--name ANNA --day 30 --month February --year 1980"
                                 << "Please Enter Correct Date of Birth !";
    QTest::newRow("empty name before the date") << "--name= --day 31 --month February --year 1980"
                                                << "Please Enter  Your Name !";
    QTest::newRow("day 0") << "--name ANNA --day 0 --month March --year 1980"
                           << "The day must be one of 1 to 31";
    QTest::newRow("day with leading zero") << "--name ANNA --day 05 --month March --year 1980"
                                           << "The day must be one of 1 to 31";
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
    QVERIFY(std::holds_alternative<HeadlessRequest>(parsed));
    const auto resolved = resolveBirthDetails(std::get<HeadlessRequest>(parsed));
    if (refusal.isEmpty()) {
        QVERIFY(std::holds_alternative<BirthDetails>(resolved));
    } else {
        QVERIFY(std::holds_alternative<QString>(resolved));
        QVERIFY2(std::get<QString>(resolved).startsWith(refusal), qPrintable(std::get<QString>(resolved)));
    }
}

void tst_HeadlessReport::sameReportAsTheReportView()
{
    const BirthDetails birth = details("ANNA MARIA", 5, "March", 1980);
    QTextDocument document;
    composeReportDocument(document, birth);
    QCOMPARE(document.toPlainText(), reportInView(birth));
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

    HeadlessRequest request;
    request.readingFile = path;
    const auto resolved = resolveBirthDetails(request);
    QVERIFY(std::holds_alternative<BirthDetails>(resolved));
    QVERIFY(std::get<BirthDetails>(resolved) == details("ANNA", 21, "April", 1975));

    request.readingFile = folder.filePath(QStringLiteral("anna.KAB"));
    QVERIFY(QFile::copy(path, request.readingFile));
    QCOMPARE(std::get<QString>(resolveBirthDetails(request)), QStringLiteral("Please Check The File."));
}

void tst_HeadlessReport::programWritesTextHtmlAndPdf()
{
    QTemporaryDir folder;
    QProcess text;
    text.start(QStringLiteral(ORVALITH_REPORT_EXE),
        { "--name", "ANNA MARIA", "--day", "5", "--month", "March", "--year", "1980" });
    QVERIFY(text.waitForFinished(30000));
    QCOMPARE(text.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()),
        reportInView(details("ANNA MARIA", 5, "March", 1980)) + QLatin1Char('\n'));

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
    QCOMPARE(lines.filter(QStringLiteral("Path Of Teth :- ")).size(), 1); // a Leo reading
    // Leo is a fire sign.
    QVERIFY2(lines.contains(QStringLiteral("Element :- Fire")),
        qPrintable(lines.filter(QStringLiteral("Element :- ")).join(QStringLiteral(" | "))));
}

void tst_HeadlessReport::programFailsClearlyOnBadInput()
{
    QProcess process;
    process.start(
        QStringLiteral(ORVALITH_REPORT_EXE), { "--name", "ANNA", "--day", "31", "--month", "June", "--year", "1980" });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY(process.readAllStandardError().contains("Please Enter Correct Date of Birth !"));

    process.start(QStringLiteral(ORVALITH_REPORT_EXE), { "--day", "5" });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("usage: orvalith-report"));
}

QTEST_MAIN(tst_HeadlessReport)
#include "tst_headlessreport.moc"
