#include "Program.h"

#include "AppContext.h"
#include "ApplicationSetup.h"
#include "DesktopActivation.h"
#include "QtInstanceServices.h"
#include "QtUiServices.h"
#include "Startup.h"
#include "Version.h"
#include "VisibleText.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kUsage = "Usage: orvalith [READING.kab]\n"
                               "\n"
                               "Kabbalah astrology readings on the Tree of Life. Given a saved reading\n"
                               "(READING.kab), starts with it opened, or hands it to the copy of the program\n"
                               "already running.\n"
                               "\n"
                               "Options:\n"
                               "  -h, --help  Show this help and end.\n"
                               "  --version   Show the version and end.\n"
                               "  --          What follows is the reading file, even when it starts with -.\n"
                               "\n"
                               "Qt's own options, such as -platform, are taken as well.\n";

enum class Information { None, Help, Version };

// --help, -h or --version, answered before Qt starts: they need no display,
// and leave the single-instance lock alone.
Information informationAskedFor(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break; // a reading file follows
        if (argument == "--help" || argument == "-h")
            return Information::Help;
        if (argument == "--version")
            return Information::Version;
    }
    return Information::None;
}

// The reading file among the arguments that Qt has left (empty for none),
// or, in `unknownOption`, the first option that is neither Qt's nor ours.
QString readingFileArgument(const QStringList& arguments, QString& unknownOption)
{
    QString readingFile;
    bool onlyFiles = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!onlyFiles && argument == QLatin1String("--")) {
            onlyFiles = true;
        } else if (!onlyFiles && argument.startsWith(QLatin1Char('-'))) {
            unknownOption = argument;
            return {};
        } else if (readingFile.isEmpty()) {
            readingFile = argument;
        }
    }
    return readingFile;
}

// On X11 and Wayland desktops Qt aborts with a long diagnostic when there is
// no display to connect to. Say it in one line, with the way out, instead.
bool displayAvailable(int argc, char* argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

} // namespace

int runOrvalith(int argc, char* argv[], ServicesChoice chooseServices)
{
    switch (informationAskedFor(argc, argv)) {
    case Information::Help:
        std::fputs(kUsage, stdout);
        return 0;
    case Information::Version:
        std::printf("orvalith %s\n", kVersionNumber);
        return 0;
    case Information::None:
        break;
    }
    if (!displayAvailable(argc, argv)) {
        std::fputs("orvalith: no display found (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop "
                   "session, or without one under Xvfb: xvfb-run -a orvalith\n",
            stderr);
        return 1;
    }

    // Qt's X11 support takes the launch token from the environment as it starts.
    const QByteArray launchToken = desktopActivation::launchToken();
    QApplication application(argc, argv);
    // Qt has taken its own options out of the arguments; what is left is
    // ours: at most a reading file, as the desktop passes it for "Open With"
    // and a double-click (Exec=orvalith %f).
    QString unknownOption;
    const QString readingFile = readingFileArgument(QCoreApplication::arguments(), unknownOption);
    if (!unknownOption.isEmpty()) {
        std::fputs(qPrintable(QStringLiteral("orvalith: unknown option %1; orvalith --help lists the options\n")
                                  .arg(withVisibleControlCharacters(unknownOption))),
            stderr);
        return 2;
    }
    prepareApplication();
    QtUiServices platformServices;
    UiServices& services = chooseServices ? chooseServices(platformServices) : platformServices;

    QtInstanceServices instances;
    AppContext context(services);
    if (startOrvalith(context, instances, readingFile, launchToken) != StartupOutcome::ShowingBirthDetails)
        return 0;
    return application.exec();
}
