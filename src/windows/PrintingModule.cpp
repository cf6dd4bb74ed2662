// liborvalith-printing.so: the report window's printing and the system's
// printer dialog, the program's only users of Qt Print Support, opened the
// first time something prints (ReportPrinter.h).
#include "ReportPrinter.h"

#include "ReportPrinting.h"
#include "SafeFileWriter.h"
#include "VisibleText.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextCursor>

namespace {

class ModulePrinter final : public ReportPrinter {
public:
    void printReport(
        QWidget* parent, UiServices& services, const QTextCursor& cursor, const QString& personName) const override;
    bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) const override;
};

void ModulePrinter::printReport(
    QWidget* parent, UiServices& services, const QTextCursor& cursor, const QString& personName) const
{
    const bool selected = cursor.hasSelection();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(readingDocumentTitle(personName));
    // Without a printer to print on, printing writes a PDF; the file it
    // proposes is named after the reading, where documents are kept.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setOutputFileName(proposedPdfPath(
            personName, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()));
    }
    if (!services.choosePrinter(parent, printer, selected ? PrintRange::Selection : PrintRange::All))
        return;
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        printSelectionOrDocument(cursor, printer);
        return;
    }
    // A PDF is a file like any other the program writes: whole or not at all.
    const QString path = printer.outputFileName();
    const QByteArray pdf = printedPdf(
        printer, [&cursor](QPagedPaintDevice& device) { return printSelectionOrDocument(cursor, device); });
    const FileWriteResult result = pdf.isEmpty()
        ? FileWriteResult { false, QStringLiteral("The PDF could not be made.") }
        : writeFileWhole(path, pdf);
    if (!result.written) {
        services.showMessage(parent,
            QStringLiteral("The report could not be printed to %1.\n%2")
                .arg(withVisibleControlCharacters(QDir::toNativeSeparators(path)), result.reason),
            MessageIcon::Error);
    }
}

bool ModulePrinter::choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) const
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, preselected == PrintRange::Selection);
    dialog.setPrintRange(
        preselected == PrintRange::Selection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

extern "C" Q_DECL_EXPORT const ReportPrinter* orvalithReportPrinter()
{
    static const ModulePrinter printer;
    return &printer;
}
