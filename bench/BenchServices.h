#pragma once

#include "RecordingInstanceServices.h"
#include "RecordingUiServices.h"

#include <cstdio>

// The tests' doubles, so that nothing waits for a person: no dialog is shown,
// no address opened, no other instance found. A message box means the
// benchmark drove the program wrongly (a refused name or date), so it is
// written to standard error as it comes, and the benchmark fails.
struct BenchServices {
    BenchServices()
    {
        dialogs.onMessage = [](const RecordingUiServices::Message& message) {
            std::fprintf(stderr, "bench: unexpected message: %s\n", qPrintable(message.text));
        };
    }

    RecordingUiServices dialogs;
    RecordingInstanceServices instances;
};
