#pragma once

#include <QTest>

// A test that needs a tool the test command installs (an X server, poppler,
// a screen reader's client) skips without it when run by hand. Under the test
// command, which sets ORVALITH_REQUIRE_TOOLS, it fails instead: a missing
// tool must never pass for a skipped test.
#define ORVALITH_SKIP_WITHOUT_TOOL(reason)                                                                             \
    do {                                                                                                               \
        if (qEnvironmentVariableIsSet("ORVALITH_REQUIRE_TOOLS"))                                                       \
            QFAIL(reason);                                                                                             \
        QSKIP(reason);                                                                                                 \
    } while (false)
