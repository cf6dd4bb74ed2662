/*
 * Runs each measured executable to its end through runMeasured, which captures its standard output
 * through a pipe and parses the key=value words it prints; valueOf then pulls single figures out
 * and ends the launcher when one is absent. The order of work in main matters: the program's first
 * unmeasured start supplies the width and height that every floor command is given. The timed
 * starts then run in alternating order, and separate memory runs follow. Medians of each series
 * are printed through printFigure and note.
 */
#include "BenchSupport.h"

#include <cstring>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Read to copy this process's environment into each child, less any clock variable it already
// carries.
extern char** environ;

// Starts the floor and the program's start-up benchmark as fresh processes,
// side by side, and prints the start-up and peak-memory figures against the
// floor's. Each process gets this launcher's monotonic clock, read just
// before the spawn, so "since process start" covers the spawn, the dynamic
// loader and everything up to the first paint, for both alike.
//
//   bench-launch FLOOR STARTUP [RUNS] [MEMORY_RUNS]

namespace {

using Values = std::map<std::string, double>;

// Runs one process to its end and returns the key=value pairs it printed.
Values runMeasured(const std::vector<std::string>& command)
{
    // The child's standard output goes into the write end; this process reads the other end until
    // end of file.
    int output[2];
    if (pipe(output) != 0) {
        std::perror("bench-launch: pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        // An inherited clock value is dropped, so the child sees exactly one, the fresh one added
        // below.
        if (std::strncmp(*variable, bench::kSpawnClockVariable, std::strlen(bench::kSpawnClockVariable)) != 0)
            environment.push_back(*variable);
    }
    std::string spawnClock(bench::kSpawnClockVariable);
    spawnClock += '=';
    const std::size_t clockOffset = spawnClock.size();
    // Room for the digits is made before data() is taken, because growing the string later could
    // move its buffer and leave the environment pointer stale. The number is written in place just
    // before the spawn; 24 bytes hold any signed 64-bit value.
    spawnClock.resize(clockOffset + 24);
    environment.push_back(spawnClock.data());
    environment.push_back(nullptr);

    pid_t child = 0;
    // The clock is the last thing read before the spawn.
    std::snprintf(spawnClock.data() + clockOffset, 24, "%lld", static_cast<long long>(bench::monotonicNanoseconds()));
    const int spawned = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // The write end must close here, or read below would never see end of file while this process
    // still holds it open.
    close(output[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "bench-launch: cannot start %s: %s\n", arguments[0], std::strerror(spawned));
        std::exit(1);
    }

    std::string text;
    char buffer[512];
    for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal or exiting nonzero ends the whole launcher, since its printed
    // figures cannot be trusted.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench-launch: %s failed (status %d)\n", arguments[0], status);
        std::exit(1);
    }

    Values values;
    std::istringstream words(text);
    // Words split on whitespace: "app_ms=12.5 paint_ms=40.1" gives app_ms 12.5 and paint_ms 40.1.
    // A word without '=' is skipped, and a repeated key keeps its last value.
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos)
            values[word.substr(0, equals)] = std::stod(word.substr(equals + 1));
    }
    return values;
}

