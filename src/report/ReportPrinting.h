#pragma once

#include <memory>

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

// Prints a whole document.
void printDocument(const QTextDocument& document, QPrinter& printer);

// Prints the cursor's selection alone, or its whole document when nothing is
// selected, as the report window prints its view.
void printSelectionOrDocument(const QTextCursor& cursor, QPrinter& printer);
