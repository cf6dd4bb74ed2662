#include "EngineNames.h"
#include "Reading.h"
#include "Sphere.h"
#include "TreePath.h"

#include <QTest>

namespace {

QString text(std::string_view value) { return QString::fromLatin1(value.data(), int(value.size())); }
QString text(const std::string& value) { return QString::fromStdString(value); }

} // namespace

class tst_Correspondences : public QObject {
    Q_OBJECT

private slots:
    void pathPerSign_data();
    void pathPerSign();
    void pathInvariants_data();
    void pathInvariants();
    void sphereAttributes_data();
    void sphereAttributes();
    void sphereLookups();
    void quirkyValuesKeptAsTheyAre();
};

void tst_Correspondences::pathPerSign_data()
{
    QTest::addColumn<int>("sign");
    QTest::addColumn<QString>("pathName");
    QTest::addColumn<QString>("sphereOne");
    QTest::addColumn<QString>("sphereTwo");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("circleOne");
    QTest::addColumn<int>("circleTwo");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("tarot");
    QTest::addColumn<QString>("planet");
    QTest::addColumn<QString>("attribution");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("element");

    struct Row {
        SunSign sign;
        const char* path;
        const char* one;
        const char* two;
        const char* line;
        int circleOne;
        int circleTwo;
        const char* letter;
        const char* tarot;
        const char* planet;
        const char* attribution;
        const char* color;
        const char* element;
    };
    const Row rows[] = {
        { SunSign::Aries, "Path Of He", "Chokmah", "Tiphereth", "ln26", 1, 5, "Heh, which means window", "The Emperor",
            "Mars", "Natural intelligence", "Light blue", "Fire" },
        { SunSign::Taurus, "Path Of Vau", "Chokmah", "Chesed", "ln24", 1, 3, "Vau, which means nail", "The Hierophant",
            "Venus", "Triumphal intelligence", "Indigo", "Earth" },
        { SunSign::Gemini, "Path Of Zaini", "Binah", "Tiphereth", "ln36", 2, 5,
            "Zain, which means sword or the male sex organ", "The Lovers", "Mercury", "Disposing intelligence", "Mauve",
            "Air" },
        { SunSign::Cancer, "Path Of Cheth", "Binah", "Gevurah", "ln35", 2, 4, "Cheth, which means chariot",
            "The Chariot", "Moon", "Influencing Intelligence", "Maroon", "Water" },
        // Leo is a fire sign in every tradition, never an air sign.
        { SunSign::Leo, "Path Of Teth", "Chesed", "Gevurah", "ln45", 3, 4, "Teth, which means coiled serpent",
            "Strength", "Sun", "Spiritual Intelligence", "Deep purple", "Fire" },
        // Virgo is an earth sign, with Taurus and Capricorn.
        { SunSign::Virgo, "Path Of Yod", "Chesed", "Tiphereth", "ln46", 3, 5, "Yod, which means sperm of God.",
            "The Hermit", "Mercury", "Willful Intelligence", "Slate gray", "Earth" },
        { SunSign::Libra, "Path Of Lamed", "Gevurah", "Tiphereth", "ln56", 4, 5, "Lamed, which means to teach.",
            "Justice", "Venus", "Faithful Intelligence", "Blue", "Air" },
        // Scorpio is a water sign, with Cancer and Pisces, although Mars rules it.
        { SunSign::Scorpio, "Path Of Nun", "Tiphereth", "Netzach", "ln67", 5, 6, "Nun, which means fish.", "Death",
            "Mars", "Imaginative Intelligence", "Brown", "Water" },
        { SunSign::Sagittarius, "Path Of Samekh", "Tiphereth", "Yesod", "ln69", 5, 8,
            "Samekh, which means trust and closeness.", "Tiphereth and Yesod", "Jupiter", "Tentative Intelligence",
            "Yellow", "Fire" },
        { SunSign::Capricorn, "Path Of Ayin", "Tiphereth", "Hod", "ln68", 5, 7, "Ayin, which means eye", "The Devil",
            "Saturn", "Renovating intelligence", "Black", "Earth" },
        // Aquarius is an air sign, the water-bearer notwithstanding.
        { SunSign::Aquarius, "Path Of Tzaddi", "Netzach", "Yesod", "ln79", 6, 8, "Tzaddi, which means hook.",
            "The Star", "Uranus / Saturn", "Constituting Intelligence", "Red", "Air" },
        // Pisces is ruled by Neptune in modern astrology and by Jupiter before
        // it; the Moon is the name of its card, not its planet.
        { SunSign::Pisces, "Path Of Qoph", "Netzach", "Malkhuth", "ln710", 6, 9, "Qoph, which means back of the head",
            "The Moon", "Neptune / Jupiter", "Corporeal Intelligence", "Buff", "Water" },
    };
    for (const Row& row : rows) {
        QTest::newRow(sunSignName(row.sign).data())
            << int(row.sign) << QString::fromLatin1(row.path) << QString::fromLatin1(row.one)
            << QString::fromLatin1(row.two) << QString::fromLatin1(row.line) << row.circleOne << row.circleTwo
            << QString::fromLatin1(row.letter) << QString::fromLatin1(row.tarot) << QString::fromLatin1(row.planet)
            << QString::fromLatin1(row.attribution) << QString::fromLatin1(row.color)
            << QString::fromLatin1(row.element);
    }
}

