/*
 * Maps each birth-details refusal to its message through a table indexed by the refusal's value. A
 * compile-time check keeps each entry at the index of its value, and messages with a placeholder
 * get the refused text quoted.
 */
#include "RefusalMessages.h"

#include "VisibleText.h"

#include <array>

namespace {

struct RefusalWords {
    BirthDetailsRefusal refusal;
    const char* message; // "%1" stands for the text refused
};

// Entry i must hold the refusal whose value is i, since refusalMessage indexes by value.
constexpr std::array<RefusalWords, 6> kRefusalWords = { {
    { BirthDetailsRefusal::NotALetter, "Please Enter only Letters" },
    { BirthDetailsRefusal::EmptyName, "Please Enter  Your Name !" },
    { BirthDetailsRefusal::ImpossibleDate, "Please Enter Correct Date of Birth !" },
    { BirthDetailsRefusal::DayNotListed, "The day must be one of 1 to 31, not \"%1\"." },
    { BirthDetailsRefusal::MonthNotListed, "The month must be an English month name such as March, not \"%1\"." },
    { BirthDetailsRefusal::YearNotListed, "The year must be one of 1900 to 2050, not \"%1\"." },
} };

// Runs at compile time for the static_assert below, so a misplaced entry stops the build.
constexpr bool wordsFollowEnumOrder()
{
    for (std::size_t i = 0; i < kRefusalWords.size(); ++i) {
        if (static_cast<std::size_t>(kRefusalWords[i].refusal) != i)
            return false;
    }
    return true;
}
static_assert(wordsFollowEnumOrder(), "one message per refusal, in enum order");

} // namespace

QString refusalMessage(BirthDetailsRefusal refusal, const QString& entered)
{
    const QString message = QString::fromLatin1(kRefusalWords[static_cast<std::size_t>(refusal)].message);
    // Only messages holding %1 are filled; the others come back unchanged whatever is entered.
    // DayNotListed with "32" gives: The day must be one of 1 to 31, not "32".
    return message.contains(QLatin1String("%1")) ? message.arg(withVisibleControlCharacters(entered)) : message;
}
