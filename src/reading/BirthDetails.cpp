/*
 * Turns the four texts of the birth-details window into accepted BirthDetails, or into the first
 * reason to refuse them. birthDetailsFromEntries checks the name first. It then reads the day and
 * year with listedNumber and the month with monthPosition, each against its list.
 * ValidateBirthDetails then rules out impossible dates, and trimmedName tidies the stored name.
 * filterNameKey stands apart: it judges single keystrokes in the name box before any of this runs.
 */
#include "BirthDetails.h"

#include <algorithm>

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kSpace = 32;

constexpr bool isUpper(int code) { return code >= 'A' && code <= 'Z'; }
constexpr bool isLower(int code) { return code >= 'a' && code <= 'z'; }

// The number a list entry shows: plain decimal digits, no sign, no leading
// zero, no blanks, within the list's range.
std::optional<int> listedNumber(std::string_view text, int first, int last)
{
    // The four-character cap keeps the value at 9999 or less, so the loop cannot overflow. A
    // leading zero is refused because no list entry shows one, so "05" and "0" are both refused.
    if (text.empty() || text.size() > 4 || text.front() == '0')
        return std::nullopt;
    int value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        // Builds the value one digit at a time: "1980" gives 1, then 19, then 198, then 1980.
        value = value * 10 + (digit - '0');
    }
    if (value < first || value > last)
        return std::nullopt;
    return value;
}

// This is the 0-based position of the month, as ValidateBirthDetails receives it, not its calendar
// number.
constexpr int kFebruary = 1;
constexpr std::array<int, 4> kThirtyDayMonths = { 3, 5, 8, 10 }; // April, June, September, November

} // namespace

std::optional<int> monthPosition(std::string_view monthName)
{
    const auto found = std::find(kMonthNames.begin(), kMonthNames.end(), monthName);
    if (found == kMonthNames.end())
        return std::nullopt;
    return static_cast<int>(found - kMonthNames.begin());
}

NameKeyVerdict filterNameKey(int characterCode)
{
    if (isUpper(characterCode))
        return { characterCode };
    // Subtracting the ASCII case gap of 32 turns 'b' (98) into 'B' (66).
    if (isLower(characterCode))
        return { characterCode - ('a' - 'A') };
    if (characterCode == kBackspace || characterCode == kEnter || characterCode == kSpace)
        return { characterCode };
    return {};
}

std::optional<BirthDetailsRefusal> ValidateBirthDetails(
    std::string_view untrimmedName, int monthPosition, int dayPosition)
{
    if (untrimmedName.empty())
        return BirthDetailsRefusal::EmptyName;
    // A list position of 29 is day 30, so February (position 1) with position 29 is refused.
    // February 29 passes.
    const int day = dayPosition + 1;
    if (monthPosition == kFebruary && (day == 30 || day == 31))
        return BirthDetailsRefusal::ImpossibleDate;
    const bool thirtyDayMonth
        = std::find(kThirtyDayMonths.begin(), kThirtyDayMonths.end(), monthPosition) != kThirtyDayMonths.end();
    if (thirtyDayMonth && day == 31)
        return BirthDetailsRefusal::ImpossibleDate;
    return std::nullopt;
}

std::variant<BirthDetails, BirthDetailsRefusal> birthDetailsFromEntries(const EnteredBirthDetails& entered)
{
    if (entered.name.empty())
        return BirthDetailsRefusal::EmptyName;
    const std::optional<int> day = listedNumber(entered.day, kFirstDay, kLastDay);
    if (!day)
        return BirthDetailsRefusal::DayNotListed;
    const std::optional<int> month = monthPosition(entered.month);
    if (!month)
        return BirthDetailsRefusal::MonthNotListed;
    const std::optional<int> year = listedNumber(entered.year, kFirstYear, kLastYear);
    if (!year)
        return BirthDetailsRefusal::YearNotListed;
    // The day is turned back into its 0-based position here. The name was already checked, so only
    // the date rules can refuse at this point.
    if (const auto refusal = ValidateBirthDetails(entered.name, *month, *day - 1))
        return *refusal;

    BirthDetails details;
    // Only spaces are stripped, so a name of blanks alone passes the empty check and is stored as
    // an empty string.
    details.personName = trimmedName(entered.name);
    // The narrowing casts are sound because listedNumber has already held the day to 31 and the
    // year to 2050.
    details.birthDay = static_cast<std::int16_t>(*day);
    // Stores the month's spelling from the list itself, which equals the entered text because
    // monthPosition matched it exactly.
    details.birthMonth = std::string(kMonthNames[static_cast<std::size_t>(*month)]);
    details.birthYear = static_cast<std::int16_t>(*year);
    return details;
}

std::string trimmedName(std::string_view name)
{
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = name.find_last_not_of(' ');
    // For "  ANN ", first is 2 and last is 4, so the substring of 3 characters is "ANN".
    return std::string(name.substr(first, last - first + 1));
}
