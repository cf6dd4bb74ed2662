#include "BenchSupport.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

// Start-up seen from outside: this observer starts a program and watches the
// X server, not the program, for the moment its first window shows its
// finished pixels. Nothing inside the measured process is asked; what counts
// is what a person in front of the screen could see.
//
//   bench-observe [--runs N] [--goal RATIO] [--names NAME,...] [--fresh-folders]
//                 -- BASELINE... [-- FLOOR...]... -- PROGRAM...
//
// Starts BASELINE, any further FLOORs and PROGRAM in turn, N times each, and
// prints the medians and the program's ratio to each, BASELINE's against
// RATIO (1.15 unless given); the floors' ratios to BASELINE follow. NAMEs name
// BASELINE and the FLOORs in that order ("text window" when one is missing).
// The first start of each fills the file cache and is left out; the
// program's first start also gives its window's size, which replaces @SIZE@
// in the others' arguments. Each time runs from just before the spawn to the
// first look at the window that shows the pixels it then keeps; the window is
// then closed as a window manager would close it (WM_DELETE_WINDOW), and the
// process must end by itself. With --fresh-folders every start, the
// unmeasured ones too, gets an empty HOME, XDG_CONFIG_HOME and
// XDG_RUNTIME_DIR of its own, made before the clock starts and removed after
// the process has ended, so each start is a first start.

namespace {

using bench::Clock;

struct Connection {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t protocols = 0;
    xcb_atom_t deleteWindow = 0;
};

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPointer<Reply> owned(Reply* reply) { return ReplyPointer<Reply>(reply, &std::free); }

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench-observe: %s\n", what);
    std::exit(1);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    if (!reply)
        fail("cannot intern an atom");
    return reply->atom;
}

Connection connectToDisplay()
{
    Connection display;
    int screenNumber = 0;
    display.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(display.connection))
        fail("cannot connect to the X server (run under xvfb-run)");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display.connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    display.root = screens.data->root;
    // Every window a program maps on the screen is announced to the observer.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display.connection, display.root, XCB_CW_EVENT_MASK, &mask);
    display.protocols = atom(display.connection, "WM_PROTOCOLS");
    display.deleteWindow = atom(display.connection, "WM_DELETE_WINDOW");
    xcb_flush(display.connection);
    return display;
}

// Empty user folders for one start, gone with the object.
class FreshFolders {
public:
    FreshFolders()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvalith-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            fail("cannot make a temporary folder");
        m_root = pattern;
        for (const char* name : { "home", "config", "runtime" }) {
            // 0700, as Qt wants its runtime folder.
            if (mkdir((m_root + '/' + name).c_str(), 0700) != 0)
                fail("cannot make a user folder");
        }
        m_variables = { "HOME=" + m_root + "/home", "XDG_CONFIG_HOME=" + m_root + "/config",
            "XDG_RUNTIME_DIR=" + m_root + "/runtime" };
    }
    FreshFolders(const FreshFolders&) = delete;
    FreshFolders& operator=(const FreshFolders&) = delete;
    ~FreshFolders()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // This process's environment with the three folders replaced.
    std::vector<std::string> environment() const
    {
        std::vector<std::string> variables = m_variables;
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view text(*variable);
            const bool replaced = text.starts_with("HOME=") || text.starts_with("XDG_CONFIG_HOME=")
                || text.starts_with("XDG_RUNTIME_DIR=");
            if (!replaced)
                variables.emplace_back(text);
        }
        return variables;
    }

private:
    std::string m_root;
    std::vector<std::string> m_variables;
};

pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>* environment)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    std::vector<char*> variables;
    if (environment) {
        for (const std::string& variable : *environment)
            variables.push_back(const_cast<char*>(variable.c_str()));
        variables.push_back(nullptr);
    }
    pid_t child = 0;
    const int spawned = posix_spawn(
        &child, arguments[0], nullptr, nullptr, arguments.data(), environment ? variables.data() : environ);
    if (spawned != 0) {
        std::fprintf(stderr, "bench-observe: cannot start %s: %s\n", arguments[0], std::strerror(spawned));
        std::exit(1);
    }
    return child;
}

