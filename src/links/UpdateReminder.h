#pragma once

#include <QDate>

#include <functional>

class QSettings;
class QWidget;
class UiServices;

// Every few weeks, at start-up, offers to open the download page. The date of
// the first start or of the last question is kept in `settings`. The question
// comes only when that date can be stored there; otherwise it would come again
// at every start. A store that cannot take the date is passed over in silence.
void CheckForUpdateReminder(UiServices& services, QSettings& settings, const QDate& today, QWidget* parent = nullptr);

// The same check on the settings file `settingsFile`, in the program's own
// format. The file is looked at before anything opens it: one that is not an
// ordinary file (a device, a pipe, a socket, a folder), or a link to such a
// thing or to nothing, is neither read nor written, and nothing is asked. A
// link to an ordinary file is read and written through, and stays a link.
void CheckForUpdateReminder(
    UiServices& services, const QString& settingsFile, const QDate& today, QWidget* parent = nullptr);

// The date held by a stored setting value; an invalid date when the value is
// empty or holds anything that does not read back as a date (a hand-edited or
// truncated file). The check treats all of these as a first start.
QDate decodeStoredReminderDate(const QString& storedValue);

// The same check on the program's own per-user settings file
// (on Linux $XDG_CONFIG_HOME/Orvalith/<executable>.conf) and today's date.
void CheckForUpdateReminder(UiServices& services);

// The same check on the program's own settings file, except that the date of
// a first start, which comes with no question, is not written but returned,
// to be written once the first window is on the screen (in silence, as
// above, when the store cannot take it). Empty when it is not a first start:
// any question and its date come at once, as above.
std::function<void()> CheckForUpdateReminderKeepingFirstStart(UiServices& services);
