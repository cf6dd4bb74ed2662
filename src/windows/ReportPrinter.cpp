#include "ReportPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QString printingModulePath()
{
    return QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(ORVALITH_PRINTING_MODULE_FROM_BIN));
}

const ReportPrinter* reportPrinter(QString* problem)
{
    struct Loaded {
        const ReportPrinter* printer = nullptr;
        QString problem;
    };
    // Tried once: a module that failed to open stays failed until the next
    // start, and one that opened is never unloaded, since Qt Print Support
    // keeps state of its own once used.
    static const Loaded loaded = [] {
        Loaded result;
        QLibrary module(printingModulePath());
        const auto entry = reinterpret_cast<ReportPrinterEntry>(module.resolve(kReportPrinterEntry));
        if (!entry) {
            result.problem = module.errorString();
            return result;
        }
        result.printer = entry();
        if (!result.printer)
            result.problem = QStringLiteral("%1 offers no printer.").arg(module.fileName());
        return result;
    }();
    if (!loaded.printer && problem)
        *problem = loaded.problem;
    return loaded.printer;
}
