/*
 * Checks that the command-line report program, started as a separate process from the path in
 * ORVALITH_REPORT_EXE, behaves like the windows for the same birth details. For accepted details,
 * its standard output must equal the text of the report window's RTB view. For refused details,
 * its exit code and standard error must match the message the birth-details window records in
 * RecordingUiServices. Each check is data driven: a _data slot defines the rows and the slot of
 * the same name fetches them, so every row runs both the window side and the process side.
 */
#include "Reading.h"
#include "RecordingUiServices.h"
#include "frmMain.h"
#include "frmSave.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// What the birth-details window says when Proceed is clicked with these
// entries; empty when it accepts them.
QString windowRefusal(const QString& name, const QString& day, const QString& month, const QString& year)
{
    RecordingUiServices services;
    // The window is built on the local services, so any message it raises on Proceed lands in
    // services.messages, which this function reads at the end.
    frmMain window(services);
    window.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(name);
    for (const auto& [list, text] :
        { std::pair { "cboDate", day }, std::pair { "cboMonth", month }, std::pair { "cboYear", year } }) {
        auto* box = window.findChild<QComboBox*>(QLatin1String(list));
        // findText gives -1 for text that is not an entry, and setCurrentIndex(-1) leaves the box
        // with no current item, so an unknown entry reaches Proceed as an empty selection rather
        // than stopping the test here.
        box->setCurrentIndex(box->findText(text));
    }
    window.findChild<QPushButton*>(QStringLiteral("cmdProceed"))->click();
    // Only the first recorded message counts; with none recorded the window accepted, which the
    // rows express as an empty message.
    return services.messages.isEmpty() ? QString() : services.messages.constFirst().text;
}

} // namespace

// orvalith-report must print exactly the report that the report window shows
// for the same birth details.
class tst_HeadlessReportMatch : public QObject {
    Q_OBJECT

private slots:
    void sameTextAsTheReportWindow_data();
    void sameTextAsTheReportWindow();
    // Every refusal row carries its entries as list text, so the same strings select the combo box
    // entries and become the program's arguments.
    void sameRefusalsAsTheBirthDetailsWindow_data();
    void sameRefusalsAsTheBirthDetailsWindow();
};

void tst_HeadlessReportMatch::sameTextAsTheReportWindow_data()
{
    QTest::addColumn<QString>("name");
    // Day and year are ints here because they go into BirthDetails as int16_t and reach the
    // command line through QString::number.
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("Pisces, Malkhuth's empty fields") << "ANNA MARIA" << 5 << "March" << 1980;
    QTest::newRow("Leo") << "JOHN" << 1 << "August" << 2050;
    // The row name says these are the first entries of the day, month and year lists, so the
    // window is checked on its lowest choices.
    QTest::newRow("Capricorn on the first list entries") << "X" << 1 << "January" << 1900;
    // One date inside each of the other nine signs.
    QTest::newRow("Aries") << "ANA" << 10 << "April" << 1971;
    QTest::newRow("Taurus") << "BEN" << 10 << "May" << 1972;
    QTest::newRow("Gemini") << "CARA" << 10 << "June" << 1973;
    QTest::newRow("Cancer") << "DAN" << 10 << "July" << 1974;
    QTest::newRow("Virgo") << "EVA" << 10 << "September" << 1975;
    QTest::newRow("Libra") << "FINN" << 10 << "October" << 1976;
    QTest::newRow("Scorpio") << "GIL" << 10 << "November" << 1977;
    QTest::newRow("Sagittarius") << "HANA" << 10 << "December" << 1978;
    QTest::newRow("Aquarius") << "IDA" << 10 << "February" << 1979;
}

