#pragma once

#include "BirthDetails.h"
#include "SafeFileWriter.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

class QTextDocument;

// The reading without windows: birth details from the command line or from
// reading files, checked by the same function and in the same order as the
// birth-details window checks them, and the same report as the report window,
// written as plain text, HTML, PDF or JSON; or the reading's Tree of Life as
// a picture, SVG or PNG, as the reading window marks it.

enum class HeadlessFormat { Text, Html, Pdf, Json, Svg, Png };

// The pixels a PNG picture has to each of the window's pixels when --scale
// does not say.
inline constexpr int kDefaultPngScale = 2;

// What a report shows beyond its format: the PNG's scale, and whether the
// HTML and PDF reports carry the Tree's picture above their text.
struct HeadlessPictureOptions {
    int scale = kDefaultPngScale;
    bool withTree = false;
};

// Exit codes: done; details refused or a file unreadable or unwritable; a
// wrong command line.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// The name a reading file given as "-" stands for: standard input.
inline constexpr const char* kStandardInput = "-";

struct HeadlessRequest {
    // Reading files ("-" is standard input), or else the four details as the
    // window's lists show them.
    QStringList readingFiles;
    QString name;
    QString day;
    QString month;
    QString year;
    HeadlessFormat format = HeadlessFormat::Text;
    HeadlessPictureOptions picture;
    QString outputPath; // one output to this file; empty: standard output
    QString outputFolder; // one output per reading file, named after it
};

// What --help and --version ask for: a text for standard output, then exit 0.
struct HeadlessInformation {
    QString text;
};

// A wrong command line: the reason, for standard error, then exit 2.
struct HeadlessUsageError {
    QString reason;
};

using HeadlessCommand = std::variant<HeadlessRequest, HeadlessInformation, HeadlessUsageError>;

// Reads the command line (program name first).
HeadlessCommand parseHeadlessArguments(const QStringList& arguments);

// The birth details of the request's details or of one reading file, checked
// as the birth-details window checks them; the refusal's message otherwise.
std::variant<BirthDetails, QString> resolveBirthDetails(
    const HeadlessRequest& request, const QString& readingFile = {});

// Composes the report of the details into an empty document.
void composeReportDocument(QTextDocument& document, const BirthDetails& details);

// The report's plain text as the report window shows it, ending with exactly
// one line end.
QString reportPlainText(const QTextDocument& document);

// Where each output of a request goes: the file named after each reading file
// in the output folder, or the one output path (empty: standard output).
QString outputPathFor(const HeadlessRequest& request, const QString& readingFile);

// Writes the report of the details in the requested form to `outputPath`
// (empty: standard output), never over one of `inputs`; an error text when
// that fails, and then nothing was written.
std::optional<QString> writeHeadlessReport(const BirthDetails& details, HeadlessFormat format,
    const QString& outputPath, const QList<FileIdentity>& inputs = {}, const HeadlessPictureOptions& picture = {});

// The files a request reads, which none of its outputs may replace: its
// reading files, and standard input's file when "-" reads a redirected file.
QList<FileIdentity> inputIdentities(const HeadlessRequest& request);

// The whole run: parse, then resolve, compose and write each reading.
// Returns the exit code; errors go to standard error, one line each.
int runHeadlessReport(const QStringList& arguments);
