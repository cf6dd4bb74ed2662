// orvalith-report: a reading without the windows, for scripts and servers.
#include "HeadlessReport.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // Fonts and PDF output need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runHeadlessReport(QGuiApplication::arguments());
}
