#pragma once

#include "SunSign.h"

#include <array>

// The sphere and path tables as they must read, written out once for the
// engine's tests. Empty values stay empty; odd spellings ("Equilibirum",
// "Micheal", "Path Of Zaini") are kept letter for letter.

struct ExpectedSphere {
    int circle; // index of its circle in the diagram
    int position; // place in the Tree, 1 to 10; 0 for Daat, which has none
    const char* name;
    const char* ordinal;
    const char* ruler;
    const char* archangel;
    const char* luckyDay;
    const char* color;
    const char* wood;
    const char* keyword;
    const char* metal;
};

inline constexpr std::array<ExpectedSphere, 11> kExpectedSpheres = { {
    { 0, 1, "Keter", "", "", "", "", "", "", "", "" },
    { 1, 2, "Chokmah", "2nd", "Uranus", "Raziel", "", "Gray or Silver", "Musk", "Wisdom, Revelation", "" },
    { 2, 3, "Binah", "3rd", "Saturn", "Tzaphqiel", "Saturday", "Black", "Pine or Juniper",
        "Understanding, Intelligence, Reason", "Lead" },
    { 3, 4, "Chesed", "4th", "Jupiter", "Tzadqiel", "Thursday", "Blue", "Oak", "Love, Kindness, Mercy", "Tin" },
    { 4, 5, "Gevurah", "5th", "Mars", "Kamael", "Tuesday", "Red", "Cedar", "Restraint, Justice", "Iron" },
    { 5, 6, "Tiphereth", "6th", "Sun", "Raphael", "Sunday", "Gold or Yellow", "Laurel", "Beauty, Equilibirum", "Gold" },
    { 6, 7, "Netzach", "7th", "Venus", "Haniel", "Friday", "Green", "Myrtle", "Victory, Endurance, Prophecy, Eternity",
        "Copper" },
    { 7, 8, "Hod", "8th", "Mercury", "Micheal", "Wednesday", "Purple, Brown", "Hazelwood",
        "Splendour, Truthfulness, Communication", "Mercury/ Quicksilver" },
    { 8, 9, "Yesod", "9th", "Moon", "Gabriel", "Monday", "Gray or Silver", "Willow", "Foundation, Passion, Truth",
        "Silver" },
    { 9, 10, "Malkhuth", "10th", "Earth", "Sandalphon", "", "", "", "Kingdom, Beginnings", "" },
    { 10, 0, "Daat", "", "", "", "", "", "", "", "" },
} };

struct ExpectedPath {
    SunSign sign;
    const char* path;
    const char* one; // the higher sphere
    int positionOne;
    int circleOne;
    const char* two;
    int positionTwo;
    int circleTwo;
    const char* line;
    const char* letter;
    const char* location;
    const char* tarot;
    const char* planet;
    const char* attribution;
    const char* color;
    const char* element;
};

inline constexpr std::array<ExpectedPath, 12> kExpectedPaths = { {
    { SunSign::Aries, "Path Of He", "Chokmah", 2, 1, "Tiphereth", 6, 5, "ln26", "Heh, which means window",
        "Connecting path between Chokmah and Tiphereth", "The Emperor", "Mars", "Natural intelligence", "Light blue",
        "Fire" },
    { SunSign::Taurus, "Path Of Vau", "Chokmah", 2, 1, "Chesed", 4, 3, "ln24", "Vau, which means nail",
        "Connecting path between Chokmah and Chesed", "The Hierophant", "Venus", "Triumphal intelligence", "Indigo",
        "Earth" },
    { SunSign::Gemini, "Path Of Zaini", "Binah", 3, 2, "Tiphereth", 6, 5, "ln36",
        "Zain, which means sword or the male sex organ", "Connecting path between Binah and Tiphereth", "The Lovers",
        "Mercury", "Disposing intelligence", "Mauve", "Air" },
    { SunSign::Cancer, "Path Of Cheth", "Binah", 3, 2, "Gevurah", 5, 4, "ln35", "Cheth, which means chariot",
        "Connecting path between Binah and Gevurah", "The Chariot", "Moon", "Influencing Intelligence", "Maroon",
        "Water" },
    // Leo is a fire sign, with Aries and Sagittarius, never an air sign.
    { SunSign::Leo, "Path Of Teth", "Chesed", 4, 3, "Gevurah", 5, 4, "ln45", "Teth, which means coiled serpent",
        "Connecting path between Chesed and Gevurah", "Strength", "Sun", "Spiritual Intelligence", "Deep purple",
        "Fire" },
    // Virgo is an earth sign, with Taurus and Capricorn.
    { SunSign::Virgo, "Path Of Yod", "Chesed", 4, 3, "Tiphereth", 6, 5, "ln46", "Yod, which means sperm of God.",
        "Connecting path between Chesed and Tiphereth", "The Hermit", "Mercury", "Willful Intelligence", "Slate gray",
        "Earth" },
    { SunSign::Libra, "Path Of Lamed", "Gevurah", 5, 4, "Tiphereth", 6, 5, "ln56", "Lamed, which means to teach.",
        "Connecting path between Gevurah and Tiphereth", "Justice", "Venus", "Faithful Intelligence", "Blue", "Air" },
    // Scorpio is a water sign, with Cancer and Pisces, although Mars rules it.
    { SunSign::Scorpio, "Path Of Nun", "Tiphereth", 6, 5, "Netzach", 7, 6, "ln67", "Nun, which means fish.",
        "Connecting path between Tiphereth and Netzach", "Death", "Mars", "Imaginative Intelligence", "Brown",
        "Water" },
    { SunSign::Sagittarius, "Path Of Samekh", "Tiphereth", 6, 5, "Yesod", 9, 8, "ln69",
        "Samekh, which means trust and closeness.", "Connecting path between Tiphereth and Yesod",
        "Tiphereth and Yesod", "Jupiter", "Tentative Intelligence", "Yellow", "Fire" },
    { SunSign::Capricorn, "Path Of Ayin", "Tiphereth", 6, 5, "Hod", 8, 7, "ln68", "Ayin, which means eye",
        "Connecting path between Tiphereth and Hod", "The Devil", "Saturn", "Renovating intelligence", "Black",
        "Earth" },
    // Aquarius is an air sign, with Gemini and Libra; the water bearer
    // carries water but is not of it.
    { SunSign::Aquarius, "Path Of Tzaddi", "Netzach", 7, 6, "Yesod", 9, 8, "ln79", "Tzaddi, which means hook.",
        "Connecting path between Netzach and Yesod", "The Star", "Uranus / Saturn", "Constituting Intelligence", "Red",
        "Air" },
    // Pisces is ruled by Neptune, and by Jupiter before Neptune was found;
    // the Moon rules Cancer and is only the name of Pisces' card.
    { SunSign::Pisces, "Path Of Qoph", "Netzach", 7, 6, "Malkhuth", 10, 9, "ln710",
        "Qoph, which means back of the head", "Connecting path between Netzach and Malkhuth", "The Moon",
        "Neptune / Jupiter", "Corporeal Intelligence", "Buff", "Water" },
} };
