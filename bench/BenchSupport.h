#pragma once

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

// What every benchmark executable shares: the clocks, the peak memory and
// the way a figure is printed. Plain C++, free of Qt and of the program's own
// code, so the launcher and the bare-window floor can use it too.
namespace bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// CLOCK_MONOTONIC, the clock steady_clock reads, as the launcher hands it over.
inline std::int64_t monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The processor time this thread has used, in milliseconds: the work done,
// without the time the thread waited or was not scheduled.
inline double threadCpuMilliseconds()
{
    timespec used {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

// The launcher puts its monotonic clock, read just before it spawns a
// process, into this variable.
inline constexpr const char* kSpawnClockVariable = "ORVALITH_BENCH_SPAWN_NS";

// Milliseconds since this process was started. The launcher's clock gives
// the exact moment before the spawn; without it, /proc/self/stat's start time
// gives the moment to the kernel's clock tick (10 ms), good for a rough look.
inline double millisecondsSinceProcessStart()
{
    if (const char* spawned = std::getenv(kSpawnClockVariable))
        return static_cast<double>(monotonicNanoseconds() - std::strtoll(spawned, nullptr, 10)) / 1e6;

    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The command name may hold spaces and parentheses; the fields after it do not.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // Field 22, the start time, is the 20th after the command name.
    for (int i = 0; i < 20; ++i)
        fields >> field;
    const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - startSeconds) * 1000.0;
}

// The peak resident set size of this process so far (VmHWM), in kilobytes.
inline long peakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double maximum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

enum class Verdict { Met, Missed, NoGoal };

inline Verdict verdict(bool met) { return met ? Verdict::Met : Verdict::Missed; }

// One line of the results table: the figure, its baseline (none when
// baselineName is null), their ratio, the goal and whether it is met.
inline void printFigure(const char* figure, double value, const char* unit, const char* baselineName, double baseline,
    const char* goal, Verdict verdict)
{
    char baselineText[64] = "";
    char ratioText[16] = "";
    if (baselineName) {
        std::snprintf(baselineText, sizeof baselineText, "%s %.2f %s", baselineName, baseline, unit);
        std::snprintf(ratioText, sizeof ratioText, "%.2fx", value / baseline);
    }
    const char* verdictText = verdict == Verdict::Met ? "met" : verdict == Verdict::Missed ? "MISSED" : "";
    std::printf(
        "%-36s %8.2f %-3s  %-30s %7s   %-22s %s\n", figure, value, unit, baselineText, ratioText, goal, verdictText);
    std::fflush(stdout);
}

// An indented line under a figure: how it was measured, or a detail of it.
[[gnu::format(printf, 1, 2)]] inline void note(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::printf("    ");
    std::vprintf(format, arguments);
    std::printf("\n");
    std::fflush(stdout);
    va_end(arguments);
}

} // namespace bench
