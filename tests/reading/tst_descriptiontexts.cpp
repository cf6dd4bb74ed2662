#include "Sphere.h"
#include "SunSign.h"
#include "modkabbalahAstrology.h"

#include <QtTest/QtTest>

#include <map>
#include <string>
#include <string_view>

using modkabbalahAstrology::DescriptionTexts;
using modkabbalahAstrology::LoadDescriptionTexts;
using modkabbalahAstrology::sunSignDescription;

namespace {

enum class Role { Sphere, Angel, Path, SunSign };

struct Expected {
    Role role;
    int index; // circle index for spheres and archangels, sign for paths and portraits
    const char* label;
    int length; // in characters
    const char* opening;
};

// The roles, lengths and opening words every paragraph must keep.
constexpr Expected kExpected[] = {
    { Role::Sphere, 0, "Keter", 537, "Keter occupies the 1st position in the Tree of Life" },
    { Role::Sphere, 1, "Chokmah", 676, "Chokmah occupies the 2nd position in the Tree of Life" },
    { Role::Sphere, 2, "Binah", 656, "Binah occupies the 3rd position in the Tree of Life" },
    { Role::Sphere, 3, "Chesed", 647, "Chesed occupies the 4th position in the Tree of Life" },
    { Role::Sphere, 4, "Gevurah", 715, "Gevurah occupies the 5th position in the Tree of Life" },
    { Role::Sphere, 5, "Tiphereth", 681, "Tiphereth occupies the 6th position in the Tree of Life" },
    { Role::Sphere, 6, "Netzach", 618, "Netzach occupies the 7th position in the Tree of Life" },
    { Role::Sphere, 7, "Hod", 831, "Hod occupies the 8th position in the Tree of Life" },
    { Role::Sphere, 8, "Yesod", 670, "Yesod occupies the 9th position in the Tree of Life" },
    { Role::Sphere, 9, "Malkhuth", 774, "Malkhuth occupies the 10th position in the Tree of Life" },
    { Role::Sphere, 10, "Daat", 586, "Da'at is an invisible sphere that occupies the position" },

    { Role::Angel, 1, "Chokmah", 463, "Also referred to as the 'Secret God'" },
    { Role::Angel, 2, "Binah", 453, "Tzaphqiel is the 'Prince of Spiritual Strife against Evils'." },
    { Role::Angel, 3, "Chesed", 635, "Archangel Tzadqiel means 'Righteousness of God'." },
    { Role::Angel, 4, "Gevurah", 499, "Archangel Kamael is also referred to as the" },
    { Role::Angel, 5, "Tiphereth", 411, "Raphael is the angel of journey to the heavens." },
    { Role::Angel, 6, "Netzach", 462, "Haniel is the angel representing the month of December." },
    { Role::Angel, 7, "Hod", 442, "Michael is the angel for the month of September" },
    { Role::Angel, 8, "Yesod", 612, "The name Gabriel means the 'messenger of God'." },
    { Role::Angel, 9, "Malkhuth", 564, "Sandalphon is looked upon as the ruling Angel" },

    { Role::Path, 0, "Aries", 349, "This is the path of civilization." },
    { Role::Path, 1, "Taurus", 357, "This is the path of grace and compassion." },
    { Role::Path, 2, "Gemini", 454, "This is the path of all Lovers." },
    { Role::Path, 3, "Cancer", 424, "Path # 18 is the path that is related to home" },
    { Role::Path, 4, "Leo", 339, "This is the path of creativity." },
    { Role::Path, 5, "Virgo", 426, "This is the path of purification." },
    { Role::Path, 6, "Libra", 368, "This is the path of justice." },
    { Role::Path, 7, "Scorpio", 358, "This is the path of intimacy." },
    { Role::Path, 8, "Sagittarius", 310, "This is the path of alchemy." },
    { Role::Path, 9, "Capricorn", 378, "This is the path of practicality." },
    { Role::Path, 10, "Aquarius", 383, "This is the path of righteousness." },
    { Role::Path, 11, "Pisces", 371, "This is the path of the mystiques." },

    { Role::SunSign, 0, "Aries", 883, "You are very independent and dynamic." },
    { Role::SunSign, 1, "Taurus", 685, "You have a powerful and commanding personality." },
    { Role::SunSign, 2, "Gemini", 652, "You have an analytical mind." },
    { Role::SunSign, 3, "Cancer", 618, "You are a patient person and very emotional." },
    { Role::SunSign, 4, "Leo", 717, "You are a leader and can never take orders." },
    { Role::SunSign, 5, "Virgo", 855, "You are practical and polished." },
    { Role::SunSign, 6, "Libra", 769, "Justice means everything to you." },
    { Role::SunSign, 7, "Scorpio", 809, "Mysterious is the first word that comes to mind" },
    { Role::SunSign, 8, "Sagittarius", 515, "You are very optimistic and spontaneous by nature." },
    { Role::SunSign, 9, "Capricorn", 726, "You want to achieve a lot in life." },
    { Role::SunSign, 10, "Aquarius", 626, "You are a thinker, philosopher and an idealist." },
    { Role::SunSign, 11, "Pisces", 699, "You are very creative and soft by nature." },
};

const char* roleName(Role role)
{
    switch (role) {
    case Role::Sphere:
        return "sphere";
    case Role::Angel:
        return "angel";
    case Role::Path:
        return "path";
    case Role::SunSign:
        return "sunsign";
    }
    return "?";
}

std::string_view paragraph(Role role, int index)
{
    const DescriptionTexts& texts = LoadDescriptionTexts();
    const auto at = static_cast<std::size_t>(index);
    switch (role) {
    case Role::Sphere:
        return texts.sphereDesc.at(at);
    case Role::Angel:
        return texts.angelDesc.at(at);
    case Role::Path:
        return texts.pathDesc.at(at);
    case Role::SunSign:
        return sunSignDescription(static_cast<SunSign>(index));
    }
    return {};
}

QByteArray bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

class tst_DescriptionTexts : public QObject {
    Q_OBJECT

private slots:
    void paragraphShape_data();
    void paragraphShape();

