#include "Reading.h"
#include "RecordingUiServices.h"
#include "frmSave.h"

#include <QProcess>
#include <QTest>
#include <QTextEdit>

// orvalith-report must print exactly the report that the report window shows
// for the same birth details.
class tst_HeadlessReportMatch : public QObject {
    Q_OBJECT

private slots:
    void sameTextAsTheReportWindow_data();
    void sameTextAsTheReportWindow();
};

void tst_HeadlessReportMatch::sameTextAsTheReportWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("Pisces, Malkhuth's empty fields") << "ANNA MARIA" << 5 << "March" << 1980;
    QTest::newRow("Leo") << "JOHN" << 1 << "August" << 2050;
    QTest::newRow("Capricorn on the first list entries") << "X" << 1 << "January" << 1900;
}

void tst_HeadlessReportMatch::sameTextAsTheReportWindow()
{
    QFETCH(QString, name);
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(int, year);

    const BirthDetails details { name.toStdString(), std::int16_t(day), month.toStdString(), std::int16_t(year) };
    const std::optional<Reading> reading = ComputeReading(details);
    QVERIFY(reading);
    RecordingUiServices services;
    frmSave window(services, *reading, details);
    const auto* view = window.findChild<QTextEdit*>(QStringLiteral("RTB"));
    QVERIFY(view);

    QProcess headless;
    headless.start(QStringLiteral(ORVALITH_REPORT_EXE),
        { "--name", name, "--day", QString::number(day), "--month", month, "--year", QString::number(year) });
    QVERIFY(headless.waitForFinished(30000));
    QCOMPARE(headless.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(headless.readAllStandardOutput()), view->toPlainText() + QLatin1Char('\n'));
}

QTEST_MAIN(tst_HeadlessReportMatch)
#include "tst_headlessreportmatch.moc"
