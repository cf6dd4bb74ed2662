#pragma once

#include <QDate>

class QSettings;
class QWidget;
class UiServices;

// Every few weeks, at start-up, offers to open the download page. The date of
// the first start or of the last question is kept in `settings`.
void CheckForUpdateReminder(UiServices& services, QSettings& settings, const QDate& today, QWidget* parent = nullptr);

// The date held by a stored setting value; an invalid date when the value is
// empty or holds anything that does not read back as a date (a hand-edited or
// truncated file). The check treats all of these as a first start.
QDate decodeStoredReminderDate(const QString& storedValue);

// The same check on the program's own per-user settings and today's date.
void CheckForUpdateReminder(UiServices& services);
