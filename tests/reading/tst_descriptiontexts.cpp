/*
 * Checks the prose paragraphs that LoadDescriptionTexts supplies for spheres, archangels and
 * paths, along with the sun-sign portraits, against a hand-written table of roles, approximate
 * lengths and opening words. Beyond each paragraph's shape, it checks how the paragraphs read
 * together: paragraphsOfReading assembles the six that one reading shows, and sharedRun looks for
 * a six-word run repeated between any two of them, or between them and any sphere paragraph the
 * browser can show. wordsOf folds case and punctuation first, and withoutOpening strips each
 * paragraph's fixed opening so that shared openings do not count. Further rows keep a single theme
 * to one paragraph, require or forbid particular phrases, and check that loading returns one
 * shared object.
 */
#include "Sphere.h"
#include "SunSign.h"
#include "TreePath.h"
#include "modkabbalahAstrology.h"

#include <QtTest/QtTest>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using modkabbalahAstrology::DescriptionTexts;
using modkabbalahAstrology::LoadDescriptionTexts;
using modkabbalahAstrology::sunSignDescription;

namespace {

// Picks the collection a paragraph comes from; its integer value travels through the data columns
// and is cast back in the tests.
enum class Role { Sphere, Angel, Path, SunSign };

// One row per paragraph: length is a target that paragraphShape accepts within five percent, and
// opening must be a literal prefix of the text.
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

// Gives the row-name prefix for each role; the fallback after the switch is reached only for a
// value outside the four enumerators.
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

// Spheres, angels and paths index their collections with at(), while portraits come from
// sunSignDescription with the index cast to SunSign, so for portraits the index is a sign
// position.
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

// Copies exactly size bytes from the view into a QByteArray, so the text need not be
// null-terminated.
QByteArray bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// A reader hears an echo whatever the capitals and punctuation, so words are
// compared in small letters; apostrophes vanish ("Da'at" is "daat") and every
// other mark, hyphens included, separates words.
std::vector<std::string> wordsOf(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    // Example: "Da'at, Loving-kindness" gives daat, because the apostrophe is skipped without
    // ending the word; the comma then ends it, and the hyphen splits loving from kindness.
    for (const char c : text) {
        // isalnum and tolower receive the byte as unsigned char, because passing them a negative
        // char value is undefined.
        const auto code = static_cast<unsigned char>(c);
        if (std::isalnum(code)) {
            word += static_cast<char>(std::tolower(code));
        } else if (c != '\'' && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    // The last word has no mark after it, so it is flushed here.
    if (!word.empty())
        words.push_back(word);
    return words;
}

// The first run of `length` consecutive words that both texts contain.
std::optional<std::string> sharedRun(std::string_view first, std::string_view second, std::size_t length)
{
    // Joins every window of length consecutive words with single spaces; with words a b c d and
    // length 3 it yields "a b c" and "b c d", and a list shorter than length yields nothing.
    const auto runsOf = [length](const std::vector<std::string>& words) {
        std::vector<std::string> runs;
        for (std::size_t start = 0; start + length <= words.size(); ++start) {
            std::string run = words[start];
            for (std::size_t i = start + 1; i < start + length; ++i)
                run += ' ' + words[i];
            runs.push_back(std::move(run));
        }
        return runs;
    };
    const std::vector<std::string> firstRuns = runsOf(wordsOf(first));
    // The first text's runs go into a set for lookup, and the second text's runs are scanned in
    // order, so the run returned is the earliest match in the second text.
    const std::set<std::string> known(firstRuns.begin(), firstRuns.end());
    for (const std::string& run : runsOf(wordsOf(second))) {
        if (known.contains(run))
            return run;
    }
    return std::nullopt;
}

// Six words in a row are a phrase a reader notices when it comes back a few
// lines further down the same reading.
constexpr std::size_t kEchoLength = 6;

// The opening words each paragraph keeps as they are. The sphere openings
// share "position in the Tree of Life" by design, so echoes are looked for
// only in what follows them.
std::string_view withoutOpening(Role role, int index, std::string_view text)
{
    // A text is stripped only when a row matches both role and index and its opening is a true
    // prefix; otherwise the whole text comes back, and a changed opening then takes part in the
    // echo search.
    for (const Expected& row : kExpected) {
        if (row.role == role && row.index == index && text.starts_with(row.opening))
            return text.substr(std::string_view(row.opening).size());
    }
    return text;
}

// Holds the label used in failure messages, the full paragraph, and the part after its opening
// that the echo checks compare.
struct Shown {
    QString where;
    std::string_view text;
    std::string_view afterOpening;
};

// The six paragraphs one reading shows, in the order the reading window
// shows them.
std::vector<Shown> paragraphsOfReading(SunSign sign)
{
    // The path row for the sign supplies both spheres. Each SphereId's integer value indexes the
    // sphere and angel texts, and indexOf(sign) indexes the path text and the portrait.
    const TreePath& path = treePathFor(sign);
    const auto sphereName = [](SphereId id) { return QString::fromLatin1(bytes(sphereRecord(id).sphereName)); };
    const auto shown = [](QString where, Role role, int index) {
        const std::string_view text = paragraph(role, index);
        return Shown { std::move(where), text, withoutOpening(role, index, text) };
    };
    const int one = static_cast<int>(path.sphereOne);
    const int two = static_cast<int>(path.sphereTwo);
    const int signIndex = static_cast<int>(indexOf(sign));
    // This order fixes positions 0 to 5, which themeKeptToOneParagraphOfAReading_data refers to by
    // number.
    return {
        shown(sphereName(path.sphereOne), Role::Sphere, one),
        shown(sphereName(path.sphereOne) + QStringLiteral("'s archangel"), Role::Angel, one),
        shown(QString::fromLatin1(bytes(path.pathName)), Role::Path, signIndex),
        shown(sphereName(path.sphereTwo), Role::Sphere, two),
        shown(sphereName(path.sphereTwo) + QStringLiteral("'s archangel"), Role::Angel, two),
        shown(QString::fromLatin1(bytes(sunSignName(sign))) + QStringLiteral(" portrait"), Role::SunSign, signIndex),
    };
}

} // namespace

class tst_DescriptionTexts : public QObject {
    Q_OBJECT

private slots:
    void paragraphShape_data();
    void paragraphShape();

    void archangelParagraphAbsentForKeterAndDaat();
    void hodArchangelParagraphSpellsMichael();
    void noSentenceRepeatedAcrossParagraphs();
    void echoesFoundWhateverTheCaseAndMarks_data();
    void echoesFoundWhateverTheCaseAndMarks();
    void noEchoWithinOneReading_data();
    void noEchoWithinOneReading();
    void noEchoBetweenTheBrowserAndTheReading_data();
    void noEchoBetweenTheBrowserAndTheReading();
    void themeKeptToOneParagraphOfAReading_data();
    void themeKeptToOneParagraphOfAReading();
    void statementsAPractitionerChecks_data();
    void statementsAPractitionerChecks();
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
        // Only the Leo and Scorpio portraits must end in exactly one blank; every other paragraph
        // must end without one.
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
    // The length must be within five percent, checked in integers: for an expected 537, a length
    // 26 off passes (2600 <= 2685) and one 27 off fails (2700).
    QVERIFY2(qAbs(length - expectedLength) * 100 <= expectedLength * 5,
        qPrintable(QStringLiteral("length %1, expected about %2").arg(length).arg(expectedLength)));

    // Every byte must be printable ASCII from 32 to 126; the line-break check comes first so that
    // those two codes get a clearer message.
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
    // angelDesc is indexed by SphereId value, so Keter and Daat have slots, and both must hold
    // empty text.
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
    // The expected prefix includes the space, so the paragraph must open with Michael as a whole
    // word.
    QVERIFY(bytes(text).startsWith("Michael "));
    QCOMPARE(bytes(sphereRecord(SphereId::Hod).archangel), QByteArray("Micheal"));
}

void tst_DescriptionTexts::noSentenceRepeatedAcrossParagraphs()
{
    // Records the paragraph where each sentence first appeared; a sentence repeated within the
    // same paragraph passes, but one found in a second paragraph fails.
    std::map<std::string, std::string> firstSeenIn;
    for (const Expected& row : kExpected) {
        const std::string where = std::string(roleName(row.role)) + "/" + row.label;
        std::string_view rest = paragraph(row.role, row.index);
        while (!rest.empty()) {
            // Sentences split only at ". ". For example, "A. B." splits into "A" and "B.", and the
            // trimming below turns the last piece into "B".
            const std::size_t end = rest.find(". ");
            std::string_view sentence = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end + 2);
            // The last sentence keeps its full stop; the others lose it in the split.
            while (!sentence.empty() && (sentence.back() == ' ' || sentence.back() == '.'))
                sentence.remove_suffix(1);
            // A paragraph ending in ". " or a blank leaves an empty piece, which is skipped.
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

void tst_DescriptionTexts::echoesFoundWhateverTheCaseAndMarks_data()
{
    // Each expected echo is given in the form sharedRun returns, small letters joined by single
    // spaces; an empty echo means no six-word run may be found.
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("echo"); // empty: none

    QTest::newRow("capitals, commas and full stop differ")
        << QByteArray("and so, like the Mountain Goat, you climb.")
        << QByteArray("They say: like the mountain goat you climb high")
        << QByteArray("like the mountain goat you climb");
    QTest::newRow("quotes and apostrophes")
        << QByteArray("Called the 'Secret God' of Da'at, they say.") << QByteArray("the secret god of daat they")
        << QByteArray("the secret god of daat they");
    QTest::newRow("hyphen parts are words")
        << QByteArray("its name means Loving-kindness and it") << QByteArray("its name means loving kindness and")
        << QByteArray("its name means loving kindness and");
    QTest::newRow("six words are an echo")
        << QByteArray("and he is the archangel of Binah.") << QByteArray("and he is the archangel of Gevurah.")
        << QByteArray("and he is the archangel of");
    QTest::newRow("five words are not an echo")
        << QByteArray("He is the archangel of Chesed.") << QByteArray("he is the archangel of Yesod") << QByteArray();
    // The full stop is dropped like any other mark, so the run crosses it; the match starts at
    // "of", the first shared run in the second text.
    QTest::newRow("words run on over a sentence end")
        << QByteArray("the angel of music. And prayer grounds the body.")
        << QByteArray("of music and prayer grounds the body") << QByteArray("of music and prayer grounds the");
}

void tst_DescriptionTexts::echoesFoundWhateverTheCaseAndMarks()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, echo);

    // Both QByteArrays are viewed by their explicit size rather than up to a terminator.
    const std::optional<std::string> found
        = sharedRun(std::string_view(first.constData(), static_cast<std::size_t>(first.size())),
            std::string_view(second.constData(), static_cast<std::size_t>(second.size())), kEchoLength);
    // When no echo is expected, the failure message shows the run that was found; otherwise the
    // run found, or an empty string if none, must equal the expected one.
    if (echo.isEmpty())
        QVERIFY2(!found, found ? found->c_str() : "");
    else
        QCOMPARE(QByteArray(found.value_or("").c_str()), echo);
}

void tst_DescriptionTexts::noEchoWithinOneReading_data()
{
    QTest::addColumn<int>("sign");
    for (std::size_t i = 0; i < kSunSignCount; ++i)
        QTest::newRow(kSunSignNames[i].data()) << static_cast<int>(i);
}

void tst_DescriptionTexts::noEchoWithinOneReading()
{
    QFETCH(int, sign);
    const std::vector<Shown> shown = paragraphsOfReading(static_cast<SunSign>(sign));
    // Six paragraphs are required, one for each position that paragraphsOfReading lays out.
    QCOMPARE(shown.size(), std::size_t(6));

    QStringList echoes;
    // Each unordered pair is compared once, with j greater than i, on the text after its opening;
    // echoes are collected before failing, so one run reports every pair.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // An empty paragraph fails here; the path table keeps Keter and Daat, whose archangel
        // slots are empty, off both ends of every path.
        QVERIFY2(!shown[i].text.empty(), qPrintable(shown[i].where));
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const std::optional<std::string> run = sharedRun(shown[i].afterOpening, shown[j].afterOpening, kEchoLength);
            if (run)
                echoes << QStringLiteral("%1 / %2: \"%3\"")
                              .arg(shown[i].where, shown[j].where, QString::fromStdString(*run));
        }
    }
    QVERIFY2(echoes.isEmpty(), qPrintable(echoes.join(QStringLiteral("; "))));
}

