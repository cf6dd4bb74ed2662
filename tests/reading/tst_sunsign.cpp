/*
 * Compares DetermineSunSign, which takes a zero-based month and day, with an almanac table written
 * out independently in this file. The data-driven cases sweep month positions 0 to 11 with day
 * positions 0 to 30. Further cases pin named cusp days, impossible dates and inputs outside the
 * month range. Both sides are turned into a sign name, or the text "no sign", so a mismatch prints
 * readable values. The almanac accepts 29 February in every year, so the engine must do so as
 * well.
 */
#include "BirthDetails.h"
#include "SunSign.h"

#include <QTest>

#include <optional>

namespace {

// The sign periods as a reader would look them up in an almanac, kept apart
// from the engine's month rules so that the two can disagree.
struct SignPeriod {
    SunSign sign;
    // firstMonth and lastMonth count January as 1, unlike the positions passed to
    // DetermineSunSign.
    int firstMonth; // 1-based
    int firstDay;
    int lastMonth;
    int lastDay;
};

// The twelve periods are listed in the order of SunSign. Capricorn is the only period whose last
// month is lower than its first, so it is the only one that wraps past the end of the year.
constexpr SignPeriod kPeriods[] = {
    { SunSign::Aries, 3, 21, 4, 20 },
    { SunSign::Taurus, 4, 21, 5, 20 },
    { SunSign::Gemini, 5, 21, 6, 20 },
    { SunSign::Cancer, 6, 21, 7, 20 },
    { SunSign::Leo, 7, 21, 8, 20 },
    { SunSign::Virgo, 8, 21, 9, 20 },
    { SunSign::Libra, 9, 21, 10, 20 },
    { SunSign::Scorpio, 10, 21, 11, 20 },
    { SunSign::Sagittarius, 11, 21, 12, 20 },
    { SunSign::Capricorn, 12, 21, 1, 19 },
    { SunSign::Aquarius, 1, 20, 2, 18 },
    { SunSign::Pisces, 2, 19, 3, 20 },
};

// Longest day each month may have in the lists; 29 February counts every year.
constexpr int kMonthLength[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

// This is not a day count. month * 100 + day only keeps dates of one year in order: 21 March gives
// 321 and 20 April gives 420, which is all the range checks need.
int dayOfYear(int month, int day) { return month * 100 + day; }

std::optional<SunSign> almanacSign(int month, int day)
{
    // Days beyond the month's longest length are rejected here. kMonthLength is indexed by month -
    // 1, so month must be between 1 and 12.
    if (day > kMonthLength[month - 1])
        return std::nullopt;
    const int date = dayOfYear(month, day);
    for (const SignPeriod& period : kPeriods) {
        const int first = dayOfYear(period.firstMonth, period.firstDay);
        const int last = dayOfYear(period.lastMonth, period.lastDay);
        // A wrapping period such as Capricorn (1221 to 119) contains a date that is on or after
        // its start, or on or before its end. For example, 1 January gives 101, which is at most
        // 119.
        const bool inside = first <= last ? (date >= first && date <= last) : (date >= first || date <= last);
        if (inside)
            return period.sign;
    }
    return std::nullopt;
}

QString describe(std::optional<SunSign> sign)
{
    // The name's size is passed explicitly, so only that many characters are read from the view.
    return sign ? QString::fromLatin1(sunSignName(*sign).data(), int(sunSignName(*sign).size()))
                : QStringLiteral("no sign");
}

} // namespace

class tst_SunSign : public QObject {
    Q_OBJECT

private slots:
    void everyDayOfEveryMonth_data();
    void everyDayOfEveryMonth();
    void namedBoundaries_data();
    void namedBoundaries();
    void impossibleDatesHaveNoSign_data();
    void impossibleDatesHaveNoSign();
    void monthOutsideListTakesDecemberRule();
    void negativeDayHasNoSign();
};

void tst_SunSign::everyDayOfEveryMonth_data()
{
    QTest::addColumn<int>("monthPosition");
    QTest::addColumn<int>("dayPosition");
    // 12 months times 31 day positions gives 372 rows. Impossible days such as 31 April are
    // included, and on those both sides must report no sign.
    for (int month = 0; month < 12; ++month) {
        for (int day = 0; day <= 30; ++day) {
            // The row tag adds one to the day position, so position 0 is shown as day 1.
            const QByteArray name = QByteArray(kMonthNames[month].data()) + ' ' + QByteArray::number(day + 1);
            QTest::newRow(name.constData()) << month << day;
        }
    }
}

void tst_SunSign::everyDayOfEveryMonth()
{
    QFETCH(int, monthPosition);
    QFETCH(int, dayPosition);
    // The engine receives zero-based positions, while the almanac receives the same date as a
    // 1-based month and day.
    QCOMPARE(describe(DetermineSunSign(monthPosition, dayPosition)),
        describe(almanacSign(monthPosition + 1, dayPosition + 1)));
}

void tst_SunSign::namedBoundaries_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, int month, int day, const char* sign) {
        QTest::newRow(name) << month << day << QString::fromLatin1(sign);
    };
    // Each pair of rows brackets one cusp. Month and day stay 1-based in the data until
    // namedBoundaries subtracts one from each.
    row("19 January", 1, 19, "Capricorn");
    row("20 January", 1, 20, "Aquarius");
    row("18 February", 2, 18, "Aquarius");
    row("19 February", 2, 19, "Pisces");
    row("29 February", 2, 29, "Pisces");
    row("20 March", 3, 20, "Pisces");
    row("21 March", 3, 21, "Aries");
    row("20 April", 4, 20, "Aries");
    row("21 April, not the 20th", 4, 21, "Taurus");
    row("22 July", 7, 22, "Leo");
    row("22 September, Libra from the 21st", 9, 22, "Libra");
    row("22 October", 10, 22, "Scorpio");
    row("21 November", 11, 21, "Sagittarius");
    row("20 December", 12, 20, "Sagittarius");
    row("21 December", 12, 21, "Capricorn");
    row("31 December", 12, 31, "Capricorn");
    row("1 January", 1, 1, "Capricorn");
}

