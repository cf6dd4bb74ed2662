#include "BirthDetails.h"

#include <algorithm>

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kSpace = 32;

constexpr bool isUpper(int code) { return code >= 'A' && code <= 'Z'; }
constexpr bool isLower(int code) { return code >= 'a' && code <= 'z'; }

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
    if (isLower(characterCode))
        return { characterCode - ('a' - 'A') };
    if (characterCode == kBackspace || characterCode == kEnter || characterCode == kSpace)
        return { characterCode };
    return {};
}

std::optional<ValidationRefusal> ValidateBirthDetails(
    std::string_view untrimmedName, int monthPosition, int dayPosition)
{
    if (untrimmedName.empty())
        return ValidationRefusal { kEnterNameMessage, FocusAfterRefusal::NameBox };
    const int day = dayPosition + 1;
    if (monthPosition == kFebruary && (day == 30 || day == 31))
        return ValidationRefusal { kCorrectDateMessage, FocusAfterRefusal::Unchanged };
    const bool thirtyDayMonth
        = std::find(kThirtyDayMonths.begin(), kThirtyDayMonths.end(), monthPosition) != kThirtyDayMonths.end();
    if (thirtyDayMonth && day == 31)
        return ValidationRefusal { kCorrectDateMessage, FocusAfterRefusal::Unchanged };
    return std::nullopt;
}

std::string trimmedName(std::string_view name)
{
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = name.find_last_not_of(' ');
    return std::string(name.substr(first, last - first + 1));
}
