#include "SunSign.h"

namespace {

// Each month has a sign for its early days and one for its late days; all
// bounds are 0-based day positions and inclusive.
struct MonthRule {
    SunSign firstSign;
    int firstLast;
    SunSign secondSign;
    int secondFirst;
    int secondLast;
};

constexpr std::array<MonthRule, 12> kMonthRules = { {
    { SunSign::Capricorn, 18, SunSign::Aquarius, 19, 30 }, // January
    { SunSign::Aquarius, 17, SunSign::Pisces, 18, 28 }, // February
    { SunSign::Pisces, 19, SunSign::Aries, 20, 30 }, // March
    { SunSign::Aries, 19, SunSign::Taurus, 20, 29 }, // April
    { SunSign::Taurus, 19, SunSign::Gemini, 20, 30 }, // May
    { SunSign::Gemini, 19, SunSign::Cancer, 20, 29 }, // June
    { SunSign::Cancer, 19, SunSign::Leo, 20, 30 }, // July
    { SunSign::Leo, 19, SunSign::Virgo, 20, 30 }, // August
    { SunSign::Virgo, 19, SunSign::Libra, 20, 29 }, // September
    { SunSign::Libra, 19, SunSign::Scorpio, 20, 30 }, // October
    { SunSign::Scorpio, 19, SunSign::Sagittarius, 20, 29 }, // November
    { SunSign::Sagittarius, 19, SunSign::Capricorn, 20, 30 }, // December
} };

constexpr std::size_t kDecember = 11;

} // namespace

std::optional<SunSign> DetermineSunSign(int monthPosition, int dayPosition)
{
    const bool knownMonth = monthPosition >= 0 && monthPosition < static_cast<int>(kDecember);
    const MonthRule& rule = kMonthRules[knownMonth ? static_cast<std::size_t>(monthPosition) : kDecember];
    if (dayPosition >= 0 && dayPosition <= rule.firstLast)
        return rule.firstSign;
    if (dayPosition >= rule.secondFirst && dayPosition <= rule.secondLast)
        return rule.secondSign;
    return std::nullopt;
}
