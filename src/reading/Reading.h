#pragma once

#include "BirthDetails.h"
#include "SunSign.h"

#include <optional>
#include <string>

struct Rgb {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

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

// What the diagram marks for a reading: one sign label, two circles, one line.
struct TreeHighlight {
    std::string signLabel; // "lblPisces"
    int circleOne = -1; // circle index of sphere one
    int circleTwo = -1; // circle index of sphere two
    std::string pathLine; // "ln710"

    friend bool operator==(const TreeHighlight&, const TreeHighlight&) = default;
};

// The complete result of one accepted Proceed. It is replaced, never edited.
struct Reading {
    std::string personName;
    std::int16_t birthDay = 0;
    std::string birthMonth;
    std::int16_t birthYear = 0;

    std::optional<SunSign> sunSign;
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

// Fills `reading` from the birth details: the four birth-detail fields first,
// then, when the date has a sun sign, every other field (empty texts included,
// so nothing of an earlier reading survives). Returns false, with nothing after
// the birth details changed, when the date has no sign.
bool ComputeReading(const BirthDetails& details, Reading& reading);
