#pragma once

#include "BirthDetails.h"
#include "Rgb.h"
#include "Sphere.h"
#include "SunSign.h"
#include "TreePath.h"

#include <optional>
#include <string>

// The one colour of every mark a reading makes on the diagram.
inline constexpr Rgb HighlightColor { 236, 28, 210 };

// The attributes of one of a reading's two spheres, copied from its record.
struct SphereView {
    std::string sphereName;
    std::string sphereDesc;
    std::string angelDesc;
    std::string sphereSign;
    std::string positionInTreeOfLife;
    std::string planetaryRuler;
    std::string archangel;
    std::string luckyDay;
    std::string color;
    std::string wood;
    std::string keyword;
    std::string metal;

    friend bool operator==(const SphereView&, const SphereView&) = default;
};

// What the diagram marks for a reading: one sign label, two circles, one
// line, each by its typed id; the diagram gives them their control names
// ("lblPisces", "ShpCircle(6)", "ln710").
struct TreeHighlight {
    SunSign signLabel = SunSign::Aries;
    SphereId circleOne = SphereId::Keter; // sphere one's circle
    SphereId circleTwo = SphereId::Keter; // sphere two's circle
    PathLineId pathLine = PathLineId::ln12;

    friend bool operator==(const TreeHighlight&, const TreeHighlight&) = default;
};

// The complete result of one accepted Proceed. It is replaced, never edited.
struct Reading {
    std::string personName;
    std::int16_t birthDay = 0;
    std::string birthMonth;
    std::int16_t birthYear = 0;

    SunSign sunSign = SunSign::Aries;
    std::string sunSignName;
    std::string sunSignDesc;
    std::string pathName;
    std::string pathDesc;
    std::string hebrewLetter;
    std::string location;
    std::string tarotCorrespondence;
    std::string correspondingPlanet;
    std::string yetsiraticAttribution;
    std::string pathColor;
    std::string element;
    SphereView sphereOne;
    SphereView sphereTwo;
    TreeHighlight highlight;

    friend bool operator==(const Reading&, const Reading&) = default;
};

// The reading of the birth details, every field filled (empty texts
// included); empty when the date has no sun sign (31 April, say), which the
// checks before a reading never let through.
std::optional<Reading> ComputeReading(const BirthDetails& details);
