#pragma once

#include "Sphere.h"
#include "SunSign.h"

#include <array>
#include <string_view>

// The long description paragraphs of the readings: one per sphere, one per
// archangel, one per zodiacal path and one portrait per sun sign. Each is a
// single paragraph of plain ASCII text without line breaks.
namespace modkabbalahAstrology {

struct DescriptionTexts {
    std::array<std::string_view, kSphereCount> sphereDesc; // by circle index
    std::array<std::string_view, kSphereCount> angelDesc; // by circle index; empty for Keter and Daat
    std::array<std::string_view, kSunSignCount> pathDesc; // by the sign that rules the path
};

// Puts the sphere, archangel and path paragraphs in place and returns them.
// Proceed calls it on every reading; the texts are the same each time.
const DescriptionTexts& LoadDescriptionTexts();

// The sun-sign portraits are constants used directly, not loaded.
std::string_view sunSignDescription(SunSign sign);

} // namespace modkabbalahAstrology