// Waits for the first top-level window to be mapped, or fails when the
// process ends first or takes more than ten seconds.
xcb_window_t waitForMappedWindow(const Connection& display, pid_t child)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    pollfd descriptor { xcb_get_file_descriptor(display.connection), POLLIN, 0 };
    while (Clock::now() < deadline) {
        while (auto* event = xcb_poll_for_event(display.connection)) {
            const auto release = owned(event);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (!mapped->override_redirect)
                return mapped->window;
        }
        if (xcb_connection_has_error(display.connection))
            fail("the X server went away");
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            fail("the program ended before it showed a window");
        poll(&descriptor, 1, 5);
    }
    fail("no window was shown within ten seconds");
}

// The window's pixels, as the X server holds them, reduced to one number.
std::optional<std::uint64_t> windowPixels(const Connection& display, xcb_window_t window)
{
    const auto geometry
        = owned(xcb_get_geometry_reply(display.connection, xcb_get_geometry(display.connection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    const auto image = owned(xcb_get_image_reply(display.connection,
        xcb_get_image(
            display.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    if (!image)
        return std::nullopt;
    const std::uint8_t* bytes = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    // FNV-1a, with the size in it, so a resized window never looks the same.
    std::uint64_t hash = 14695981039346656037ull ^ (std::uint64_t(geometry->width) << 16 | geometry->height);
    for (int i = 0; i < length; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

void closeWindow(const Connection& display, xcb_window_t window)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = display.protocols;
    message.data.data32[0] = display.deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(display.connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(display.connection);
}

void waitForEnd(pid_t child, const std::string& program)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            std::fprintf(stderr, "bench-observe: %s did not end when its window was closed\n", program.c_str());
            std::exit(1);
        }
        usleep(1000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench-observe: %s ended with status %d\n", program.c_str(), status);
        std::exit(1);
    }
}

struct Start {
    // When the window manager would have been told of the window.
    double mappedMilliseconds;
    int width;
    int height;
    // The first look that shows the pixels the window then keeps.
    double finishedMilliseconds;
};

// One start, timed from just before the spawn; the window's pixels count as
// finished once they stay the same for a quarter of a second.
Start observeStart(const Connection& display, const std::vector<std::string>& command, bool freshFolders)
{
    constexpr auto kSettled = std::chrono::milliseconds(250);
    // Between two looks; a look at a window of this size takes about half a
    // millisecond of the X server's time, which both sides pay alike.
    constexpr useconds_t kLookInterval = 200;

    std::optional<FreshFolders> folders;
    std::vector<std::string> environment;
    if (freshFolders) {
        folders.emplace();
        environment = folders->environment();
    }

    const Clock::time_point start = Clock::now();
    const pid_t child = spawn(command, freshFolders ? &environment : nullptr);
    const xcb_window_t window = waitForMappedWindow(display, child);
    const Clock::time_point mapped = Clock::now();

    const auto geometry
        = owned(xcb_get_geometry_reply(display.connection, xcb_get_geometry(display.connection, window), nullptr));
    if (!geometry)
        fail("the window went away as soon as it was shown");

    std::optional<std::uint64_t> settledPixels;
    Clock::time_point firstSeen = start;
    Clock::time_point lastChange = Clock::now();
    while (Clock::now() - lastChange < kSettled) {
        const std::optional<std::uint64_t> pixels = windowPixels(display, window);
        const Clock::time_point seen = Clock::now();
        if (pixels != settledPixels) {
            settledPixels = pixels;
            firstSeen = seen;
            lastChange = seen;
        }
        usleep(kLookInterval);
    }
    closeWindow(display, window);
    waitForEnd(child, command.front());
    // The events of the closed window are of no further interest.
    while (auto* event = xcb_poll_for_event(display.connection))
        std::free(event);
    return { bench::millisecondsBetween(start, mapped), geometry->width, geometry->height,
        bench::millisecondsBetween(start, firstSeen) };
}

// "a,b,c" as {"a", "b", "c"}.
std::vector<std::string> splitNames(const std::string& names)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t comma; (comma = names.find(',', from)) != std::string::npos; from = comma + 1)
        parts.push_back(names.substr(from, comma - from));
    parts.push_back(names.substr(from));
    return parts;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 20;
    double goal = 1.15;
    bool freshFolders = false;
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> commands;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            commands.emplace_back();
        else if (!commands.empty())
            commands.back().push_back(argv[i]);
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--goal") == 0 && i + 1 < argc)
            goal = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--names") == 0 && i + 1 < argc)
            names = splitNames(argv[++i]);
        else if (std::strcmp(argv[i], "--fresh-folders") == 0)
            freshFolders = true;
    }
    const bool complete = std::all_of(
        commands.begin(), commands.end(), [](const std::vector<std::string>& command) { return !command.empty(); });
    if (commands.size() < 2 || !complete || runs < 1 || goal <= 0) {
        std::fprintf(stderr,
            "usage: bench-observe [--runs N] [--goal RATIO] [--names NAME,...] [--fresh-folders] -- BASELINE... "
            "[-- FLOOR...]... -- PROGRAM...\n");
        return 2;
    }
    const std::size_t programSide = commands.size() - 1;
    names.resize(programSide);
    for (std::string& name : names) {
        if (name.empty())
            name = "text window";
    }

    const Connection display = connectToDisplay();
    const Start first = observeStart(display, commands[programSide], freshFolders);
    for (std::size_t side = 0; side < programSide; ++side) {
        for (std::string& argument : commands[side]) {
            if (argument == "@SIZE@")
                argument = std::to_string(first.width) + 'x' + std::to_string(first.height);
        }
        observeStart(display, commands[side], freshFolders);
    }

    std::vector<std::vector<double>> times(commands.size());
    std::vector<std::vector<double>> mappedTimes(commands.size());
    for (int run = 0; run < runs; ++run) {
        // Taking turns, forwards and backwards, evens out whatever the previous start left behind.
        for (std::size_t turn = 0; turn < commands.size(); ++turn) {
            const std::size_t side = run % 2 == 0 ? turn : commands.size() - 1 - turn;
            const Start observed = observeStart(display, commands[side], freshFolders);
            times[side].push_back(observed.finishedMilliseconds);
            mappedTimes[side].push_back(observed.mappedMilliseconds);
        }
    }
    std::vector<double> medians;
    for (const std::vector<double>& sideTimes : times)
        medians.push_back(bench::median(sideTimes));
    const double program = medians[programSide];
    const double baseline = medians[0];
    char goalText[32];
    std::snprintf(goalText, sizeof goalText, "<= %.2fx", goal);
    bench::printFigure("Start-up: seen on the X server", program, "ms", names[0].c_str(), baseline, goalText,
        bench::verdict(program <= goal * baseline));
    for (std::size_t side = 1; side < programSide; ++side) {
        bench::printFigure("  the program, older floor", program, "ms", names[side].c_str(), medians[side], "",
            bench::Verdict::NoGoal);
    }
    for (std::size_t side = 1; side < programSide; ++side) {
        const std::string figure = "  " + names[0] + ", older floor";
        bench::printFigure(
            figure.c_str(), baseline, "ms", names[side].c_str(), medians[side], "", bench::Verdict::NoGoal);
    }
    const auto fastest
        = [](const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); };
    const double programMapped = bench::median(mappedTimes[programSide]);
    const double baselineMapped = bench::median(mappedTimes[0]);
    bench::note("%d starts each of the shipped program and %zu floor%s, taking turns, watched from another X client%s; "
                "window %dx%d; fastest %.2f ms (%s %.2f ms)",
        runs, programSide, programSide == 1 ? "" : "s",
        freshFolders ? ", each start with empty user folders of its own" : "", first.width, first.height,
        fastest(times[programSide]), names[0].c_str(), fastest(times[0]));
    bench::note("window mapped at %.2f ms (%s %.2f ms); from there to its finished pixels %.2f ms (%.2f ms)",
        programMapped, names[0].c_str(), baselineMapped, program - programMapped, baseline - baselineMapped);
    xcb_disconnect(display.connection);
    return 0;
}