// The sphere browser shows any sphere's paragraph, Keter and Daat too, beside
// the reading's six.
void tst_DescriptionTexts::noEchoBetweenTheBrowserAndTheReading_data() { noEchoWithinOneReading_data(); }

void tst_DescriptionTexts::noEchoBetweenTheBrowserAndTheReading()
{
    QFETCH(int, sign);
    const std::vector<Shown> shown = paragraphsOfReading(static_cast<SunSign>(sign));
    QStringList echoes;
    // The loop runs over circle indices 0 to 10, so every sphere paragraph is compared against the
    // reading's six.
    for (int sphere = 0; sphere < 11; ++sphere) {
        const std::string_view browsed = paragraph(Role::Sphere, sphere);
        QVERIFY(!browsed.empty());
        const std::string_view afterOpening = withoutOpening(Role::Sphere, sphere, browsed);
        for (const Shown& paragraphShown : shown) {
            // A browsed paragraph equal to one in the reading is that same sphere's text, already
            // covered by noEchoWithinOneReading, so it is skipped.
            if (paragraphShown.text == browsed)
                continue;
            const std::optional<std::string> run = sharedRun(afterOpening, paragraphShown.afterOpening, kEchoLength);
            if (run)
                echoes << QStringLiteral("sphere %1 / %2: \"%3\"")
                              .arg(sphere)
                              .arg(paragraphShown.where, QString::fromStdString(*run));
        }
    }
    QVERIFY2(echoes.isEmpty(), qPrintable(echoes.join(QStringLiteral("; "))));
}