void tst_SunSign::namedBoundaries()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, expected);
    // One is subtracted from both values to turn the calendar date into the positions
    // DetermineSunSign expects.
    QCOMPARE(describe(DetermineSunSign(month - 1, day - 1)), expected);
}

void tst_SunSign::impossibleDatesHaveNoSign_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    // Every month that has fewer than 31 days appears here with the first day past its end, and
    // February also with the 31st.
    QTest::newRow("30 February") << 2 << 30;
    QTest::newRow("31 February") << 2 << 31;
    QTest::newRow("31 April") << 4 << 31;
    QTest::newRow("31 June") << 6 << 31;
    QTest::newRow("31 September") << 9 << 31;
    QTest::newRow("31 November") << 11 << 31;
}

void tst_SunSign::impossibleDatesHaveNoSign()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QVERIFY(!DetermineSunSign(month - 1, day - 1).has_value());
}

void tst_SunSign::monthOutsideListTakesDecemberRule()
{
    // Month position 12 is one past December, and -1 is one before January. Both fall back to
    // December's rule, so day position 4 (the 5th) gives Sagittarius and position 25 (the 26th)
    // gives Capricorn.
    QCOMPARE(describe(DetermineSunSign(12, 4)), QStringLiteral("Sagittarius"));
    QCOMPARE(describe(DetermineSunSign(-1, 25)), QStringLiteral("Capricorn"));
}

// Day position -1 yields no sign even though month position 0 is valid.
void tst_SunSign::negativeDayHasNoSign() { QVERIFY(!DetermineSunSign(0, -1).has_value()); }

// No application object is created, because these checks use only QString and QTest.
QTEST_APPLESS_MAIN(tst_SunSign)
#include "tst_sunsign.moc"
