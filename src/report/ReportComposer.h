#pragma once

#include "Reading.h"
#include "ReportSink.h"

#include <QString>

// The texts selected in the birth-details window's date lists.
struct DateSelections {
    QString month; // "March"
    QString day; // "5"
    QString year; // "1980"
};

// Appends the report of `reading` to an empty sink, run by run: a title run in
// the sink's default format, then heading runs (emphasis on, black) and value
// runs (emphasis off, purple), and a closing run in the value format. Line
// ends are CR LF and belong to the run they follow. Web addresses go in as
// plain text; the report view makes links of them.
void ComposeReport(ReportSink& sink, const Reading& reading, const DateSelections& date);
