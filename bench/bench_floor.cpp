#include "PaintWatch.h"

#include <QLabel>
#include <QScreen>
#include <QSize>

#include <cstdio>
#include <cstring>

// The floor for the start-up and memory figures: a bare Qt Widgets window of
// the birth-details window's size, shown, painted once, and gone. Links Qt
// Widgets and nothing else, and decides "painted" exactly as the program's
// start-up benchmark does.
//
//   bench-floor [--size WIDTHxHEIGHT] [--text] [--frame | --stay]
//
// Prints "app_ms=<application ready> paint_ms=<first paint> peak_kb=<VmHWM>",
// times since process start, and exits. With --text the window shows one
// line of text, which costs Qt its font set-up. With --frame it then hides
// the window and shows a bare maximized one, as the program shows its frame,
// and prints the peak memory once that one has been painted too. With --stay
// it prints nothing and keeps its window until the window is closed, for an
// observer outside the process.
int main(int argc, char* argv[])
{
    QSize size(496, 407);
    bool showFrame = false;
    bool showText = false;
    bool stay = false;
    for (int i = 1; i < argc; ++i) {
        int width = 0;
        int height = 0;
        if (std::strcmp(argv[i], "--frame") == 0)
            showFrame = true;
        else if (std::strcmp(argv[i], "--text") == 0)
            showText = true;
        else if (std::strcmp(argv[i], "--stay") == 0)
            stay = true;
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc
            && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            size = QSize(width, height);
    }

    bench::PaintWatchApplication application(argc, argv);
    const double applicationReady = bench::millisecondsSinceProcessStart();
    QWidget window;
    window.setObjectName(QStringLiteral("floor"));
    window.setFixedSize(size);
    if (showText)
        (new QLabel(QStringLiteral("Enter your name and date of birth"), &window))->move(10, 10);
    if (stay) {
        window.show();
        return application.exec();
    }
    QWidget frame;
    frame.setObjectName(QStringLiteral("floorFrame"));
    application.watchPaints({ QStringLiteral("floor") }, [&] {
        std::printf("app_ms=%.3f paint_ms=%.3f", applicationReady, bench::millisecondsSinceProcessStart());
        if (!showFrame) {
            std::printf(" peak_kb=%ld\n", bench::peakResidentKilobytes());
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
        }
        application.watchPaints({ QStringLiteral("floorFrame") }, [] {
            std::printf(" peak_kb=%ld\n", bench::peakResidentKilobytes());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        QTimer::singleShot(0, &frame, [&] {
            window.hide();
            frame.setGeometry(window.screen()->availableGeometry());
            frame.showMaximized();
        });
    });
    window.show();
    return application.exec();
}
