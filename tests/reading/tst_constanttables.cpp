#include "EngineNames.h"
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
    QTest::addColumn<int>("circle");
    QTest::addColumn<int>("position"); // 0: none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ordinal");
    QTest::addColumn<QString>("ruler");
    QTest::addColumn<QString>("archangel");
    QTest::addColumn<QString>("luckyDay");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("wood");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("metal");

    struct Row {
        int circle;
        int position;
        const char* name;
        const char* ordinal;
        const char* ruler;
        const char* archangel;
        const char* luckyDay;
        const char* color;
        const char* wood;
        const char* keyword;
        const char* metal;
    };
    const Row rows[] = {
        { 0, 1, "Keter", "", "", "", "", "", "", "", "" },
        { 1, 2, "Chokmah", "2nd", "Uranus", "Raziel", "", "Gray or Silver", "Musk", "Wisdom, Revelation", "" },
        { 2, 3, "Binah", "3rd", "Saturn", "Tzaphqiel", "Saturday", "Black", "Pine or Juniper",
            "Understanding, Intelligence, Reason", "Lead" },
        { 3, 4, "Chesed", "4th", "Jupiter", "Tzadqiel", "Thursday", "Blue", "Oak", "Love, Kindness, Mercy", "Tin" },
        { 4, 5, "Gevurah", "5th", "Mars", "Kamael", "Tuesday", "Red", "Cedar", "Restraint, Justice", "Iron" },
        { 5, 6, "Tiphereth", "6th", "Sun", "Raphael", "Sunday", "Gold or Yellow", "Laurel", "Beauty, Equilibirum",
            "Gold" },
        { 6, 7, "Netzach", "7th", "Venus", "Haniel", "Friday", "Green", "Myrtle",
            "Victory, Endurance, Prophecy, Eternity", "Copper" },
        { 7, 8, "Hod", "8th", "Mercury", "Micheal", "Wednesday", "Purple, Brown", "Hazelwood",
            "Splendour, Truthfulness, Communication", "Mercury/ Quicksilver" },
        { 8, 9, "Yesod", "9th", "Moon", "Gabriel", "Monday", "Gray or Silver", "Willow", "Foundation, Passion, Truth",
            "Silver" },
        { 9, 10, "Malkhuth", "10th", "Earth", "Sandalphon", "", "", "", "Kingdom, Beginnings", "" },
        { 10, 0, "Daat", "", "", "", "", "", "", "", "" },
    };
    for (const Row& row : rows) {
        QTest::newRow(row.name) << row.circle << row.position << QString::fromLatin1(row.name)
                                << QString::fromLatin1(row.ordinal) << QString::fromLatin1(row.ruler)
                                << QString::fromLatin1(row.archangel) << QString::fromLatin1(row.luckyDay)
                                << QString::fromLatin1(row.color) << QString::fromLatin1(row.wood)
                                << QString::fromLatin1(row.keyword) << QString::fromLatin1(row.metal);
    }
}

