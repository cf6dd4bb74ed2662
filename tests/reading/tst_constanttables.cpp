#include "EngineNames.h"
#include "ExpectedTables.h"
#include "Sphere.h"
#include "SunSign.h"
#include "TreePath.h"

#include <QTest>

#include <optional>
#include <string>
#include <string_view>

// The engine's constant tables, cell by cell, against rows written out here:
// the sun-sign names and the sign of every day of every month, the eleven
// sphere records and the twelve path rows. Nothing below is read back from
// the tables under test to build what they are compared with.

namespace {

QString text(std::string_view value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }
QString text(const std::string& value) { return QString::fromStdString(value); }

QString describe(std::optional<SunSign> sign) { return sign ? text(sunSignName(*sign)) : QStringLiteral("no sign"); }

const char* const kMonths[] = { "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December" };

// The last day each month can have; 29 February belongs to Pisces in every year.
constexpr int kLastDay[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

// The period of each sign, first and last day inclusive, months 1-based.
struct SignPeriod {
    const char* sign;
    int firstDay;
    int firstMonth;
    int lastDay;
    int lastMonth;
};

constexpr SignPeriod kSignPeriods[] = {
    { "Aries", 21, 3, 20, 4 },
    { "Taurus", 21, 4, 20, 5 },
    { "Gemini", 21, 5, 20, 6 },
    { "Cancer", 21, 6, 20, 7 },
    { "Leo", 21, 7, 20, 8 },
    { "Virgo", 21, 8, 20, 9 },
    { "Libra", 21, 9, 20, 10 },
    { "Scorpio", 21, 10, 20, 11 },
    { "Sagittarius", 21, 11, 20, 12 },
    { "Capricorn", 21, 12, 19, 1 },
    { "Aquarius", 20, 1, 18, 2 },
    { "Pisces", 19, 2, 20, 3 },
};

// The sign of a calendar date (month 1..12), or "no sign" for a day the
// month does not have.
QString signOfDate(int month, int day)
{
    if (day < 1 || day > kLastDay[month - 1])
        return QStringLiteral("no sign");
    const int date = month * 100 + day;
    QString found;
    for (const SignPeriod& period : kSignPeriods) {
        const int first = period.firstMonth * 100 + period.firstDay;
        const int last = period.lastMonth * 100 + period.lastDay;
        const bool inside = first <= last ? date >= first && date <= last : date >= first || date <= last;
        if (inside) {
            if (!found.isEmpty())
                qFatal("two sign periods hold %d/%d", day, month);
            found = QString::fromLatin1(period.sign);
        }
    }
    if (found.isEmpty())
        qFatal("no sign period holds %d/%d", day, month);
    return found;
}

} // namespace

class tst_ConstantTables : public QObject {
    Q_OBJECT

private slots:
    void signNamesInZodiacOrder();
    void signOfEveryDay_data();
    void signOfEveryDay();
    void sphereRecords_data();
    void sphereRecords();
    void sphereLookupsRefuseWhatIsNoSphere();
    void pathRows_data();
    void pathRows();
};

void tst_ConstantTables::signNamesInZodiacOrder()
{
    const char* const names[] = { "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
        "Sagittarius", "Capricorn", "Aquarius", "Pisces" };
    QCOMPARE(kSunSignCount, std::size_t(12));
    for (int order = 0; order < 12; ++order) {
        QCOMPARE(text(kSunSignNames[std::size_t(order)]), QString::fromLatin1(names[order]));
        QCOMPARE(text(sunSignName(static_cast<SunSign>(order))), QString::fromLatin1(names[order]));
    }
}

void tst_ConstantTables::signOfEveryDay_data()
{
    QTest::addColumn<int>("monthPosition");
    QTest::addColumn<int>("dayPosition");
    QTest::addColumn<QString>("expected");

    // Every day position from one before the 1st to one past the 31st, in
    // every month: the boundaries, the last days and the days a month lacks.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 0; day <= 32; ++day) {
            QTest::addRow("%s %d", kMonths[month - 1], day) << month - 1 << day - 1 << signOfDate(month, day);
        }
    }
    // A month position the month list never gives takes December's rule.
    for (const int position : { -32768, -2, -1, 12, 13, 100, 32767 }) {
        for (int day = 0; day <= 32; ++day)
            QTest::addRow("position %d, day %d", position, day) << position << day - 1 << signOfDate(12, day);
    }
}

void tst_ConstantTables::signOfEveryDay()
{
    QFETCH(int, monthPosition);
    QFETCH(int, dayPosition);
    QFETCH(QString, expected);
    QCOMPARE(describe(DetermineSunSign(monthPosition, dayPosition)), expected);
}

void tst_ConstantTables::sphereRecords_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < kExpectedSpheres.size(); ++row)
        QTest::newRow(kExpectedSpheres[row].name) << int(row);
}

