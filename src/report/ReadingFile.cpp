#include "ReadingFile.h"

// Placeholder until the reading files land.
void SaveReading(UiServices&, QWidget*, const BirthDetails&) {}
void OpenReading(UiServices&, QWidget*, BirthDetailsInputs&) {}