void tst_ConstantTables::sphereRecords()
{
    QFETCH(int, circle);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, ordinal);
    QFETCH(QString, ruler);
    QFETCH(QString, archangel);
    QFETCH(QString, luckyDay);
    QFETCH(QString, color);
    QFETCH(QString, wood);
    QFETCH(QString, keyword);
    QFETCH(QString, metal);

    const std::optional<SphereId> byCircle = sphereByCircleIndex(circle);
    QVERIFY(byCircle.has_value());
    const Sphere& sphere = sphereRecord(*byCircle);
    QCOMPARE(sphere.circleIndex(), circle);
    QCOMPARE(text(sphere.sphereName), name);
    QCOMPARE(text(sphere.sphereSign()), name);
    QCOMPARE(text(sphere.positionInTreeOfLife), ordinal);
    QCOMPARE(text(sphere.planetaryRuler), ruler);
    QCOMPARE(text(sphere.archangel), archangel);
    QCOMPARE(text(sphere.luckyDay), luckyDay);
    QCOMPARE(text(sphere.color), color);
    QCOMPARE(text(sphere.wood), wood);
    QCOMPARE(text(sphere.keyword), keyword);
    QCOMPARE(text(sphere.metal), metal);

    // The three lookups find the same record.
    QCOMPARE(sphereByName(name.toStdString()), byCircle);
    if (position == 0) {
        // Daat has no place among the ten positions.
        QVERIFY(sphere.treePosition < 1 || sphere.treePosition > 10);
        for (int p = 1; p <= 10; ++p)
            QVERIFY(sphereByTreePosition(p) != byCircle);
    } else {
        QCOMPARE(sphere.treePosition, position);
        QCOMPARE(sphereByTreePosition(position), byCircle);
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
    QTest::addColumn<int>("sign");
    QTest::addColumn<QString>("pathName");
    QTest::addColumn<QString>("sphereOne");
    QTest::addColumn<int>("positionOne");
    QTest::addColumn<QString>("sphereTwo");
    QTest::addColumn<int>("positionTwo");
    QTest::addColumn<QString>("pathLine");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("tarot");
    QTest::addColumn<QString>("planet");
    QTest::addColumn<QString>("attribution");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("element");

    struct Row {
        const char* sign;
        const char* path;
        const char* one;
        int positionOne;
        const char* two;
        int positionTwo;
        const char* line;
        const char* letter;
        const char* location;
        const char* tarot;
        const char* planet;
        const char* attribution;
        const char* color;
        const char* element;
    };
    const Row rows[] = {
        { "Aries", "Path Of He", "Chokmah", 2, "Tiphereth", 6, "ln26", "Heh, which means window",
            "Connecting path between Chokmah and Tiphereth", "The Emperor", "Mars", "Natural intelligence",
            "Light blue", "Fire" },
        { "Taurus", "Path Of Vau", "Chokmah", 2, "Chesed", 4, "ln24", "Vau, which means nail",
            "Connecting path between Chokmah and Chesed", "The Hierophant", "Venus", "Triumphal intelligence", "Indigo",
            "Earth" },
        { "Gemini", "Path Of Zaini", "Binah", 3, "Tiphereth", 6, "ln36",
            "Zain, which means sword or the male sex organ", "Connecting path between Binah and Tiphereth",
            "The Lovers", "Mercury", "Disposing intelligence", "Mauve", "Air" },
        { "Cancer", "Path Of Cheth", "Binah", 3, "Gevurah", 5, "ln35", "Cheth, which means chariot",
            "Connecting path between Binah and Gevurah", "The Chariot", "Moon", "Influencing Intelligence", "Maroon",
            "Water" },
        { "Leo", "Path Of Teth", "Chesed", 4, "Gevurah", 5, "ln45", "Teth, which means coiled serpent",
            "Connecting path between Chesed and Gevurah", "Strength", "Sun", "Spiritual Intelligence", "Deep purple",
            // Leo is a fire sign, with Aries and Sagittarius.
            "Fire" },
        { "Virgo", "Path Of Yod", "Chesed", 4, "Tiphereth", 6, "ln46", "Yod, which means sperm of God.",
            "Connecting path between Chesed and Tiphereth", "The Hermit", "Mercury", "Willful Intelligence",
            "Slate gray",
            // Virgo is an earth sign, with Taurus and Capricorn.
            "Earth" },
        { "Libra", "Path Of Lamed", "Gevurah", 5, "Tiphereth", 6, "ln56", "Lamed, which means to teach.",
            "Connecting path between Gevurah and Tiphereth", "Justice", "Venus", "Faithful Intelligence", "Blue",
            "Air" },
        { "Scorpio", "Path Of Nun", "Tiphereth", 6, "Netzach", 7, "ln67", "Nun, which means fish.",
            "Connecting path between Tiphereth and Netzach", "Death", "Mars", "Imaginative Intelligence", "Brown",
            // Scorpio is a water sign, with Cancer and Pisces, although Mars rules it.
            "Water" },
        { "Sagittarius", "Path Of Samekh", "Tiphereth", 6, "Yesod", 9, "ln69",
            "Samekh, which means trust and closeness.", "Connecting path between Tiphereth and Yesod",
            "Tiphereth and Yesod", "Jupiter", "Tentative Intelligence", "Yellow", "Fire" },
        { "Capricorn", "Path Of Ayin", "Tiphereth", 6, "Hod", 8, "ln68", "Ayin, which means eye",
            "Connecting path between Tiphereth and Hod", "The Devil", "Saturn", "Renovating intelligence", "Black",
            "Earth" },
        { "Aquarius", "Path Of Tzaddi", "Netzach", 7, "Yesod", 9, "ln79", "Tzaddi, which means hook.",
            "Connecting path between Netzach and Yesod", "The Star", "Uranus / Saturn", "Constituting Intelligence",
            "Red",
            // Aquarius is an air sign, with Gemini and Libra; the water bearer
            // carries water but is not of it.
            "Air" },
        { "Pisces", "Path Of Qoph", "Netzach", 7, "Malkhuth", 10, "ln710", "Qoph, which means back of the head",
            "Connecting path between Netzach and Malkhuth", "The Moon",
            // Pisces is ruled by Neptune, and by Jupiter before Neptune was
            // found; the Moon rules Cancer and is only the name of Pisces' card.
            "Neptune / Jupiter", "Corporeal Intelligence", "Buff", "Water" },
    };
    int order = 0;
    for (const Row& row : rows) {
        QTest::newRow(row.sign) << order++ << QString::fromLatin1(row.path) << QString::fromLatin1(row.one)
                                << row.positionOne << QString::fromLatin1(row.two) << row.positionTwo
                                << QString::fromLatin1(row.line) << QString::fromLatin1(row.letter)
                                << QString::fromLatin1(row.location) << QString::fromLatin1(row.tarot)
                                << QString::fromLatin1(row.planet) << QString::fromLatin1(row.attribution)
                                << QString::fromLatin1(row.color) << QString::fromLatin1(row.element);
    }
}

