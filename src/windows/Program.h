#pragma once

class UiServices;

// The services the program runs on, given the platform's own: the program
// itself uses them unchanged; a test build may wrap them.
using ServicesChoice = UiServices& (*)(UiServices& platformServices);

// The whole program: checks that there is a display, starts Qt, lets only one
// instance run per login, shows the birth-details window and runs the event
// loop. Returns the exit code.
int runOrvalith(int argc, char* argv[], ServicesChoice chooseServices = nullptr);
