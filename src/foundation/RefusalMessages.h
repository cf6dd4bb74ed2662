#pragma once

#include "BirthDetails.h"

#include <QString>

// The words for each refusal of birth details, the same in the birth-details
// window and in orvalith-report. `entered` fills the messages that quote the
// text refused (only orvalith-report can enter a text that no list shows),
// with its control characters made visible.
QString refusalMessage(BirthDetailsRefusal refusal, const QString& entered = {});