void tst_ConstantTables::pathRows()
{
    QFETCH(int, sign);
    QFETCH(QString, pathName);
    QFETCH(QString, sphereOne);
    QFETCH(int, positionOne);
    QFETCH(QString, sphereTwo);
    QFETCH(int, positionTwo);
    QFETCH(QString, pathLine);
    QFETCH(QString, letter);
    QFETCH(QString, location);
    QFETCH(QString, tarot);
    QFETCH(QString, planet);
    QFETCH(QString, attribution);
    QFETCH(QString, color);
    QFETCH(QString, element);

    const TreePath& path = treePathFor(static_cast<SunSign>(sign));
    QCOMPARE(int(path.sign), sign);
    QCOMPARE(text(path.pathName), pathName);
    QCOMPARE(text(sphereRecord(path.sphereOne).sphereName), sphereOne);
    QCOMPARE(sphereRecord(path.sphereOne).treePosition, positionOne);
    QCOMPARE(text(sphereRecord(path.sphereTwo).sphereName), sphereTwo);
    QCOMPARE(sphereRecord(path.sphereTwo).treePosition, positionTwo);
    QCOMPARE(text(pathLineName(pathLineOf(path))), pathLine);
    QCOMPARE(pathLineEnds(pathLineOf(path)).higherPosition, positionOne);
    QCOMPARE(pathLineEnds(pathLineOf(path)).lowerPosition, positionTwo);
    QCOMPARE(text(path.hebrewLetter), letter);
    QCOMPARE(text(pathLocation(path)), location);
    QCOMPARE(text(path.tarotCorrespondence), tarot);
    QCOMPARE(text(path.correspondingPlanet), planet);
    QCOMPARE(text(path.yetsiraticAttribution), attribution);
    QCOMPARE(text(path.pathColor), color);
    QCOMPARE(text(path.element), element);
}

QTEST_APPLESS_MAIN(tst_ConstantTables)
#include "tst_constanttables.moc"
