/*
 * Builds the full Reading for accepted birth details. The sun sign comes from the month's list
 * position and the 0-based day. The sign picks its tree path, which supplies the path's own
 * attributes and the two spheres it joins. Description texts come from one loaded set, indexed by
 * the sign for the path and by circle index for each sphere. The same ids also fill the diagram
 * highlight.
 */
#include "Reading.h"

#include "TreePath.h"
#include "modkabbalahAstrology.h"

namespace {

SphereView sphereViewOf(SphereId id, const modkabbalahAstrology::DescriptionTexts& texts)
{
    // The sphere's circle index picks its entry in both the sphere and angel description arrays.
    const Sphere& sphere = sphereRecord(id);
    const auto index = static_cast<std::size_t>(sphere.circleIndex());
    // The initialiser is positional and every member is a string, so this order must match
    // SphereView's declaration order. Swapping two lines would still compile but would silently
    // put texts in the wrong fields.
    return SphereView {
        std::string(sphere.sphereName),
        std::string(texts.sphereDesc[index]),
        std::string(texts.angelDesc[index]),
        std::string(sphere.sphereSign()),
        std::string(sphere.positionInTreeOfLife),
        std::string(sphere.planetaryRuler),
        std::string(sphere.archangel),
        std::string(sphere.luckyDay),
        std::string(sphere.color),
        std::string(sphere.wood),
        std::string(sphere.keyword),
        std::string(sphere.metal),
    };
}

} // namespace

std::optional<Reading> ComputeReading(const BirthDetails& details)
{
    // An unknown month name takes the December rule, like any position past November.
    const int month = monthPosition(details.birthMonth).value_or(static_cast<int>(kMonthNames.size()));
    // DetermineSunSign takes the day as a 0-based position, so day 21 is passed as 20.
    const std::optional<SunSign> sign = DetermineSunSign(month, details.birthDay - 1);
    if (!sign)
        return std::nullopt;

    // The entered details are copied unchanged, so the reading repeats exactly what Proceed
    // accepted.
    Reading reading;
    reading.personName = details.personName;
    reading.birthDay = details.birthDay;
    reading.birthMonth = details.birthMonth;
    reading.birthYear = details.birthYear;

    const auto& texts = modkabbalahAstrology::LoadDescriptionTexts();
    const TreePath& path = treePathFor(*sign);
    reading.sunSign = *sign;
    reading.sunSignName = std::string(sunSignName(*sign));
    reading.sunSignDesc = std::string(modkabbalahAstrology::sunSignDescription(*sign));
    reading.pathName = std::string(path.pathName);
    reading.pathDesc = std::string(texts.pathDesc[indexOf(*sign)]);
    reading.hebrewLetter = std::string(path.hebrewLetter);
    reading.location = pathLocation(path);
    reading.tarotCorrespondence = std::string(path.tarotCorrespondence);
    reading.correspondingPlanet = std::string(path.correspondingPlanet);
    reading.yetsiraticAttribution = std::string(path.yetsiraticAttribution);
    reading.pathColor = std::string(path.pathColor);
    reading.element = std::string(path.element);
    reading.sphereOne = sphereViewOf(path.sphereOne, texts);
    reading.sphereTwo = sphereViewOf(path.sphereTwo, texts);
    // The highlight reuses the path's own sphere ids, so the marked circles are always the two
    // spheres shown in the text.
    reading.highlight = TreeHighlight { *sign, path.sphereOne, path.sphereTwo, pathLineOf(path) };
    return reading;
}
