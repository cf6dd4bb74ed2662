#pragma once

#include <memory>

class QPrinter;
class QTextDocument;
class QTextEdit;

// Printing what a text view holds. The view's selection alone decides what
// goes to paper: the selected text when there is a selection, otherwise the
// whole document. The printer's own range setting is not consulted. The text
// keeps its formatting and runs over as many pages as it needs; margins and
// page size are those of the printer's page layout.

// A document holding exactly the view's selection, formatting and default
// font included; nullptr when nothing is selected.
std::unique_ptr<QTextDocument> SelectionDocument(const QTextEdit& view);

// Prints a whole document, as the report window prints its view.
void PrintDocument(const QTextDocument& document, QPrinter& printer);

// Prints the selection alone, or the whole document when nothing is selected.
void PrintTextView(const QTextEdit& view, QPrinter& printer);