void tst_Correspondences::pathPerSign()
{
    QFETCH(int, sign);
    QFETCH(QString, pathName);
    QFETCH(QString, sphereOne);
    QFETCH(QString, sphereTwo);
    QFETCH(QString, line);
    QFETCH(int, circleOne);
    QFETCH(int, circleTwo);
    QFETCH(QString, letter);
    QFETCH(QString, tarot);
    QFETCH(QString, planet);
    QFETCH(QString, attribution);
    QFETCH(QString, color);
    QFETCH(QString, element);

    const TreePath& path = treePathFor(static_cast<SunSign>(sign));
    QCOMPARE(int(path.sign), sign);
    QCOMPARE(text(path.pathName), pathName);
    QCOMPARE(text(sphereRecord(path.sphereOne).sphereName), sphereOne);
    QCOMPARE(text(sphereRecord(path.sphereTwo).sphereName), sphereTwo);
    QCOMPARE(text(pathLineName(pathLineOf(path))), line);
    QCOMPARE(sphereRecord(path.sphereOne).circleIndex(), circleOne);
    QCOMPARE(sphereRecord(path.sphereTwo).circleIndex(), circleTwo);
    QCOMPARE(text(path.hebrewLetter), letter);
    QCOMPARE(text(path.tarotCorrespondence), tarot);
    QCOMPARE(text(path.correspondingPlanet), planet);
    QCOMPARE(text(path.yetsiraticAttribution), attribution);
    QCOMPARE(text(path.pathColor), color);
    QCOMPARE(text(path.element), element);
    QCOMPARE(text(pathLocation(path)), QStringLiteral("Connecting path between %1 and %2").arg(sphereOne, sphereTwo));
}

void tst_Correspondences::pathInvariants_data()
{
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

    QVERIFY2(one.treePosition < two.treePosition, "sphere one is the higher of the two");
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
    details.personName = "ANNA";
    std::optional<Reading> reading;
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
    QVERIFY(reading.has_value());
    QVERIFY(reading->highlight.signLabel == path.sign);
    QCOMPARE(sphereRecord(reading->highlight.circleOne).circleIndex(), one.circleIndex());
    QCOMPARE(sphereRecord(reading->highlight.circleTwo).circleIndex(), two.circleIndex());
    QCOMPARE(text(pathLineName(reading->highlight.pathLine)), text(pathLineName(pathLineOf(path))));
}

