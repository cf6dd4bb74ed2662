#pragma once

#include "Reading.h"
#include "ReportSink.h"

#include <QString>

// The texts selected in the birth-details window's date lists.
struct DateSelections {
    QString month; // "March"
    QString day;   // "5"
    QString year;  // "1980"
};

// Appends the report of `reading` to an empty sink, run by run.
void ComposeReport(ReportSink& sink, const Reading& reading, const DateSelections& date);