// Shorter echoes than six words that a reader still notices, because both
// paragraphs lean on the same image.
void tst_DescriptionTexts::themeKeptToOneParagraphOfAReading_data()
{
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("first"); // position in the reading: 0 to 5
    QTest::addColumn<int>("second");
    QTest::addColumn<QByteArray>("words"); // in small letters, as wordsOf gives them

    // Positions: 0 sphere one, 1 its archangel, 2 path, 3 sphere two, 4 its
    // archangel, 5 portrait.
    const int capricorn = static_cast<int>(SunSign::Capricorn);
    QTest::newRow("Capricorn path and portrait: the mountain goat")
        << capricorn << 2 << 5 << QByteArray("mountain goat");
    QTest::newRow("Hod and Michael: speaking honestly") << capricorn << 3 << 4 << QByteArray("honestly");
    QTest::newRow("Raphael and Michael: guarding the journey") << capricorn << 1 << 4 << QByteArray("journey");
    QTest::newRow("Cancer path and portrait: home and family")
        << static_cast<int>(SunSign::Cancer) << 2 << 5 << QByteArray("home and family");
}

void tst_DescriptionTexts::themeKeptToOneParagraphOfAReading()
{
    QFETCH(int, sign);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QByteArray, words);

    const std::vector<Shown> shown = paragraphsOfReading(static_cast<SunSign>(sign));
    // Joins the small-letter words with single spaces and a trailing blank, then looks for the
    // phrase as a substring, so "home and family" matches across punctuation and matching is not
    // limited to whole words.
    const auto mentions = [&words](std::string_view text) {
        std::string joined;
        for (const std::string& word : wordsOf(text))
            joined += word + ' ';
        return joined.find(words.toStdString()) != std::string::npos;
    };
    const Shown& one = shown.at(static_cast<std::size_t>(first));
    const Shown& two = shown.at(static_cast<std::size_t>(second));
    // Fails only when both chosen paragraphs mention the words; a mention in one paragraph or in
    // neither passes.
    QVERIFY2(!(mentions(one.text) && mentions(two.text)),
        qPrintable(QStringLiteral("both %1 and %2 mention it").arg(one.where, two.where)));
}

