#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The twelve sun signs in zodiac order. The enumerator's value is the index
// into every per-sign table of the engine.
enum class SunSign : unsigned char {
    Aries,
    Taurus,
    Gemini,
    Cancer,
    Leo,
    Virgo,
    Libra,
    Scorpio,
    Sagittarius,
    Capricorn,
    Aquarius,
    Pisces,
};

inline constexpr std::size_t kSunSignCount = 12;

inline constexpr std::array<std::string_view, kSunSignCount> kSunSignNames = {
    "Aries",
    "Taurus",
    "Gemini",
    "Cancer",
    "Leo",
    "Virgo",
    "Libra",
    "Scorpio",
    "Sagittarius",
    "Capricorn",
    "Aquarius",
    "Pisces",
};

constexpr std::size_t indexOf(SunSign sign) { return static_cast<std::size_t>(sign); }
constexpr std::string_view sunSignName(SunSign sign) { return kSunSignNames[indexOf(sign)]; }

// Maps a 0-based month position (0 = January) and a 0-based day position
// (0 = the 1st) to the sign of that date. The year plays no part. A day beyond
// the month's last day (30 February, 31 April, ...) or below 0 gives no sign.
// Any month position outside 0..10 takes the December rule.
std::optional<SunSign> DetermineSunSign(int monthPosition, int dayPosition);
