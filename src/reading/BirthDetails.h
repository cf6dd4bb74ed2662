#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The four values a reading is made from, as accepted by the last Proceed.
struct BirthDetails {
    std::string personName; // trimmed; typed names hold only capitals and blanks
    std::int16_t birthDay = 1;
    std::string birthMonth = "January";
    std::int16_t birthYear = 1900;

    friend bool operator==(const BirthDetails&, const BirthDetails&) = default;
};

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "January",
    "February",
    "March",
    "April",
    "May",
    "June",
    "July",
    "August",
    "September",
    "October",
    "November",
    "December",
};

// The entries of the three date lists; each list starts on its first entry.
inline constexpr int kFirstDay = 1;
inline constexpr int kLastDay = 31;
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2050;

// 0-based position of a month name in the month list, if it is one.
std::optional<int> monthPosition(std::string_view monthName);

// --- The name box's keystroke filter -------------------------------------

// What the name box does with one typed character code: letters pass as
// capitals; backspace (8), Enter (13) and space (32) pass unchanged; anything
// else is refused (BirthDetailsRefusal::NotALetter).
struct NameKeyVerdict {
    std::optional<int> accepted; // the code to enter; empty when refused
    bool refused() const { return !accepted.has_value(); }
};
NameKeyVerdict filterNameKey(int characterCode);

// --- The checks before a reading --------------------------------------------

// Why birth details were refused. The engine only names the reason; the
// windows and orvalith-report choose the words (and the windows the focus).
enum class BirthDetailsRefusal : unsigned char {
    NotALetter, // the name box's keystroke filter refused a character
    EmptyName,
    ImpossibleDate, // 30 or 31 February, 31 of a thirty-day month
    DayNotListed, // texts that no entry of the date lists shows
    MonthNotListed,
    YearNotListed,
};

// Checks the untrimmed name and the 0-based list positions in order: an empty
// name first, then 30/31 February, then 31 of a thirty-day month. There is no
// leap-year rule and no check against today's date. Empty means accepted.
std::optional<BirthDetailsRefusal> ValidateBirthDetails(
    std::string_view untrimmedName, int monthPosition, int dayPosition);

// The four texts of the birth-details window as they stand: the name box and
// the texts of the day, month and year lists.
struct EnteredBirthDetails {
    std::string_view name;
    std::string_view day;
    std::string_view month;
    std::string_view year;
};

// The birth details the entered texts stand for, or why they are refused. The
// name is checked first, as Proceed does; then each date text must be an entry
// of its list, exactly as the list shows it ("5", "March", "1980"); then the
// date itself. The accepted name is trimmed.
std::variant<BirthDetails, BirthDetailsRefusal> birthDetailsFromEntries(const EnteredBirthDetails& entered);

// Removes leading and trailing blanks, as Proceed does before storing the name.
std::string trimmedName(std::string_view name);