// Statements a reader versed in the Golden Dawn correspondences checks first.
void tst_DescriptionTexts::statementsAPractitionerChecks_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<bool>("said"); // false: must not be said

    // Small helpers that cast the enumerators to int for the data columns.
    const auto sphere = [](SphereId id) { return static_cast<int>(id); };
    const auto sign = [](SunSign s) { return static_cast<int>(s); };
    const int angel = static_cast<int>(Role::Angel);
    const int sphereRole = static_cast<int>(Role::Sphere);
    const int path = static_cast<int>(Role::Path);
    const int portrait = static_cast<int>(Role::SunSign);

    // Citrine is the airy quarter of Malkhuth, black the earthy one.
    QTest::newRow("Malkhuth's colours in the order of their elements")
        << sphereRole << sphere(SphereId::Malkhuth)
        << QByteArray("citrine, olive, russet and black, stand for the four elements of air, water, fire and earth")
        << true;
    QTest::newRow("Chokmah's colour as its attribute row spells it")
        << sphereRole << sphere(SphereId::Chokmah) << QByteArray("grey") << false;
    // The letter is the enclosure; the card's chariot is walled like it, so the
    // paragraph agrees with "Cheth, which means chariot".
    QTest::newRow("Cheth the enclosure, and so the walled chariot")
        << path << sign(SunSign::Cancer) << QByteArray("Cheth, the fence or enclosure, and so the walled chariot")
        << true;
    QTest::newRow("strength tames") << path << sign(SunSign::Leo) << QByteArray("true power tames rather than crushes")
                                    << true;
    QTest::newRow("Raziel, the secret of God")
        << angel << sphere(SphereId::Chokmah) << QByteArray("'Secret of God'") << true;
    QTest::newRow("Gabriel, the strength of God")
        << angel << sphere(SphereId::Yesod) << QByteArray("'Strength of God'") << true;
    // The planetary lists give the Sun to Michael and Mercury to Raphael, so
    // each is tied to his planet through his sphere only.
    QTest::newRow("Raphael through Tiphereth")
        << angel << sphere(SphereId::Tiphereth) << QByteArray("archangel of Tiphereth, the sphere of the Sun") << true;
    QTest::newRow("Michael through Hod") << angel << sphere(SphereId::Hod)
                                         << QByteArray("archangel of Hod, the sphere of Mercury") << true;
    QTest::newRow("scales did not slay the dragon")
        << angel << sphere(SphereId::Hod) << QByteArray("scales with which") << false;
    QTest::newRow("Haniel leaves the Moon to Gabriel")
        << angel << sphere(SphereId::Netzach) << QByteArray("Moon") << false;
    QTest::newRow("the angel at the binding of Isaac is later lore")
        << angel << sphere(SphereId::Chesed) << QByteArray("Later angel lore, not Jewish scripture or midrash") << true;
    QTest::newRow("a portrait speaks to one reader")
        << portrait << sign(SunSign::Capricorn) << QByteArray("many of you") << false;
}

void tst_DescriptionTexts::statementsAPractitionerChecks()
{
    QFETCH(int, role);
    QFETCH(int, index);
    QFETCH(QByteArray, phrase);
    QFETCH(bool, said);

    const QByteArray text = bytes(paragraph(static_cast<Role>(role), index));
    // Matching is exact and case-sensitive on the raw bytes, unlike the echo checks; on failure
    // the whole paragraph is printed.
    QVERIFY2(text.contains(phrase) == said, text.constData());
}

void tst_DescriptionTexts::loadingReturnsTheSameTextsEachTime()
{
    const DescriptionTexts& first = LoadDescriptionTexts();
    const DescriptionTexts& second = LoadDescriptionTexts();
    // Comparing addresses shows that both calls return a reference to the same object, not two
    // equal copies.
    QCOMPARE(&second, &first);
}

QTEST_APPLESS_MAIN(tst_DescriptionTexts)
#include "tst_descriptiontexts.moc"