void tst_HeadlessReportMatch::sameTextAsTheReportWindow()
{
    QFETCH(QString, name);
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(int, year);

    // Day and year narrow to int16_t, which holds every value in the rows (1 to 2050).
    const BirthDetails details { name.toStdString(), std::int16_t(day), month.toStdString(), std::int16_t(year) };
    // Every row is a real date, so an empty optional from ComputeReading fails the row before any
    // process starts.
    const std::optional<Reading> reading = ComputeReading(details);
    QVERIFY(reading);
    RecordingUiServices services;
    // The report window is built from the same reading and details; its QTextEdit named RTB holds
    // the report text being compared.
    frmSave window(services, *reading, details);
    const auto* view = window.findChild<QTextEdit*>(QStringLiteral("RTB"));
    QVERIFY(view);

    QProcess headless;
    // QProcess passes each list element as one argument without a shell, so the blank in "ANNA
    // MARIA" stays inside the single value after --name.
    headless.start(QStringLiteral(ORVALITH_REPORT_EXE),
        { "--name", name, "--day", QString::number(day), "--month", month, "--year", QString::number(year) });
    // Gives the program 30 seconds; a start failure or a timeout both make waitForFinished return
    // false and fail the row.
    QVERIFY(headless.waitForFinished(30000));
    QCOMPARE(headless.exitCode(), 0);
    // Byte for byte the view's text, ending with exactly one line end.
    QString expected = view->toPlainText();
    while (expected.endsWith(QLatin1Char('\n')))
        expected.chop(1);
    expected += QLatin1Char('\n');
    // The comparison is on bytes, so the program must write its report as UTF-8 with nothing
    // before or after it.
    QCOMPARE(headless.readAllStandardOutput(), expected.toUtf8());
}

void tst_HeadlessReportMatch::sameRefusalsAsTheBirthDetailsWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    // An empty message marks a row the window accepts; the process must then exit 0 and write
    // nothing to standard error.
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << ""
                                << "5"
                                << "March"
                                << "1980"
                                << "Please Enter  Your Name !";
    // The date is also invalid, yet the name message is expected, so both sides must check the
    // name before the date.
    QTest::newRow("empty name before 31 February") << ""
                                                   << "31"
                                                   << "February"
                                                   << "1980"
                                                   << "Please Enter  Your Name !";
    // Refused even though 1980 is a leap year, since no February has a 30th.
    QTest::newRow("30 February") << "ANNA"
                                 << "30"
                                 << "February"
                                 << "1980"
                                 << "Please Enter Correct Date of Birth !";
    QTest::newRow("31 April") << "ANNA"
                              << "31"
                              << "April"
                              << "2050"
                              << "Please Enter Correct Date of Birth !";
    QTest::newRow("31 June") << "ANNA"
                             << "31"
                             << "June"
                             << "1900"
                             << "Please Enter Correct Date of Birth !";
    QTest::newRow("31 September") << "ANNA"
                                  << "31"
                                  << "September"
                                  << "1999"
                                  << "Please Enter Correct Date of Birth !";
    QTest::newRow("31 November") << "ANNA"
                                 << "31"
                                 << "November"
                                 << "1999"
                                 << "Please Enter Correct Date of Birth !";
    // Both the window and the program must accept 29 February in 1901.
    QTest::newRow("29 February, accepted") << "ANNA"
                                           << "29"
                                           << "February"
                                           << "1901"
                                           << "";
    // Three blanks count as an entered name on both sides.
    QTest::newRow("a name of blanks, accepted") << "   "
                                                << "1"
                                                << "January"
                                                << "1900"
                                                << "";
}

void tst_HeadlessReportMatch::sameRefusalsAsTheBirthDetailsWindow()
{
    QFETCH(QString, name);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, message);
    // The window is checked first, so a wrong expectation in the row fails before any process
    // starts.
    QCOMPARE(windowRefusal(name, day, month, year), message);

    QProcess headless;
    headless.start(
        QStringLiteral(ORVALITH_REPORT_EXE), { "--name=" + name, "--day", day, "--month", month, "--year", year });
    QVERIFY(headless.waitForFinished(30000));
    // Exit code 0 means accepted and 1 means refused; no other code passes.
    QCOMPARE(headless.exitCode(), message.isEmpty() ? 0 : 1);
    const QString said = QString::fromLocal8Bit(headless.readAllStandardError());
    // On refusal standard error must hold exactly the prefix shown here, the window's message and
    // one line end; on acceptance it must be empty.
    QCOMPARE(said, message.isEmpty() ? QString() : QStringLiteral("orvalith-report: ") + message + QLatin1Char('\n'));
}

// QTEST_MAIN creates the application object the windows need before the test slots run.
QTEST_MAIN(tst_HeadlessReportMatch)
#include "tst_headlessreportmatch.moc"