void tst_Correspondences::sphereAttributes_data()
{
    QTest::addColumn<int>("circle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ordinal");
    QTest::addColumn<QString>("ruler");
    QTest::addColumn<QString>("archangel");
    QTest::addColumn<QString>("luckyDay");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("wood");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("metal");

    QTest::newRow("Chokmah") << 1 << "Chokmah"
                             << "2nd"
                             << "Uranus"
                             << "Raziel"
                             << ""
                             << "Gray or Silver"
                             << "Musk"
                             << "Wisdom, Revelation"
                             << "";
    QTest::newRow("Binah") << 2 << "Binah"
                           << "3rd"
                           << "Saturn"
                           << "Tzaphqiel"
                           << "Saturday"
                           << "Black"
                           << "Pine or Juniper"
                           << "Understanding, Intelligence, Reason"
                           << "Lead";
    QTest::newRow("Chesed") << 3 << "Chesed"
                            << "4th"
                            << "Jupiter"
                            << "Tzadqiel"
                            << "Thursday"
                            << "Blue"
                            << "Oak"
                            << "Love, Kindness, Mercy"
                            << "Tin";
    QTest::newRow("Gevurah") << 4 << "Gevurah"
                             << "5th"
                             << "Mars"
                             << "Kamael"
                             << "Tuesday"
                             << "Red"
                             << "Cedar"
                             << "Restraint, Justice"
                             << "Iron";
    QTest::newRow("Tiphereth") << 5 << "Tiphereth"
                               << "6th"
                               << "Sun"
                               << "Raphael"
                               << "Sunday"
                               << "Gold or Yellow"
                               << "Laurel"
                               << "Beauty, Equilibirum"
                               << "Gold";
    QTest::newRow("Netzach") << 6 << "Netzach"
                             << "7th"
                             << "Venus"
                             << "Haniel"
                             << "Friday"
                             << "Green"
                             << "Myrtle"
                             << "Victory, Endurance, Prophecy, Eternity"
                             << "Copper";
    QTest::newRow("Hod") << 7 << "Hod"
                         << "8th"
                         << "Mercury"
                         << "Micheal"
                         << "Wednesday"
                         << "Purple, Brown"
                         << "Hazelwood"
                         << "Splendour, Truthfulness, Communication"
                         << "Mercury/ Quicksilver";
    QTest::newRow("Yesod") << 8 << "Yesod"
                           << "9th"
                           << "Moon"
                           << "Gabriel"
                           << "Monday"
                           << "Gray or Silver"
                           << "Willow"
                           << "Foundation, Passion, Truth"
                           << "Silver";
    QTest::newRow("Malkhuth") << 9 << "Malkhuth"
                              << "10th"
                              << "Earth"
                              << "Sandalphon"
                              << ""
                              << ""
                              << ""
                              << "Kingdom, Beginnings"
                              << "";
    QTest::newRow("Keter, name only") << 0 << "Keter"
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "";
    QTest::newRow("Daat, name only") << 10 << "Daat"
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "";
}

void tst_Correspondences::sphereAttributes()
{
    QFETCH(int, circle);
    QFETCH(QString, name);
    QFETCH(QString, ordinal);
    QFETCH(QString, ruler);
    QFETCH(QString, archangel);
    QFETCH(QString, luckyDay);
    QFETCH(QString, color);
    QFETCH(QString, wood);
    QFETCH(QString, keyword);
    QFETCH(QString, metal);

    const auto id = sphereByCircleIndex(circle);
    QVERIFY(id.has_value());
    const Sphere& sphere = sphereRecord(*id);
    QCOMPARE(sphere.circleIndex(), circle);
    QCOMPARE(text(sphere.sphereName), name);
    QCOMPARE(text(sphere.positionInTreeOfLife), ordinal);
    QCOMPARE(text(sphere.planetaryRuler), ruler);
    QCOMPARE(text(sphere.archangel), archangel);
    QCOMPARE(text(sphere.luckyDay), luckyDay);
    QCOMPARE(text(sphere.color), color);
    QCOMPARE(text(sphere.wood), wood);
    QCOMPARE(text(sphere.keyword), keyword);
    QCOMPARE(text(sphere.metal), metal);
}

void tst_Correspondences::sphereLookups()
{
    QCOMPARE(sphereByName("Malkhuth"), std::optional<SphereId>(SphereId::Malkhuth));
    QCOMPARE(sphereByName("Daat"), std::optional<SphereId>(SphereId::Daat));
    QVERIFY(!sphereByName("Malkuth").has_value());
    QCOMPARE(sphereByTreePosition(1), std::optional<SphereId>(SphereId::Keter));
    QCOMPARE(sphereByTreePosition(10), std::optional<SphereId>(SphereId::Malkhuth));
    QVERIFY(!sphereByTreePosition(0).has_value());
    QVERIFY(!sphereByTreePosition(11).has_value());
    QCOMPARE(sphereRecord(SphereId::Daat).circleIndex(), 10);
    QVERIFY(!sphereByCircleIndex(11).has_value());
    QVERIFY(!sphereByCircleIndex(-1).has_value());
    for (int position = 1; position <= 10; ++position)
        QCOMPARE(sphereRecord(*sphereByTreePosition(position)).circleIndex(), position - 1);
}

void tst_Correspondences::quirkyValuesKeptAsTheyAre()
{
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
