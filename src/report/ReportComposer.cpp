#include "ReportComposer.h"

// Placeholder until the composer lands.
void ComposeReport(ReportSink&, const Reading&, const DateSelections&) {}
