#pragma once

#include <chrono>
#include <functional>

// How long after the first window's first paint the work that can wait
// begins (the window icon, the first-start date): long enough for the display
// server to have put the painted pixels on the screen, so that the work does
// not take the processor from it meanwhile.
inline constexpr std::chrono::milliseconds kAfterFirstPicture { 100 };

class QObject;
class QWidget;

// What every window of the program shares: the desktop entry's name, given to
// the application once before the first window is made. Needs a QApplication.
void prepareApplication();

// Runs `work` kAfterFirstPicture after `window`'s next paint, unless
// `context` is gone by then. Watches the window's own events alone, and only
// until that paint.
void runAfterFirstPaintOf(QWidget& window, QObject* context, std::function<void()> work);

// The window icon, given to the application a moment after `window`'s first
// paint. The first window the program shows asks for it; later calls change
// nothing.
void giveIconAfterFirstPaintOf(QWidget& window);