// Returns the figure, or ends the process naming both the program and the missing key.
double valueOf(const Values& values, const char* key, const std::string& program)
{
    const auto found = values.find(key);
    if (found == values.end()) {
        std::fprintf(stderr, "bench-launch: %s printed no %s\n", program.c_str(), key);
        std::exit(1);
    }
    return found->second;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench-launch FLOOR STARTUP [RUNS] [MEMORY_RUNS]\n");
        return 2;
    }
    const std::string floor = argv[1];
    const std::string startup = argv[2];
    // Runs default to 20 timed starts each and 5 memory runs each.
    const int runs = argc > 3 ? std::atoi(argv[3]) : 20;
    const int memoryRuns = argc > 4 ? std::atoi(argv[4]) : 5;

    // One unmeasured start of each fills the file cache; it also gives the
    // size the floor's window takes.
    const Values first = runMeasured({ startup });
    // A program window of 496 by 407 becomes "496x407", passed to the floor as --size so both
    // windows paint the same area.
    char size[32];
    std::snprintf(size, sizeof size, "%dx%d", static_cast<int>(valueOf(first, "width", startup)),
        static_cast<int>(valueOf(first, "height", startup)));
    const std::vector<std::string> floorCommand { floor, "--size", size };
    runMeasured(floorCommand);

    // One series per executable, holding each start's first-paint time and the moment its
    // QApplication was ready.
    struct Starts {
        std::vector<double> painted;
        std::vector<double> applicationReady;

        void add(const Values& values, const std::string& program)
        {
            painted.push_back(valueOf(values, "paint_ms", program));
            applicationReady.push_back(valueOf(values, "app_ms", program));
        }
    };
    std::vector<std::string> textCommand = floorCommand;
    textCommand.push_back("--text");
    Starts floorStarts;
    Starts textStarts;
    Starts programStarts;
    // Run 0 goes floor, text, program; run 1 goes program, text, floor, and so on.
    for (int run = 0; run < runs; ++run) {
        // Taking turns at going first evens out whatever the previous run left behind.
        const auto measureFloor = [&] { floorStarts.add(runMeasured(floorCommand), floor); };
        const auto measureText = [&] { textStarts.add(runMeasured(textCommand), floor); };
        const auto measureProgram = [&] { programStarts.add(runMeasured({ startup }), startup); };
        if (run % 2 == 0) {
            measureFloor();
            measureText();
            measureProgram();
        } else {
            measureProgram();
            measureText();
            measureFloor();
        }
    }
    const double floorMedian = bench::median(floorStarts.painted);
    const double programMedian = bench::median(programStarts.painted);
    // The start-up goal is measured against the same-controls window, seen
    // from outside (bench-observe); this in-process figure shows where the
    // time goes.
    bench::printFigure(
        "Start-up: first paint", programMedian, "ms", "floor", floorMedian, "none set", bench::Verdict::NoGoal);
    bench::note("%d starts each, taking turns, window %s; fastest %.2f ms (floor %.2f ms)", runs, size,
        *std::min_element(programStarts.painted.begin(), programStarts.painted.end()),
        *std::min_element(floorStarts.painted.begin(), floorStarts.painted.end()));
    const double programReady = bench::median(programStarts.applicationReady);
    const double floorReady = bench::median(floorStarts.applicationReady);
    // Subtracting the ready time from the paint time splits each start into the part before Qt is
    // up and the part from there to the first paint.
    bench::note("QApplication ready at %.2f ms (floor %.2f ms); from there to the first paint %.2f ms (floor %.2f ms)",
        programReady, floorReady, programMedian - programReady, floorMedian - floorReady);
    const double textMedian = bench::median(textStarts.painted);
    bench::note("the floor with one line of text, which sets up Qt's fonts: %.2f ms (%.2fx the floor; the program "
                "%.2fx this)",
        textMedian, textMedian / floorMedian, programMedian / textMedian);

    std::vector<double> floorPeak;
    std::vector<double> framePeak;
    std::vector<double> programPeak;
    std::vector<std::string> frameCommand = floorCommand;
    frameCommand.push_back("--frame");
    for (int run = 0; run < memoryRuns; ++run) {
        // peak_kb is divided by 1024 to give MiB, so 40960 kB becomes 40 MiB.
        floorPeak.push_back(valueOf(runMeasured(floorCommand), "peak_kb", floor) / 1024.0);
        framePeak.push_back(valueOf(runMeasured(frameCommand), "peak_kb", floor) / 1024.0);
        programPeak.push_back(valueOf(runMeasured({ startup, "--reading" }), "peak_kb", startup) / 1024.0);
    }
    const double floorPeakMedian = bench::median(floorPeak);
    const double programPeakMedian = bench::median(programPeak);
    // The goal is met when the program's median peak is at most 1.3 times the floor's; a 30 MiB
    // floor allows up to 39 MiB.
    bench::printFigure("Peak memory: reading shown", programPeakMedian, "MiB", "floor", floorPeakMedian,
        "<= 1.30x floor", bench::verdict(programPeakMedian <= 1.3 * floorPeakMedian));
    const double framePeakMedian = bench::median(framePeak);
    // The ratio against the --frame floor compares the program with a bare window that also shows
    // a maximized one, as the program shows its frame.
    bench::note("VmHWM, %d runs each; a floor that also shows a bare maximized window: %.2f MiB (%.2fx)", memoryRuns,
        framePeakMedian, programPeakMedian / framePeakMedian);
    return 0;
}
