#pragma once

#include "Sphere.h"
#include "TreePath.h"

#include <optional>
#include <string>
#include <string_view>

// Names the tests find the engine's records by; the program itself never
// looks a record up by name.

// The sphere of that name, as the sphere table spells it.
inline std::optional<SphereId> sphereByName(std::string_view name)
{
    for (std::size_t index = 0; index < kSphereCount; ++index) {
        const Sphere& sphere = sphereRecord(static_cast<SphereId>(index));
        if (sphere.sphereName == name)
            return sphere.id;
    }
    return std::nullopt;
}

// A path line's control name: "ln" and the two tree positions, as "ln26".
inline std::string pathLineName(PathLineId line)
{
    const PathLineEnds& ends = pathLineEnds(line);
    return "ln" + std::to_string(ends.higherPosition) + std::to_string(ends.lowerPosition);
}