void tst_ConstantTables::sphereRecords()
{
    QFETCH(int, row);
    const ExpectedSphere& expected = kExpectedSpheres[std::size_t(row)];
    const QString name = QString::fromLatin1(expected.name);

    const std::optional<SphereId> byCircle = sphereByCircleIndex(expected.circle);
    QVERIFY(byCircle.has_value());
    const Sphere& sphere = sphereRecord(*byCircle);
    QCOMPARE(sphere.circleIndex(), expected.circle);
    QCOMPARE(text(sphere.sphereName), name);
    QCOMPARE(text(sphere.sphereSign()), name);
    QCOMPARE(text(sphere.positionInTreeOfLife), QString::fromLatin1(expected.ordinal));
    QCOMPARE(text(sphere.planetaryRuler), QString::fromLatin1(expected.ruler));
    QCOMPARE(text(sphere.archangel), QString::fromLatin1(expected.archangel));
    QCOMPARE(text(sphere.luckyDay), QString::fromLatin1(expected.luckyDay));
    QCOMPARE(text(sphere.color), QString::fromLatin1(expected.color));
    QCOMPARE(text(sphere.wood), QString::fromLatin1(expected.wood));
    QCOMPARE(text(sphere.keyword), QString::fromLatin1(expected.keyword));
    QCOMPARE(text(sphere.metal), QString::fromLatin1(expected.metal));

    // The three lookups find the same record.
    QCOMPARE(sphereByName(expected.name), byCircle);
    if (expected.position == 0) {
        // Daat has no place among the ten positions.
        QVERIFY(sphere.treePosition < 1 || sphere.treePosition > 10);
        for (int p = 1; p <= 10; ++p)
            QVERIFY(sphereByTreePosition(p) != byCircle);
    } else {
        QCOMPARE(sphere.treePosition, expected.position);
        QCOMPARE(sphereByTreePosition(expected.position), byCircle);
    }
}

void tst_ConstantTables::sphereLookupsRefuseWhatIsNoSphere()
{
    for (const int position : { -1, 0, 11, 100 })
        QVERIFY2(!sphereByTreePosition(position).has_value(), qPrintable(QString::number(position)));
    for (const int circle : { -1, 11, 100 })
        QVERIFY2(!sphereByCircleIndex(circle).has_value(), qPrintable(QString::number(circle)));
    // Names are matched letter for letter.
    for (const char* name : { "", "keter", "Malkuth", "Da'at", "Tiphereth " })
        QVERIFY2(!sphereByName(name).has_value(), name);
}

void tst_ConstantTables::pathRows_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < kExpectedPaths.size(); ++row)
        QTest::newRow(sunSignName(kExpectedPaths[row].sign).data()) << int(row);
}

void tst_ConstantTables::pathRows()
{
    QFETCH(int, row);
    const ExpectedPath& expected = kExpectedPaths[std::size_t(row)];
    // The table runs in zodiac order.
    QCOMPARE(int(expected.sign), row);

    const TreePath& path = treePathFor(expected.sign);
    QCOMPARE(path.sign, expected.sign);
    QCOMPARE(text(path.pathName), QString::fromLatin1(expected.path));
    QCOMPARE(text(sphereRecord(path.sphereOne).sphereName), QString::fromLatin1(expected.one));
    QCOMPARE(sphereRecord(path.sphereOne).treePosition, expected.positionOne);
    QCOMPARE(text(sphereRecord(path.sphereTwo).sphereName), QString::fromLatin1(expected.two));
    QCOMPARE(sphereRecord(path.sphereTwo).treePosition, expected.positionTwo);
    QCOMPARE(sphereRecord(path.sphereOne).circleIndex(), expected.circleOne);
    QCOMPARE(sphereRecord(path.sphereTwo).circleIndex(), expected.circleTwo);
    QCOMPARE(text(pathLineName(pathLineOf(path))), QString::fromLatin1(expected.line));
    QCOMPARE(pathLineEnds(pathLineOf(path)).higherPosition, expected.positionOne);
    QCOMPARE(pathLineEnds(pathLineOf(path)).lowerPosition, expected.positionTwo);
    QCOMPARE(text(path.hebrewLetter), QString::fromLatin1(expected.letter));
    QCOMPARE(text(pathLocation(path)), QString::fromLatin1(expected.location));
    QCOMPARE(text(path.tarotCorrespondence), QString::fromLatin1(expected.tarot));
    QCOMPARE(text(path.correspondingPlanet), QString::fromLatin1(expected.planet));
    QCOMPARE(text(path.yetsiraticAttribution), QString::fromLatin1(expected.attribution));
    QCOMPARE(text(path.pathColor), QString::fromLatin1(expected.color));
    QCOMPARE(text(path.element), QString::fromLatin1(expected.element));
}

QTEST_APPLESS_MAIN(tst_ConstantTables)
#include "tst_constanttables.moc"
