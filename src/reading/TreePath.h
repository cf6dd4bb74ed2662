#pragma once

#include "Sphere.h"
#include "SunSign.h"

#include <string>
#include <string_view>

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

// The diagram line of the path: "ln" and the two tree positions, as "ln26".
std::string pathLineName(const TreePath& path);
