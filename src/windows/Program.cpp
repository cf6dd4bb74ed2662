#include "Program.h"

#include "AppContext.h"
#include "ApplicationSetup.h"
#include "DesktopActivation.h"
#include "QtUiServices.h"
#include "Startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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
    if (!displayAvailable(argc, argv)) {
        std::fputs("orvalith: no display found (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop "
                   "session, or without one under Xvfb: xvfb-run -a orvalith\n",
            stderr);
        return 1;
    }

    // Qt's X11 support takes the launch token from the environment as it starts.
    const QByteArray launchToken = desktopActivation::launchToken();
    QApplication application(argc, argv);
    prepareApplication();
    QtUiServices platformServices;
    UiServices& services = chooseServices ? chooseServices(platformServices) : platformServices;

    // The one argument the program takes: a reading file to open, as the
    // desktop passes it for "Open With" and a double-click (Exec=orvalith %f).
    const QStringList arguments = QCoreApplication::arguments();
    const QString readingFile = arguments.size() > 1 ? arguments.at(1) : QString();

    AppContext context(services);
    if (startOrvalith(context, readingFile, launchToken) != StartupOutcome::ShowingBirthDetails)
        return 0;
    return application.exec();
}
