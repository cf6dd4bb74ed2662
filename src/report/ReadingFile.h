#pragma once

#include "BirthDetails.h"

#include <QString>

class QWidget;
class UiServices;

// The four decoded lines of a reading file, as texts to put into the
// birth-details window.
struct ReadingFileLines {
    QString name;
    QString day;
    QString month;
    QString year;
};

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

// Asks for a file name and writes the birth details as a reading file.
void SaveReading(UiServices& services, QWidget* parent, const BirthDetails& details);

// Asks for a reading file, fills the inputs from it and runs Proceed.
void OpenReading(UiServices& services, QWidget* parent, BirthDetailsInputs& inputs);
