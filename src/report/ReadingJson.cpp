/*
 * Builds the reading's JSON object: the person's name, a dateOfBirth object with numeric day and
 * year and the month as text, the sun sign, a path object, a two-element spheres array and the
 * home-page address. Tables that pair each JSON key with a member pointer fill the path and sphere
 * objects, so a new key is one new table entry; every value in them is converted from std::string
 * to text.
 */
#include "ReadingJson.h"

#include "WebAddresses.h"

#include <QJsonArray>

#include <array>

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

struct SphereField {
    const char* key;
    // Read as sphere.*value, so each entry names both the key and the field it comes from.
    std::string SphereView::*value;
};

// QJsonObject orders its keys itself, so this table's order does not set the output's key order.
constexpr std::array<SphereField, 12> kSphereFields = { {
    { "name", &SphereView::sphereName },
    { "description", &SphereView::sphereDesc },
    { "archangelDescription", &SphereView::angelDesc },
    { "sphereSign", &SphereView::sphereSign },
    { "positionInTreeOfLife", &SphereView::positionInTreeOfLife },
    { "planetaryRuler", &SphereView::planetaryRuler },
    { "archangel", &SphereView::archangel },
    { "luckyDay", &SphereView::luckyDay },
    { "color", &SphereView::color },
    { "wood", &SphereView::wood },
    { "keyword", &SphereView::keyword },
    { "metal", &SphereView::metal },
} };

struct PathField {
    const char* key;
    std::string Reading::*value;
};

constexpr std::array<PathField, 9> kPathFields = { {
    { "name", &Reading::pathName },
    { "description", &Reading::pathDesc },
    { "hebrewLetter", &Reading::hebrewLetter },
    { "location", &Reading::location },
    { "tarotCorrespondence", &Reading::tarotCorrespondence },
    { "correspondingPlanet", &Reading::correspondingPlanet },
    { "yetsiraticAttribution", &Reading::yetsiraticAttribution },
    { "color", &Reading::pathColor },
    { "element", &Reading::element },
} };

QJsonObject sphereObject(const SphereView& sphere)
{
    QJsonObject object;
    for (const SphereField& field : kSphereFields)
        object.insert(QLatin1String(field.key), text(sphere.*field.value));
    return object;
}

} // namespace

QJsonObject readingToJson(const Reading& reading)
{
    QJsonObject path;
    for (const PathField& field : kPathFields)
        path.insert(QLatin1String(field.key), text(reading.*field.value));

    return QJsonObject {
        { QStringLiteral("name"), text(reading.personName) },
        { QStringLiteral("dateOfBirth"),
            QJsonObject {
                { QStringLiteral("day"), reading.birthDay },
                { QStringLiteral("month"), text(reading.birthMonth) },
                { QStringLiteral("year"), reading.birthYear },
            } },
        { QStringLiteral("sunSign"),
            QJsonObject {
                { QStringLiteral("name"), text(reading.sunSignName) },
                { QStringLiteral("description"), text(reading.sunSignDesc) },
            } },
        { QStringLiteral("path"), path },
        { QStringLiteral("spheres"), QJsonArray { sphereObject(reading.sphereOne), sphereObject(reading.sphereTwo) } },
        { QStringLiteral("reportGeneratedBy"), QString::fromLatin1(WebAddresses::kHomePage) },
    };
}
