#pragma once

#include <chrono>

// How long after the first window's first paint the work that can wait
// begins (the window icon, the first-start date): long enough for the display
// server to have put the painted pixels on the screen, so that the work does
// not take the processor from it meanwhile.
inline constexpr std::chrono::milliseconds kAfterFirstPicture { 100 };

// What every window of the program shares, given to the application once,
// before the first window is made: the desktop entry's name and, as soon as
// the first window has been painted, the window icon. Needs a QApplication.
void prepareApplication();
