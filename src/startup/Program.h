#pragma once

class UiServices;

// The services the program runs on, given the platform's own: the program
// itself uses them unchanged; a test build may wrap them.
using ServicesChoice = UiServices& (*)(UiServices& platformServices);

// The whole program: answers --help and --version (exit code 0) without
// starting Qt, checks that there is a display (1 without one), starts Qt,
// turns away an option neither Qt's nor its own (2), lets only one instance
// run per login, shows the birth-details window and runs the event loop.
// Returns the exit code.
int runOrvalith(int argc, char* argv[], ServicesChoice chooseServices = nullptr);
