/*
 * Checks the tree-path and sphere tables for rules that hold across rows rather than for single
 * cell values: for every sun sign, the path's two spheres, its text fields and the highlight a
 * computed reading makes must agree with one another. Sphere lookups by name, tree position and
 * circle index are tested at their edges. A few exact strings are pinned, so any edit to them
 * shows up as a failure.
 */
#include "EngineNames.h"
#include "Reading.h"
#include "Sphere.h"
#include "TreePath.h"

#include <QTest>

namespace {

// Decodes as Latin-1 with the size narrowed to int; the std::string overload goes through
// QString::fromStdString, which reads UTF-8.
QString text(std::string_view value) { return QString::fromLatin1(value.data(), int(value.size())); }
QString text(const std::string& value) { return QString::fromStdString(value); }

} // namespace

class tst_Correspondences : public QObject {
    Q_OBJECT

private slots:
    void pathInvariants_data();
    void pathInvariants();
    void sphereLookups();
    void quirkyValuesKeptAsTheyAre();
};

void tst_Correspondences::pathInvariants_data()
{
    // One row per sun sign, named from kSunSignNames; the row value is the sign's position, which
    // the test casts back to SunSign.
    QTest::addColumn<int>("sign");
    for (std::size_t i = 0; i < kSunSignCount; ++i)
        QTest::newRow(kSunSignNames[i].data()) << int(i);
}

void tst_Correspondences::pathInvariants()
{
    QFETCH(int, sign);
    const TreePath& path = treePathFor(static_cast<SunSign>(sign));
    const Sphere& one = sphereRecord(path.sphereOne);
    const Sphere& two = sphereRecord(path.sphereTwo);

    // The failure message calls the sphere with the smaller tree position the higher one, so
    // sphereOne must carry the smaller number; a path between positions 4 and 6 must list position
    // 4 first.
    QVERIFY2(one.treePosition < two.treePosition, "sphere one is the higher of the two");
    // Neither end of any path may be Keter or Daat, and each end's sign text must equal its name.
    for (const Sphere* sphere : { &one, &two }) {
        QVERIFY(sphere->id != SphereId::Keter);
        QVERIFY(sphere->id != SphereId::Daat);
        QCOMPARE(text(sphere->sphereSign()), text(sphere->sphereName));
    }
    QVERIFY(text(path.pathName).startsWith(QStringLiteral("Path Of ")));
    QVERIFY(!path.hebrewLetter.empty());
    QVERIFY(!path.correspondingPlanet.empty());
    QVERIFY(!path.yetsiraticAttribution.empty());
    QVERIFY(!path.pathColor.empty());

    // The highlight a reading makes follows from the same row.
    BirthDetails details;
    // The name is fixed, so only the birth month and day change during the search below.
    details.personName = "ANNA";
    std::optional<Reading> reading;
    // The search tries months in list order and days 1 to 28, which every month has, and keeps the
    // first date ComputeReading maps to this sign. The break leaves the day loop, and the !reading
    // condition then stops the month loop.
    for (int month = 0; month < 12 && !reading; ++month) {
        for (int day = 1; day <= 28; ++day) {
            details.birthMonth = std::string(kMonthNames[month]);
            details.birthDay = std::int16_t(day);
            std::optional<Reading> candidate = ComputeReading(details);
            if (candidate && int(candidate->sunSign) == sign) {
                reading = std::move(candidate);
                break;
            }
        }
    }
    // Every sign must be reachable from some day 1 to 28; if none is, the test fails here before
    // the highlight checks.
    QVERIFY(reading.has_value());
    QVERIFY(reading->highlight.signLabel == path.sign);
    // The highlight's circles and line are compared by circle index and line name, so the reading
    // must take them from the same path row the table gives.
    QCOMPARE(sphereRecord(reading->highlight.circleOne).circleIndex(), one.circleIndex());
    QCOMPARE(sphereRecord(reading->highlight.circleTwo).circleIndex(), two.circleIndex());
    QCOMPARE(text(pathLineName(reading->highlight.pathLine)), text(pathLineName(pathLineOf(path))));
}

void tst_Correspondences::sphereLookups()
{
    // Name lookup accepts only the table's spelling: "Malkhuth" is found and "Malkuth" is not.
    QCOMPARE(sphereByName("Malkhuth"), std::optional<SphereId>(SphereId::Malkhuth));
    QCOMPARE(sphereByName("Daat"), std::optional<SphereId>(SphereId::Daat));
    QVERIFY(!sphereByName("Malkuth").has_value());
    QCOMPARE(sphereByTreePosition(1), std::optional<SphereId>(SphereId::Keter));
    QCOMPARE(sphereByTreePosition(10), std::optional<SphereId>(SphereId::Malkhuth));
    QVERIFY(!sphereByTreePosition(0).has_value());
    QVERIFY(!sphereByTreePosition(11).has_value());
    // Daat has circle index 10, beyond the ten tree positions, whose circles run 0 to 9 as
    // position minus one, as the loop below checks.
    QCOMPARE(sphereRecord(SphereId::Daat).circleIndex(), 10);
    QVERIFY(!sphereByCircleIndex(11).has_value());
    QVERIFY(!sphereByCircleIndex(-1).has_value());
    for (int position = 1; position <= 10; ++position)
        QCOMPARE(sphereRecord(*sphereByTreePosition(position)).circleIndex(), position - 1);
}

void tst_Correspondences::quirkyValuesKeptAsTheyAre()
{
    // These strings are compared exactly, so any change to their spelling, capitals or punctuation
    // fails here.
    QCOMPARE(text(treePathFor(SunSign::Gemini).pathName), QStringLiteral("Path Of Zaini"));
    QCOMPARE(text(treePathFor(SunSign::Gemini).hebrewLetter),
        QStringLiteral("Zain, which means sword or the male sex organ"));
    QCOMPARE(text(treePathFor(SunSign::Aries).pathName), QStringLiteral("Path Of He"));
    QCOMPARE(text(treePathFor(SunSign::Aries).hebrewLetter), QStringLiteral("Heh, which means window"));
    QCOMPARE(text(treePathFor(SunSign::Virgo).hebrewLetter), QStringLiteral("Yod, which means sperm of God."));
    QCOMPARE(text(treePathFor(SunSign::Aquarius).correspondingPlanet), QStringLiteral("Uranus / Saturn"));
    QCOMPARE(text(treePathFor(SunSign::Cancer).yetsiraticAttribution), QStringLiteral("Influencing Intelligence"));
    QCOMPARE(text(treePathFor(SunSign::Aries).yetsiraticAttribution), QStringLiteral("Natural intelligence"));
    QCOMPARE(text(treePathFor(SunSign::Pisces).pathColor), QStringLiteral("Buff"));
    QCOMPARE(text(treePathFor(SunSign::Leo).pathColor), QStringLiteral("Deep purple"));
}

QTEST_APPLESS_MAIN(tst_Correspondences)
#include "tst_correspondences.moc"
