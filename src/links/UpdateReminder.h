#pragma once

#include <QDate>

class QSettings;
class QWidget;
class UiServices;

// Every few weeks, at start-up, offers to open the download page. The date of
// the first start or of the last question is kept in `settings`.
void CheckForUpdateReminder(UiServices& services, QSettings& settings, const QDate& today, QWidget* parent = nullptr);

// The same check on the program's own per-user settings and today's date.
void CheckForUpdateReminder(UiServices& services);