    void archangelParagraphAbsentForKeterAndDaat();
    void hodArchangelParagraphSpellsMichael();
    void noSentenceRepeatedAcrossParagraphs();
    void loadingReturnsTheSameTextsEachTime();
};

void tst_DescriptionTexts::paragraphShape_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<QByteArray>("opening");
    QTest::addColumn<bool>("endsWithBlank");

    for (const Expected& row : kExpected) {
        const bool endsWithBlank = row.role == Role::SunSign
            && (row.index == static_cast<int>(SunSign::Leo) || row.index == static_cast<int>(SunSign::Scorpio));
        QTest::addRow("%s/%s", roleName(row.role), row.label)
            << static_cast<int>(row.role) << row.index << row.length << QByteArray(row.opening) << endsWithBlank;
    }
}

void tst_DescriptionTexts::paragraphShape()
{
    QFETCH(int, role);
    QFETCH(int, index);
    QFETCH(int, expectedLength);
    QFETCH(QByteArray, opening);
    QFETCH(bool, endsWithBlank);

    const QByteArray text = bytes(paragraph(static_cast<Role>(role), index));

    QVERIFY2(text.startsWith(opening), text.left(opening.size() + 20).constData());

    const qsizetype length = text.size();
    QVERIFY2(qAbs(length - expectedLength) * 100 <= expectedLength * 5,
        qPrintable(QStringLiteral("length %1, expected about %2").arg(length).arg(expectedLength)));

    for (qsizetype i = 0; i < length; ++i) {
        const auto code = static_cast<unsigned char>(text.at(i));
        QVERIFY2(code != '\r' && code != '\n', qPrintable(QStringLiteral("line break at %1").arg(i)));
        QVERIFY2(code >= 32 && code <= 126, qPrintable(QStringLiteral("character %1 at %2").arg(code).arg(i)));
    }

    QVERIFY(!text.startsWith(' '));
    if (endsWithBlank) {
        QVERIFY(text.endsWith(' '));
        QVERIFY2(!text.chopped(1).endsWith(' '), "more than one trailing blank");
    } else {
        QVERIFY(!text.endsWith(' '));
    }
}

void tst_DescriptionTexts::archangelParagraphAbsentForKeterAndDaat()
{
    const DescriptionTexts& texts = LoadDescriptionTexts();
    QVERIFY(texts.angelDesc[static_cast<std::size_t>(SphereId::Keter)].empty());
    QVERIFY(texts.angelDesc[static_cast<std::size_t>(SphereId::Daat)].empty());
    // Their sphere paragraphs are still there for the sphere browser.
    QVERIFY(!texts.sphereDesc[static_cast<std::size_t>(SphereId::Keter)].empty());
    QVERIFY(!texts.sphereDesc[static_cast<std::size_t>(SphereId::Daat)].empty());
}

void tst_DescriptionTexts::hodArchangelParagraphSpellsMichael()
{
    // Hod's attribute row spells its archangel "Micheal"; the paragraph does not.
    const std::string_view text = LoadDescriptionTexts().angelDesc[static_cast<std::size_t>(SphereId::Hod)];
    QVERIFY(bytes(text).startsWith("Michael "));
    QCOMPARE(bytes(sphereRecord(SphereId::Hod).archangel), QByteArray("Micheal"));
}

void tst_DescriptionTexts::noSentenceRepeatedAcrossParagraphs()
{
    std::map<std::string, std::string> firstSeenIn;
    for (const Expected& row : kExpected) {
        const std::string where = std::string(roleName(row.role)) + "/" + row.label;
        std::string_view rest = paragraph(row.role, row.index);
        while (!rest.empty()) {
            const std::size_t end = rest.find(". ");
            std::string_view sentence = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end + 2);
            // The last sentence keeps its full stop; the others lose it in the split.
            while (!sentence.empty() && (sentence.back() == ' ' || sentence.back() == '.'))
                sentence.remove_suffix(1);
            if (sentence.empty())
                continue;
            const auto [it, inserted] = firstSeenIn.emplace(std::string(sentence), where);
            QVERIFY2(inserted || it->second == where,
                qPrintable(QStringLiteral("'%1' appears in %2 and %3")
                               .arg(QString::fromStdString(it->first), QString::fromStdString(it->second),
                                   QString::fromStdString(where))));
        }
    }
}

void tst_DescriptionTexts::loadingReturnsTheSameTextsEachTime()
{
    const DescriptionTexts& first = LoadDescriptionTexts();
    const DescriptionTexts& second = LoadDescriptionTexts();
    QCOMPARE(&second, &first);
}

QTEST_APPLESS_MAIN(tst_DescriptionTexts)
#include "tst_descriptiontexts.moc"
