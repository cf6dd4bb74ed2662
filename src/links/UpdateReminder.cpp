#include "UpdateReminder.h"

// Placeholder until the update reminder lands.
void CheckForUpdateReminder(UiServices&, QSettings&, const QDate&, QWidget*) {}
void CheckForUpdateReminder(UiServices&) {}
