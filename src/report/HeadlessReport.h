#pragma once

#include "BirthDetails.h"
#include "ReportComposer.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

class QTextDocument;

// The reading without windows: birth details from the command line or from a
// reading file, checked by the same rules as the birth-details window, and the
// same report as the report window, written as plain text, HTML or PDF.

enum class HeadlessFormat { Text, Html, Pdf };

struct HeadlessRequest {
    // Either a reading file, or the four details as the window's lists show them.
    QString readingFile;
    QString name;
    QString day;
    QString month;
    QString year;
    HeadlessFormat format = HeadlessFormat::Text;
    QString outputPath; // empty: standard output (plain text and HTML only)
};

// Reads the command line (program name first). An error text on bad usage.
std::variant<HeadlessRequest, QString> parseHeadlessArguments(const QStringList& arguments);

// The birth details of a request, checked as the birth-details window checks
// them; the refusal's message otherwise.
std::variant<BirthDetails, QString> resolveBirthDetails(const HeadlessRequest& request);

// Composes the report of the details into an empty document.
void composeReportDocument(QTextDocument& document, const BirthDetails& details);

// Writes the document in the requested form to the requested place; an error
// text when that fails.
std::optional<QString> writeHeadlessReport(const QTextDocument& document, const HeadlessRequest& request);

// The whole run: parse, resolve, compose, write. Returns the exit code; errors
// go to standard error.
int runHeadlessReport(const QStringList& arguments);
