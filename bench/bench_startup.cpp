#include "AppContext.h"
#include "ApplicationSetup.h"
#include "BenchServices.h"
#include "PaintWatch.h"
#include "Startup.h"
#include "WindowDriving.h"
#include "frmMain.h"

#include <QPushButton>

#include <cstdio>
#include <cstring>

// The program's own start, measured: what main() does (the application, its
// preparation, the context, startOrvalith), with services that
// answer nothing and no update reminder, until the birth-details window has
// been painted for the first time.
//
//   bench-startup             prints "app_ms=<application ready>
//                             paint_ms=<first paint> width=<window width>
//                             height=<window height>", times since process start
//   bench-startup --reading   goes on: enters a name and a date, Proceed, and
//                             once the frame and the reading window have been
//                             painted prints "peak_kb=<VmHWM>"
int main(int argc, char* argv[])
{
    const bool showReading = argc > 1 && std::strcmp(argv[1], "--reading") == 0;

    bench::PaintWatchApplication application(argc, argv);
    const double applicationReady = bench::millisecondsSinceProcessStart();
    prepareApplication();
    BenchServices services;
    AppContext context(services.dialogs, [](UiServices&) {});

    application.watchPaints({ QStringLiteral("frmMain") }, [&] {
        const double paintMilliseconds = bench::millisecondsSinceProcessStart();
        frmMain& window = context.mainWindow();
        if (!showReading) {
            std::printf("app_ms=%.3f paint_ms=%.3f width=%d height=%d\n", applicationReady, paintMilliseconds,
                window.width(), window.height());
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
        }
        bench::enterBirthDetails(
            window, QStringLiteral("ANNA MARIA"), QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980"));
        application.watchPaints({ QStringLiteral("frmMdi"), QStringLiteral("frmDisplay") }, [&] {
            std::printf("peak_kb=%ld\n", bench::peakResidentKilobytes());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        // Clicked once this paint is over, as a person would.
        QTimer::singleShot(
            0, &window, [&window] { window.findChild<QPushButton*>(QStringLiteral("cmdProceed"))->click(); });
    });
    if (startOrvalith(context, services.instances) != StartupOutcome::ShowingBirthDetails)
        return 1;
    const int exitCode = QApplication::exec();
    return services.dialogs.messages.isEmpty() ? exitCode : 1;
}
