#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The ten spheres of the Tree of Life and the hidden sphere Daat, in the order
// of their circle index on the diagram (tree position - 1, Daat last).
enum class SphereId : unsigned char {
    Keter,
    Chokmah,
    Binah,
    Chesed,
    Gevurah,
    Tiphereth,
    Netzach,
    Hod,
    Yesod,
    Malkhuth,
    Daat,
};

inline constexpr std::size_t kSphereCount = 11;

// The constant record of one sphere. Keter and Daat carry only a name; their
// attribute texts are empty. A sphere's sign, as a reading shows it, is its
// name, so it is not stored twice.
struct Sphere {
    SphereId id;
    std::string_view sphereName;
    int treePosition; // 1..10; 0 for Daat, which has no position
    std::string_view positionInTreeOfLife;
    std::string_view planetaryRuler;
    std::string_view archangel;
    std::string_view luckyDay;
    std::string_view color;
    std::string_view wood;
    std::string_view keyword;
    std::string_view metal;

    constexpr int circleIndex() const { return static_cast<int>(id); }
    constexpr std::string_view sphereSign() const { return sphereName; }
};

const Sphere& sphereRecord(SphereId id);
std::optional<SphereId> sphereByTreePosition(int treePosition);
std::optional<SphereId> sphereByCircleIndex(int circleIndex);
