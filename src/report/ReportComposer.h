#pragma once

#include "Reading.h"
#include "ReportSink.h"

#include <QString>

// Appends the report of `reading` to an empty sink, run by run: a title run in
// the sink's default format, then heading runs (emphasis on, black) and value
// runs (emphasis off, purple), and a closing run in the value format. Line
// ends are CR LF and belong to the run they follow. Web addresses go in as
// plain text; the report view makes links of them. The date of birth shows as
// the birth-details window's lists show it: "March/5/1980".
void ComposeReport(ReportSink& sink, const Reading& reading);
