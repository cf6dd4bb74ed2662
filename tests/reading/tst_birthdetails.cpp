/*
 * Checks the birth-details entry rules with QtTest: which typed keys a name field takes, how a
 * name, day and month are validated, how the four entered texts (name, day, month, year) become
 * BirthDetails or a refusal, month lookup by name, and name trimming. Each data function fills a
 * table of rows, and QtTest runs the matching slot once per row, fetching the columns by name.
 * Refusals travel through the tables as ints, with kAccepted marking rows that must pass.
 * validation() checks ValidateBirthDetails and birthDetailsFromEntries against the same rows, so
 * the two must agree.
 */
#include "BirthDetails.h"

#include <QTest>

#include <string>
#include <variant>

namespace {

// Refusal-column value meaning no refusal is expected; the rows compare it with int casts of
// BirthDetailsRefusal.
constexpr int kAccepted = -1;

} // namespace

// QtTest object; Q_OBJECT lets moc find the private slots, which is why the generated moc file is
// included at the end.
class tst_BirthDetails : public QObject {
    Q_OBJECT

private slots:
    void nameKeyFilter_data();
    void nameKeyFilter();
    void validation_data();
    void validation();
    void enteredTextsOutsideTheLists_data();
    void enteredTextsOutsideTheLists();
    void monthPositions();
    void trimming_data();
    void trimming();
};

// Key codes the name field takes: A to Z, a to z turned into capitals, backspace (8), Enter (13)
// and space (32). The rows just outside each letter range, such as '@' (64) beside 'A' (65), pin
// both ends of the ranges. Control codes and codes from 128 up must be refused.
void tst_BirthDetails::nameKeyFilter_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("entered"); // 0 = refused

    QTest::newRow("capital A") << int('A') << int('A');
    QTest::newRow("capital Z") << int('Z') << int('Z');
    QTest::newRow("small a becomes A") << int('a') << int('A');
    QTest::newRow("small z becomes Z") << int('z') << int('Z');
    QTest::newRow("backspace") << 8 << 8;
    QTest::newRow("Enter") << 13 << 13;
    QTest::newRow("space") << 32 << 32;
    QTest::newRow("digit 0") << int('0') << 0;
    QTest::newRow("digit 9") << int('9') << 0;
    QTest::newRow("apostrophe") << int('\'') << 0;
    QTest::newRow("hyphen") << int('-') << 0;
    QTest::newRow("at sign, just below A") << int('@') << 0;
    QTest::newRow("bracket, just above Z") << int('[') << 0;
    QTest::newRow("backquote, just below a") << int('`') << 0;
    QTest::newRow("brace, just above z") << int('{') << 0;
    QTest::newRow("Esc") << 27 << 0;
    QTest::newRow("copy chord") << 3 << 0;
    QTest::newRow("cut chord") << 24 << 0;
    QTest::newRow("paste chord") << 22 << 0;
    QTest::newRow("tab") << 9 << 0;
    QTest::newRow("line feed") << 10 << 0;
    QTest::newRow("e acute") << 0xE9 << 0;
    QTest::newRow("code 128") << 128 << 0;
    QTest::newRow("code 255") << 255 << 0;
}

void tst_BirthDetails::nameKeyFilter()
{
    QFETCH(int, typed);
    QFETCH(int, entered);
    const NameKeyVerdict verdict = filterNameKey(typed);
    QCOMPARE(verdict.refused(), entered == 0);
    // verdict.accepted is dereferenced only when the row expects acceptance, after refused() has
    // been checked to be false.
    if (entered != 0)
        QCOMPARE(*verdict.accepted, entered);
}

