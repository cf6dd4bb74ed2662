#pragma once

#include "Sphere.h"
#include "SunSign.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The twenty-two paths of the Tree of Life as the diagram draws them; each
// line's name is "ln" and the tree positions of the two spheres it joins,
// higher sphere (lower position) first.
enum class PathLineId : unsigned char {
    ln12,
    ln13,
    ln16,
    ln23,
    ln24,
    ln26,
    ln35,
    ln36,
    ln45,
    ln46,
    ln47,
    ln56,
    ln58,
    ln67,
    ln68,
    ln69,
    ln78,
    ln79,
    ln89,
    ln710,
    ln810,
    ln910,
};
inline constexpr std::size_t kPathLineCount = 22;

struct PathLineEnds {
    PathLineId id;
    int higherPosition; // tree position, 1..10
    int lowerPosition;
};

inline constexpr std::array<PathLineEnds, kPathLineCount> kPathLineEnds = { {
    { PathLineId::ln12, 1, 2 },
    { PathLineId::ln13, 1, 3 },
    { PathLineId::ln16, 1, 6 },
    { PathLineId::ln23, 2, 3 },
    { PathLineId::ln24, 2, 4 },
    { PathLineId::ln26, 2, 6 },
    { PathLineId::ln35, 3, 5 },
    { PathLineId::ln36, 3, 6 },
    { PathLineId::ln45, 4, 5 },
    { PathLineId::ln46, 4, 6 },
    { PathLineId::ln47, 4, 7 },
    { PathLineId::ln56, 5, 6 },
    { PathLineId::ln58, 5, 8 },
    { PathLineId::ln67, 6, 7 },
    { PathLineId::ln68, 6, 8 },
    { PathLineId::ln69, 6, 9 },
    { PathLineId::ln78, 7, 8 },
    { PathLineId::ln79, 7, 9 },
    { PathLineId::ln89, 8, 9 },
    { PathLineId::ln710, 7, 10 },
    { PathLineId::ln810, 8, 10 },
    { PathLineId::ln910, 9, 10 },
} };

constexpr std::size_t indexOf(PathLineId line) { return static_cast<std::size_t>(line); }
constexpr const PathLineEnds& pathLineEnds(PathLineId line) { return kPathLineEnds[indexOf(line)]; }

// The path of the Tree of Life that one sun sign rules. Sphere one is always
// the higher of the two (the lower tree position). The location sentence and
// the diagram line name follow from the two spheres and are derived, not stored.
struct TreePath {
    SunSign sign;
    std::string_view pathName;
    SphereId sphereOne;
    SphereId sphereTwo;
    std::string_view hebrewLetter;
    std::string_view tarotCorrespondence;
    std::string_view correspondingPlanet;
    std::string_view yetsiraticAttribution;
    std::string_view pathColor;
    std::string_view element;
};

const TreePath& treePathFor(SunSign sign);

// "Connecting path between <sphere one> and <sphere two>"
std::string pathLocation(const TreePath& path);

// The diagram line of the path: the line that joins its two spheres.
PathLineId pathLineOf(const TreePath& path);
