// orvalith-report: a reading without the windows, for scripts and servers.
#include "HeadlessReport.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Standard error carries the program's own errors only: Qt's notices (such
// as the one about an unset XDG_RUNTIME_DIR) are not errors of the run.
void keepOnlyCriticalMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        const QByteArray line = message.toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(keepOnlyCriticalMessages);
    // Fonts and PDF output need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runHeadlessReport(QGuiApplication::arguments());
}
