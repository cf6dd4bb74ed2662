#pragma once

// What every window of the program shares, given to the application once,
// before the first window is made: the desktop entry's name and, as soon as
// the first window has been painted, the window icon. Needs a QApplication.
void prepareApplication();
