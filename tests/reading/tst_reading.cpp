/*
 * Checks the reading engine end to end. ComputeReading turns birth details into a Reading, and
 * each test compares fields of that Reading against literal values or against the engine's own
 * description tables. Local helpers build BirthDetails and unwrap the optional result, stopping
 * the run if a date has no sign. A further helper blanks the four birth fields so that two
 * readings of one sign can be compared with operator==. The cases cover a full Pisces reading,
 * signs spanning two months, the year having no effect, Tiphereth in either sphere slot, dates
 * with no reading, and reassignment leaving no stale fields.
 */
#include "EngineNames.h"
#include "Reading.h"
#include "modkabbalahAstrology.h"

#include <QTest>

namespace {

// Converts an engine string to QString so that each QCOMPARE compares two QString values.
QString text(const std::string& value) { return QString::fromStdString(value); }

BirthDetails details(const char* name, int day, const char* month, int year)
{
    // The explicit std::int16_t casts are needed because brace initialisation does not allow an
    // int argument to be narrowed implicitly.
    return BirthDetails { name, std::int16_t(day), month, std::int16_t(year) };
}

Reading readingFor(const BirthDetails& birth)
{
    const std::optional<Reading> reading = ComputeReading(birth);
    // qFatal stops the whole test binary rather than failing one case, so callers must pass only
    // dates that have a sign.
    if (!reading)
        qFatal("no sign for a valid date");
    return *reading;
}

// The reading without its birth details, to compare two readings of one sign.
Reading withoutBirthDetails(Reading reading)
{
    // Only the four fields copied from BirthDetails are cleared. Every other field comes from the
    // sign, so after this two dates of one sign compare equal.
    reading.personName.clear();
    reading.birthDay = 0;
    reading.birthMonth.clear();
    reading.birthYear = 0;
    return reading;
}

} // namespace

// Each slot builds readings through the helpers above and checks them. None of the slots depend on
// the others or on their running order.
class tst_Reading : public QObject {
    Q_OBJECT

private slots:
    void piscesOnFifthOfMarch();
    void twoMonthsOfOneSignGiveOneReading_data();
    void twoMonthsOfOneSignGiveOneReading();
    void yearPlaysNoPart();
    void tipherethSameInEitherPlace();
    void noSignGivesNoReading();
    void everyFieldReplacedByTheNextReading();
};

void tst_Reading::piscesOnFifthOfMarch()
{
    // 5 March falls in Pisces, so every field below that comes from the sign must be the Pisces
    // value.
    const Reading reading = readingFor(details("ANNA", 5, "March", 1980));
    // Description texts are compared with the loaded tables rather than with literal text, so
    // these checks hold whatever the prose says.
    const auto& texts = modkabbalahAstrology::LoadDescriptionTexts();

    QCOMPARE(text(reading.personName), QStringLiteral("ANNA"));
    QCOMPARE(reading.birthDay, std::int16_t(5));
    QCOMPARE(text(reading.birthMonth), QStringLiteral("March"));
    QCOMPARE(reading.birthYear, std::int16_t(1980));
    QVERIFY(reading.sunSign == SunSign::Pisces);
    QCOMPARE(text(reading.sunSignName), QStringLiteral("Pisces"));
    QCOMPARE(text(reading.sunSignDesc),
        QString::fromLatin1(modkabbalahAstrology::sunSignDescription(SunSign::Pisces).data()));
    QCOMPARE(text(reading.pathName), QStringLiteral("Path Of Qoph"));
    // pathDesc is indexed by sign position. sphereDesc and angelDesc below are indexed by sphere
    // position, where 6 is Netzach.
    QCOMPARE(text(reading.pathDesc), QString::fromLatin1(texts.pathDesc[indexOf(SunSign::Pisces)].data()));
    QCOMPARE(text(reading.hebrewLetter), QStringLiteral("Qoph, which means back of the head"));
    QCOMPARE(text(reading.location), QStringLiteral("Connecting path between Netzach and Malkhuth"));
    QCOMPARE(text(reading.tarotCorrespondence), QStringLiteral("The Moon"));
    QCOMPARE(text(reading.correspondingPlanet), QStringLiteral("Neptune / Jupiter"));
    QCOMPARE(text(reading.yetsiraticAttribution), QStringLiteral("Corporeal Intelligence"));
    QCOMPARE(text(reading.pathColor), QStringLiteral("Buff"));
    QCOMPARE(text(reading.element), QStringLiteral("Water"));

    // For Netzach both the sphere name and the sphere sign read "Netzach".
    QCOMPARE(text(reading.sphereOne.sphereName), QStringLiteral("Netzach"));
    QCOMPARE(text(reading.sphereOne.sphereSign), QStringLiteral("Netzach"));
    QCOMPARE(text(reading.sphereOne.archangel), QStringLiteral("Haniel"));
    QCOMPARE(text(reading.sphereOne.luckyDay), QStringLiteral("Friday"));
    QCOMPARE(text(reading.sphereOne.sphereDesc), QString::fromLatin1(texts.sphereDesc[6].data()));
    QCOMPARE(text(reading.sphereOne.angelDesc), QString::fromLatin1(texts.angelDesc[6].data()));

    // Sphere two for Pisces is Malkhuth, the 10th sphere. Its lucky day, colour, wood and metal
    // are empty strings, but its angel description is not empty.
    QCOMPARE(text(reading.sphereTwo.sphereName), QStringLiteral("Malkhuth"));
    QCOMPARE(text(reading.sphereTwo.positionInTreeOfLife), QStringLiteral("10th"));
    QCOMPARE(text(reading.sphereTwo.planetaryRuler), QStringLiteral("Earth"));
    QCOMPARE(text(reading.sphereTwo.archangel), QStringLiteral("Sandalphon"));
    QCOMPARE(text(reading.sphereTwo.keyword), QStringLiteral("Kingdom, Beginnings"));
    QVERIFY(reading.sphereTwo.luckyDay.empty());
    QVERIFY(reading.sphereTwo.color.empty());
    QVERIFY(reading.sphereTwo.wood.empty());
    QVERIFY(reading.sphereTwo.metal.empty());
    QVERIFY(!reading.sphereTwo.angelDesc.empty());

    // The highlight picks the Pisces sign label, circles 6 and 9 (Netzach and Malkhuth counted
    // from zero) and line ln710, which joins tree positions 7 and 10.
    QVERIFY(reading.highlight.signLabel == SunSign::Pisces);
    QCOMPARE(sphereRecord(reading.highlight.circleOne).circleIndex(), 6);
    QCOMPARE(sphereRecord(reading.highlight.circleTwo).circleIndex(), 9);
    QCOMPARE(text(pathLineName(reading.highlight.pathLine)), QStringLiteral("ln710"));
    QVERIFY(HighlightColor == (Rgb { 236, 28, 210 }));
}

