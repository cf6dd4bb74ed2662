#pragma once

class AppContext;

inline constexpr const char* kAlreadyRunningMessage = "Application is already running";

#include <QString>

enum class StartupOutcome { ShowingBirthDetails, AlreadyRunning, HandedOver };

// The program's start: when another instance runs for this user and login,
// hands it `readingFile` if there is one and ends quietly, or else says that
// it is already running and ends; no window shows. Otherwise loads the
// birth-details window (update reminder first, then its lists), shows it
// centred, opens `readingFile` as File > Open does when there is one, and
// takes the files later starts hand over. The frame opens only with a reading.
StartupOutcome startOrvalith(AppContext& context, const QString& readingFile = {});
