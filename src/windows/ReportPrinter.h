#pragma once

#include "UiServices.h"

#include <QString>

class QPrinter;
class QTextCursor;
class QWidget;

// Printing needs Qt Print Support, a library the program would otherwise load
// at every start though most starts never print. So the printing lives in a
// module of its own, liborvalith-printing.so, opened the first time something
// prints; this is what the module offers.
class ReportPrinter {
public:
    // Asks through `services` for a printer, the Selection range preselected
    // when the cursor has a selection, and prints the selection alone or else
    // the cursor's whole document. A PDF reaches its file whole or not at
    // all; a failure to write it is shown through `services`. A cancelled
    // dialog prints and shows nothing. The document is titled after
    // `personName`.
    virtual void printReport(
        QWidget* parent, UiServices& services, const QTextCursor& cursor, const QString& personName) const = 0;

    // The system's printer dialog for `printer`, with the page-range choice
    // disabled and `preselected` chosen; false when cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) const = 0;

protected:
    ~ReportPrinter() = default;
};

// The module's entry point, a C function returning its one ReportPrinter.
inline constexpr const char* kReportPrinterEntry = "orvalithReportPrinter";
using ReportPrinterEntry = const ReportPrinter* (*)();

// Where the program looks for the module: the library folder beside the
// folder of its executable, as installed (/usr/bin and
// /usr/lib/x86_64-linux-gnu/orvalith) and as built.
QString printingModulePath();

// The module's printer, the module opened on the first call and kept open;
// nullptr when it cannot be opened, and then `problem` (when given) says why.
const ReportPrinter* reportPrinter(QString* problem = nullptr);