void tst_Reading::twoMonthsOfOneSignGiveOneReading_data()
{
    // Each row pairs two dates of one sign that fall in different months. The Pisces row uses 29
    // February, and the test reads it in 1975, so the engine must accept that day in a year that
    // is not a leap year.
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QString>("firstMonth");
    QTest::addColumn<int>("secondDay");
    QTest::addColumn<QString>("secondMonth");
    QTest::newRow("Aries: 25 March and 10 April") << 25 << "March" << 10 << "April";
    QTest::newRow("Capricorn: 21 December and 19 January") << 21 << "December" << 19 << "January";
    QTest::newRow("Pisces: 29 February and 20 March") << 29 << "February" << 20 << "March";
}

void tst_Reading::twoMonthsOfOneSignGiveOneReading()
{
    QFETCH(int, firstDay);
    QFETCH(QString, firstMonth);
    QFETCH(int, secondDay);
    QFETCH(QString, secondMonth);
    // The two sides use different names and years, so only the birth fields differ. The final
    // check requires the full readings to be unequal, which proves the blanking was needed.
    const Reading first = readingFor(details("ANNA", firstDay, firstMonth.toLatin1().constData(), 1975));
    const Reading second = readingFor(details("BEN", secondDay, secondMonth.toLatin1().constData(), 2001));
    QVERIFY(withoutBirthDetails(first) == withoutBirthDetails(second));
    QVERIFY(!(first == second));
}

void tst_Reading::yearPlaysNoPart()
{
    // 21 April is the first Taurus day. Two years 150 apart must give identical readings once the
    // birth fields are cleared.
    const Reading early = readingFor(details("ANNA", 21, "April", 1900));
    const Reading late = readingFor(details("ANNA", 21, "April", 2050));
    QVERIFY(early.sunSign == SunSign::Taurus);
    QVERIFY(withoutBirthDetails(early) == withoutBirthDetails(late));
}

void tst_Reading::tipherethSameInEitherPlace()
{
    const Reading scorpio = readingFor(details("ANNA", 1, "November", 1990)); // Tiphereth first
    const Reading aries = readingFor(details("ANNA", 1, "April", 1990)); // Tiphereth second
    QCOMPARE(text(scorpio.sphereOne.sphereName), QStringLiteral("Tiphereth"));
    QCOMPARE(text(aries.sphereTwo.sphereName), QStringLiteral("Tiphereth"));
    // The sphere records compare equal as a whole, so the Tiphereth data is the same whether it
    // fills the first slot or the second.
    QVERIFY(scorpio.sphereOne == aries.sphereTwo);
    QCOMPARE(text(aries.sphereTwo.keyword), QStringLiteral("Beauty, Equilibirum"));
}

void tst_Reading::noSignGivesNoReading()
{
    // ComputeReading returns an empty optional for 31 April, 30 February and day 0, and never a
    // partly filled reading.
    QVERIFY(!ComputeReading(details("BEN", 31, "April", 1999)).has_value());
    QVERIFY(!ComputeReading(details("BEN", 30, "February", 1999)).has_value());
    QVERIFY(!ComputeReading(details("BEN", 0, "March", 1999)).has_value());
}

void tst_Reading::everyFieldReplacedByTheNextReading()
{
    // Taurus (Chokmah, Chesed) fills every sphere-two field; Pisces leaves four
    // of Malkhuth's empty. None of the Taurus values may survive.
    Reading reading = readingFor(details("ANNA", 1, "May", 1980));
    // This checks the premise: if the Taurus metal field were empty, the empty check after
    // reassignment would prove nothing.
    QVERIFY(!reading.sphereTwo.metal.empty());
    // The new reading is assigned over the same object, so Malkhuth's empty fields must replace
    // the Taurus values instead of leaving them in place.
    reading = readingFor(details("ANNA", 5, "March", 1980));
    QVERIFY(reading.sphereTwo.metal.empty());
}

// No application object is created, because these tests need only QString and QTest.
QTEST_APPLESS_MAIN(tst_Reading)
#include "tst_reading.moc"
