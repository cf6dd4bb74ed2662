#pragma once

#include "Reading.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextCursor;
class QTextDocument;

// Printing a report. A cursor's selection alone decides what goes to paper:
// the selected text when there is a selection, otherwise the whole document.
// The printer's own range setting is not consulted. The text keeps its
// formatting and runs over as many pages as it needs; margins and page size
// are those of the printer's page layout.

// A document holding exactly the cursor's selection, formatting and the
// source document's default font included; nullptr when nothing is selected.
std::unique_ptr<QTextDocument> selectionDocument(const QTextCursor& cursor);

// The title a printed reading carries (in a PDF's document information, and
// in a print queue): "Orvalith reading – " and the name.
QString readingDocumentTitle(const QString& personName);

// The reading's Tree as an SVG file: its title the printed report's, its
// description the marks in words.
QByteArray readingTreeSvg(const Reading& reading);

// The PDF file proposed for printing a reading to a file: its title as the
// file name, in `documentsFolder` when that folder exists, else in
// `homeFolder`. Characters a file name cannot hold become "-".
QString proposedPdfPath(const QString& personName, const QString& documentsFolder, const QString& homeFolder);

// A picture printed above a document's text on its first page, centred: its
// size in logical pixels (96 to the inch), and its painting from (0, 0) in
// those pixels.
struct PictureAbove {
    QSizeF size;
    std::function<void(QPainter&)> paint;
};

// Prints a whole document, below `above` when there is one; false when the
// printer could not start or finish.
bool printDocument(const QTextDocument& document, QPagedPaintDevice& printer, const PictureAbove* above = nullptr);

// Prints the cursor's selection alone, or its whole document when nothing is
// selected, as the report window prints its view.
bool printSelectionOrDocument(const QTextCursor& cursor, QPagedPaintDevice& printer);

// The PDF that printing with `printer` to a file would make, made in memory
// (page layout, resolution and title are the printer's), so that it reaches
// its file through the one safe writer, whole or not at all. Empty when the
// printing failed or the PDF came out incomplete. In orvalith_report_printing,
// with Qt Print Support, which the windowed program loads only to print.
QByteArray printedPdf(const QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& print);
