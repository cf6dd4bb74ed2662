#pragma once

#include "Reading.h"
#include "frmDisplay.h"

#include <QtGlobal>

#include <memory>

// A fresh reading window filled with the reading of a 1990 birthday, not yet
// shown: what the frame makes for a Proceed.
inline std::unique_ptr<frmDisplay> readingWindowFor(int day, const char* month)
{
    BirthDetails details;
    details.personName = "ZEPHYRINE";
    details.birthDay = static_cast<std::int16_t>(day);
    details.birthMonth = month;
    details.birthYear = 1990;
    const std::optional<Reading> reading = ComputeReading(details);
    if (!reading)
        qFatal("no reading for %d %s", day, month);
    auto window = std::make_unique<frmDisplay>();
    window->applyReading(*reading);
    return window;
}