// Month and day are written 1-based, as a person reads them; validation() turns them into the
// zero-based indexes that ValidateBirthDetails takes. The empty-name check comes first, so a blank
// name with 31 February still yields EmptyName, while a name of blanks is not empty and passes.
// February gets 29 days in every year.
void tst_BirthDetails::validation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("month"); // 1-based
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("refusal"); // a BirthDetailsRefusal; kAccepted when accepted

    const int emptyName = int(BirthDetailsRefusal::EmptyName);
    const int impossibleDate = int(BirthDetailsRefusal::ImpossibleDate);

    QTest::newRow("preset 1 January") << "ANNA" << 1 << 1 << kAccepted;
    QTest::newRow("empty name") << "" << 3 << 5 << emptyName;
    QTest::newRow("empty name wins over 31 February") << "" << 2 << 31 << emptyName;
    QTest::newRow("name of blanks passes") << "   " << 3 << 5 << kAccepted;
    QTest::newRow("30 February") << "ANNA" << 2 << 30 << impossibleDate;
    QTest::newRow("31 February") << "ANNA" << 2 << 31 << impossibleDate;
    QTest::newRow("29 February, no leap-year rule") << "ANNA" << 2 << 29 << kAccepted;
    QTest::newRow("31 April") << "ANNA" << 4 << 31 << impossibleDate;
    QTest::newRow("31 June") << "ANNA" << 6 << 31 << impossibleDate;
    QTest::newRow("31 September") << "ANNA" << 9 << 31 << impossibleDate;
    QTest::newRow("31 November") << "ANNA" << 11 << 31 << impossibleDate;
    QTest::newRow("30 April") << "ANNA" << 4 << 30 << kAccepted;
    QTest::newRow("30 November") << "ANNA" << 11 << 30 << kAccepted;
    // Each 31-day month must accept day 31; month 1 gives the row name "31 of January" from
    // kMonthNames[0].
    for (int month : { 1, 3, 5, 7, 8, 10, 12 }) {
        const QByteArray row = "31 of " + QByteArray(kMonthNames[month - 1].data());
        QTest::newRow(row.constData()) << "ANNA" << month << 31 << kAccepted;
    }
}

void tst_BirthDetails::validation()
{
    QFETCH(QString, name);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, refusal);

    const std::string nameText = name.toStdString();
    // For 30 February the call is ValidateBirthDetails("ANNA", 1, 29); an empty optional means
    // accepted.
    const auto verdict = ValidateBirthDetails(nameText, month - 1, day - 1);
    QCOMPARE(verdict.has_value(), refusal != kAccepted);
    if (verdict)
        QCOMPARE(int(*verdict), refusal);

    // The entered texts, as the lists show them, get the same verdict.
    const std::string dayText = std::to_string(day);
    // The day comes from std::to_string, so it has no leading zero, and 1980 lies inside the year
    // list. An accepted result must store the trimmed name (a name of blanks becomes empty), the
    // 1-based day, the month's full name and the year.
    const auto entered = birthDetailsFromEntries({ nameText, dayText, kMonthNames[std::size_t(month - 1)], "1980" });
    if (refusal == kAccepted) {
        QVERIFY(std::holds_alternative<BirthDetails>(entered));
        const BirthDetails& details = std::get<BirthDetails>(entered);
        QCOMPARE(QString::fromStdString(details.personName), name.trimmed());
        QCOMPARE(int(details.birthDay), day);
        QCOMPARE(QString::fromStdString(details.birthMonth), QString::fromLatin1(kMonthNames[std::size_t(month - 1)]));
        QCOMPARE(int(details.birthYear), 1980);
    } else {
        QVERIFY(std::holds_alternative<BirthDetailsRefusal>(entered));
        QCOMPARE(int(std::get<BirthDetailsRefusal>(entered)), refusal);
    }
}

