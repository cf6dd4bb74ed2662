#pragma once

class QComboBox;

// Qt's screen-reader interface for a drop-down list calls the list, on Linux,
// by its current entry ("1900") and ignores the name the window gives it,
// leaving the name to a caption that names the list as its buddy. For a list
// that no caption on screen names, this replaces Qt's interface with one
// that calls the list by its accessible name, gives its current entry as its
// value, and opens like Qt's. Call it once, right after making the list.
void nameListForScreenReaders(QComboBox& list);
