#include "TreePath.h"

#include <array>

namespace {

using S = SphereId;

constexpr std::array<TreePath, kSunSignCount> kTreePaths = { {
    { SunSign::Aries, "Path Of He", S::Chokmah, S::Tiphereth, "Heh, which means window", "The Emperor", "Mars",
        "Natural intelligence", "Light blue", "Fire" },
    { SunSign::Taurus, "Path Of Vau", S::Chokmah, S::Chesed, "Vau, which means nail", "The Hierophant", "Venus",
        "Triumphal intelligence", "Indigo", "Earth" },
    { SunSign::Gemini, "Path Of Zaini", S::Binah, S::Tiphereth, "Zain, which means sword or the male sex organ",
        "The Lovers", "Mercury", "Disposing intelligence", "Mauve", "Air" },
    { SunSign::Cancer, "Path Of Cheth", S::Binah, S::Gevurah, "Cheth, which means chariot", "The Chariot", "Moon",
        "Influencing Intelligence", "Maroon", "Water" },
    // Leo is a fire sign in every tradition.
    { SunSign::Leo, "Path Of Teth", S::Chesed, S::Gevurah, "Teth, which means coiled serpent", "Strength", "Sun",
        "Spiritual Intelligence", "Deep purple", "Fire" },
    // Virgo is an earth sign.
    { SunSign::Virgo, "Path Of Yod", S::Chesed, S::Tiphereth, "Yod, which means sperm of God.", "The Hermit", "Mercury",
        "Willful Intelligence", "Slate gray", "Earth" },
    { SunSign::Libra, "Path Of Lamed", S::Gevurah, S::Tiphereth, "Lamed, which means to teach.", "Justice", "Venus",
        "Faithful Intelligence", "Blue", "Air" },
    // Scorpio is a water sign, whatever its ruler Mars suggests.
    { SunSign::Scorpio, "Path Of Nun", S::Tiphereth, S::Netzach, "Nun, which means fish.", "Death", "Mars",
        "Imaginative Intelligence", "Brown", "Water" },
    { SunSign::Sagittarius, "Path Of Samekh", S::Tiphereth, S::Yesod, "Samekh, which means trust and closeness.",
        "Tiphereth and Yesod", "Jupiter", "Tentative Intelligence", "Yellow", "Fire" },
    { SunSign::Capricorn, "Path Of Ayin", S::Tiphereth, S::Hod, "Ayin, which means eye", "The Devil", "Saturn",
        "Renovating intelligence", "Black", "Earth" },
    // Aquarius is an air sign, whatever its ruler Saturn suggests.
    { SunSign::Aquarius, "Path Of Tzaddi", S::Netzach, S::Yesod, "Tzaddi, which means hook.", "The Star",
        "Uranus / Saturn", "Constituting Intelligence", "Red", "Air" },
    // Pisces has a modern and a traditional ruler, written the way Aquarius'
    // two are; the Moon is only the name of its card.
    { SunSign::Pisces, "Path Of Qoph", S::Netzach, S::Malkhuth, "Qoph, which means back of the head", "The Moon",
        "Neptune / Jupiter", "Corporeal Intelligence", "Buff", "Water" },
} };

constexpr bool rowsFollowZodiacOrder()
{
    for (std::size_t i = 0; i < kTreePaths.size(); ++i) {
        if (indexOf(kTreePaths[i].sign) != i)
            return false;
    }
    return true;
}
static_assert(rowsFollowZodiacOrder(), "one path row per sign, in zodiac order");

constexpr bool lineEndsInOrder()
{
    for (std::size_t i = 0; i < kPathLineEnds.size(); ++i) {
        const PathLineEnds& line = kPathLineEnds[i];
        if (indexOf(line.id) != i || line.higherPosition >= line.lowerPosition || line.higherPosition < 1
            || line.lowerPosition > 10)
            return false;
    }
    return true;
}
static_assert(lineEndsInOrder(), "one row per path line, in enum order, higher sphere first");

} // namespace

const TreePath& treePathFor(SunSign sign) { return kTreePaths[indexOf(sign)]; }

std::string pathLocation(const TreePath& path)
{
    std::string location = "Connecting path between ";
    location += sphereRecord(path.sphereOne).sphereName;
    location += " and ";
    location += sphereRecord(path.sphereTwo).sphereName;
    return location;
}

PathLineId pathLineOf(const TreePath& path)
{
    const int higher = sphereRecord(path.sphereOne).treePosition;
    const int lower = sphereRecord(path.sphereTwo).treePosition;
    for (const PathLineEnds& line : kPathLineEnds) {
        if (line.higherPosition == higher && line.lowerPosition == lower)
            return line.id;
    }
    // Every sign's path joins two spheres that a line of the diagram joins;
    // the engine's test walks all twelve.
    return PathLineId::ln12;
}
