#pragma once

class AppContext;
class InstanceServices;

inline constexpr const char* kAlreadyRunningMessage = "Application is already running";

#include <QByteArray>
#include <QString>

enum class StartupOutcome { ShowingBirthDetails, AlreadyRunning, HandedOver };

// The program's start: when `instances` finds another instance running for
// this user and login,
// hands it `readingFile` if there is one, with `launchToken` (the token the
// desktop launched this start with), and ends quietly, or else says that it
// is already running and ends; no window shows. Otherwise loads the
// birth-details window (update reminder first, then its lists) and shows it
// centred, or, given `readingFile`, opens that file's reading without it
// (showing it only when the file is refused), and takes the files later
// starts hand over. The frame opens only with a reading.
StartupOutcome startOrvalith(AppContext& context, InstanceServices& instances, const QString& readingFile = {},
    const QByteArray& launchToken = {});
