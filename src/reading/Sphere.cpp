/*
 * Holds one constant record for each of eleven spheres, and resolves lookups by id, by tree
 * position and by circle index. The compile-time check below ties each row's place in the table to
 * its id's value, and to its tree position for every sphere but Daat. Because of that, each lookup
 * is a range check followed by a cast or a direct index. Daat sits last with tree position 0, so
 * it can be found by circle index but not by tree position.
 */
#include "Sphere.h"

namespace {

// Keter, Malkhuth and Daat leave some attributes empty. ComputeReading copies those as empty texts
// rather than skipping them.
constexpr std::array<Sphere, kSphereCount> kSpheres = { {
    { SphereId::Keter, "Keter", 1, "", "", "", "", "", "", "", "" },
    { SphereId::Chokmah, "Chokmah", 2, "2nd", "Uranus", "Raziel", "", "Gray or Silver", "Musk", "Wisdom, Revelation",
        "" },
    { SphereId::Binah, "Binah", 3, "3rd", "Saturn", "Tzaphqiel", "Saturday", "Black", "Pine or Juniper",
        "Understanding, Intelligence, Reason", "Lead" },
    { SphereId::Chesed, "Chesed", 4, "4th", "Jupiter", "Tzadqiel", "Thursday", "Blue", "Oak", "Love, Kindness, Mercy",
        "Tin" },
    { SphereId::Gevurah, "Gevurah", 5, "5th", "Mars", "Kamael", "Tuesday", "Red", "Cedar", "Restraint, Justice",
        "Iron" },
    { SphereId::Tiphereth, "Tiphereth", 6, "6th", "Sun", "Raphael", "Sunday", "Gold or Yellow", "Laurel",
        "Beauty, Equilibirum", "Gold" },
    { SphereId::Netzach, "Netzach", 7, "7th", "Venus", "Haniel", "Friday", "Green", "Myrtle",
        "Victory, Endurance, Prophecy, Eternity", "Copper" },
    { SphereId::Hod, "Hod", 8, "8th", "Mercury", "Micheal", "Wednesday", "Purple, Brown", "Hazelwood",
        "Splendour, Truthfulness, Communication", "Mercury/ Quicksilver" },
    { SphereId::Yesod, "Yesod", 9, "9th", "Moon", "Gabriel", "Monday", "Gray or Silver", "Willow",
        "Foundation, Passion, Truth", "Silver" },
    { SphereId::Malkhuth, "Malkhuth", 10, "10th", "Earth", "Sandalphon", "", "", "", "Kingdom, Beginnings", "" },
    { SphereId::Daat, "Daat", 0, "", "", "", "", "", "", "", "" },
} };

constexpr bool tableFollowsCircleOrder()
{
    // Row i must carry the id whose value is i, and every row except Daat must carry tree position
    // i + 1. Otherwise the casts in the lookups below would return the wrong sphere.
    for (std::size_t i = 0; i < kSpheres.size(); ++i) {
        if (static_cast<std::size_t>(kSpheres[i].id) != i)
            return false;
        const bool isDaat = kSpheres[i].id == SphereId::Daat;
        if (!isDaat && kSpheres[i].treePosition != static_cast<int>(i) + 1)
            return false;
    }
    return true;
}
static_assert(tableFollowsCircleOrder(), "sphere rows must follow circle index and tree position");

} // namespace

// There is no range check here, so id must be one of the table's enumerators.
const Sphere& sphereRecord(SphereId id) { return kSpheres[static_cast<std::size_t>(id)]; }

std::optional<SphereId> sphereByTreePosition(int treePosition)
{
    if (treePosition < 1 || treePosition > 10)
        return std::nullopt;
    // Tree position 6 gives index 5, which is Tiphereth. Daat, at position 0, is never returned.
    return static_cast<SphereId>(treePosition - 1);
}

std::optional<SphereId> sphereByCircleIndex(int circleIndex)
{
    if (circleIndex < 0 || circleIndex >= static_cast<int>(kSphereCount))
        return std::nullopt;
    // Unlike the lookup by tree position, this one reaches Daat: index 10 is Daat's row.
    return static_cast<SphereId>(circleIndex);
}
