#pragma once

class AppContext;

inline constexpr const char* kAlreadyRunningMessage = "Application is already running";

enum class StartupOutcome { ShowingBirthDetails, AlreadyRunning };

// The program's start: when another instance runs for this user and login,
// says so and shuts down without showing a window; otherwise loads the
// birth-details window (update reminder first, then its lists) and shows it
// centred. The frame opens only with the first reading.
StartupOutcome startOrvalith(AppContext& context);
