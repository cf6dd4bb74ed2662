#pragma once

#include "BirthDetails.h"
#include "ReadingFile.h"

class QWidget;
class UiServices;

// What OpenReading needs of the birth-details window.
class BirthDetailsInputs {
public:
    virtual ~BirthDetailsInputs() = default;
    // Puts the name into the name box and selects the list entries whose text
    // matches; a list with no matching entry keeps its selection.
    virtual void fillBirthDetails(const ReadingFileLines& lines) = 0;
    // Runs Proceed exactly as the Proceed button does.
    virtual void proceed() = 0;
};

// Asks for a file name and writes the birth details as a reading file. A
// cancelled dialog ends silently. A name with characters the file cannot
// store is refused before the dialog opens, and a failed write is reported;
// neither leaves a changed file behind.
void SaveReading(UiServices& services, QWidget* parent, const BirthDetails& details);

// Asks for a reading file, fills the inputs from it and runs Proceed. A
// cancelled dialog ends silently; a name not ending in "kab", or a file that
// cannot be read, gives "Please Check The File." and changes nothing.
void OpenReading(UiServices& services, QWidget* parent, BirthDetailsInputs& inputs);
