/*
 * Renders through the caller's print function into an in-memory PDF with the printer's version,
 * resolution, page layout, title and creator; an empty array means the buffer failed to open,
 * printing failed, or the bytes lack their end mark.
 */
#include "ReportPrinting.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

QByteArray printedPdf(const QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& print)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        if (!buffer.open(QIODevice::WriteOnly))
            return {};
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(printer.pdfVersion());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (!print(writer))
            return {};
    }
    // A PDF is complete only with its end-of-file mark after the trailer.
    if (!pdf.trimmed().endsWith("%%EOF"))
        return {};
    return pdf;
}