// Entered texts must match a list entry exactly: days "1" to "31", the month names in their
// capitalised spelling, and years 1900 to 2050. A leading zero, blank or sign is refused rather
// than parsed. The last two rows fix the order of checks: the empty name comes before the day
// list, and the day list comes before the impossible-date check, so 32 February reports
// DayNotListed.
void tst_BirthDetails::enteredTextsOutsideTheLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("refusal");

    const int day = int(BirthDetailsRefusal::DayNotListed);
    const int month = int(BirthDetailsRefusal::MonthNotListed);
    const int year = int(BirthDetailsRefusal::YearNotListed);
    QTest::newRow("first entries") << "ANNA"
                                   << "1"
                                   << "January"
                                   << "1900" << kAccepted;
    QTest::newRow("last entries") << "ANNA"
                                  << "31"
                                  << "December"
                                  << "2050" << kAccepted;
    QTest::newRow("day 0") << "ANNA"
                           << "0"
                           << "March"
                           << "1980" << day;
    QTest::newRow("day 32") << "ANNA"
                            << "32"
                            << "March"
                            << "1980" << day;
    QTest::newRow("day with a leading zero") << "ANNA"
                                             << "05"
                                             << "March"
                                             << "1980" << day;
    QTest::newRow("day with a blank") << "ANNA"
                                      << " 5"
                                      << "March"
                                      << "1980" << day;
    QTest::newRow("day with a sign") << "ANNA"
                                     << "+5"
                                     << "March"
                                     << "1980" << day;
    QTest::newRow("empty day") << "ANNA"
                               << ""
                               << "March"
                               << "1980" << day;
    QTest::newRow("small-letter month") << "ANNA"
                                        << "5"
                                        << "march"
                                        << "1980" << month;
    QTest::newRow("month with a blank") << "ANNA"
                                        << "5"
                                        << "March "
                                        << "1980" << month;
    QTest::newRow("year 1899") << "ANNA"
                               << "5"
                               << "March"
                               << "1899" << year;
    QTest::newRow("year 2051") << "ANNA"
                               << "5"
                               << "March"
                               << "2051" << year;
    QTest::newRow("empty name before a wrong day") << ""
                                                   << "0"
                                                   << "March"
                                                   << "1980" << int(BirthDetailsRefusal::EmptyName);
    QTest::newRow("wrong day before an impossible date") << "ANNA"
                                                         << "32"
                                                         << "February"
                                                         << "1980" << day;
}

void tst_BirthDetails::enteredTextsOutsideTheLists()
{
    QFETCH(QString, name);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(int, refusal);
    const std::string texts[] = { name.toStdString(), day.toStdString(), month.toStdString(), year.toStdString() };
    const auto entered = birthDetailsFromEntries({ texts[0], texts[1], texts[2], texts[3] });
    // When a refusal is expected but BirthDetails comes back, std::get throws
    // std::bad_variant_access and the row fails.
    if (refusal == kAccepted)
        QVERIFY(std::holds_alternative<BirthDetails>(entered));
    else
        QCOMPARE(int(std::get<BirthDetailsRefusal>(entered)), refusal);
}

// monthPosition gives the zero-based index of a month name and matches case exactly; a
// small-letter name or an empty string finds nothing.
void tst_BirthDetails::monthPositions()
{
    QCOMPARE(monthPosition("January"), std::optional<int>(0));
    QCOMPARE(monthPosition("April"), std::optional<int>(3));
    QCOMPARE(monthPosition("December"), std::optional<int>(11));
    QVERIFY(!monthPosition("march").has_value());
    QVERIFY(!monthPosition("").has_value());
}

// Only the surrounding blanks go: the blank inside "JOHN ONEIL" stays, and a name of blanks only
// trims to empty.
void tst_BirthDetails::trimming_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "JOHN ONEIL"
                           << "JOHN ONEIL";
    QTest::newRow("surrounding blanks") << "  JOHN ONEIL "
                                        << "JOHN ONEIL";
    QTest::newRow("blanks only") << "    "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_BirthDetails::trimming()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(QString::fromStdString(trimmedName(typed.toStdString())), stored);
}

// Builds main without a QApplication; none of these slots use an event loop or widgets.
QTEST_APPLESS_MAIN(tst_BirthDetails)
#include "tst_birthdetails.moc"
