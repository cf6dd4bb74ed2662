/*
 * Turns a command line into reports: parseHeadlessArguments checks the options and yields help or
 * version text, a usage error, or a HeadlessRequest, and runHeadlessReport acts on that result.
 * For each reading, resolveBirthDetails takes the details from the command line, a .kab file or
 * standard input, and writeReport computes the reading and renders it as text, HTML, PDF, JSON,
 * SVG or PNG. writeBytes then sends the result to standard output, to the --output file, or to a
 * file in --output-dir named by outputPathFor. The identities of all input files are gathered
 * before anything is written, and the readings of one run share a single TreePngsKept. Each
 * failure goes to standard error as one line and sets the exit code, but the remaining readings
 * are still written.
 */
#include "HeadlessReport.h"

#include "Reading.h"
#include "ReadingFile.h"
#include "ReadingJson.h"
#include "RefusalMessages.h"
#include "ReportComposer.h"
#include "ReportDocumentSink.h"
#include "ReportPrinting.h"
#include "SafeFileWriter.h"
#include "TreePictureFiles.h"
#include "Version.h"
#include "VisibleText.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <QTextDocument>

#include <array>
#include <cstdio>

namespace {

// The prefix of every line printError writes and the first word of the --version line.
constexpr const char* kProgram = "orvalith-report";

// One row per HeadlessFormat, linking the enum to the --format spelling and the output-folder file
// extension.
struct FormatName {
    HeadlessFormat format;
    const char* name; // as --format takes it
    const char* extension; // of the files written into an output folder
};

// formatName reads a row by the enum's numeric value, so the rows must stay in the enum's order.
// The find_if in parseHeadlessArguments searches the rows by name instead.
constexpr std::array<FormatName, 6> kFormats = { {
    { HeadlessFormat::Text, "text", "txt" },
    { HeadlessFormat::Html, "html", "html" },
    { HeadlessFormat::Pdf, "pdf", "pdf" },
    { HeadlessFormat::Json, "json", "json" },
    { HeadlessFormat::Svg, "svg", "svg" },
    { HeadlessFormat::Png, "png", "png" },
} };

// Indexes kFormats directly with no bounds check, so every HeadlessFormat value needs its own row.
const FormatName& formatName(HeadlessFormat format) { return kFormats[static_cast<std::size_t>(format)]; }

// Shown above the option list by --help, through setApplicationDescription.
const char* const kDescription = "Gives the Kabbalah astrology reading of a name and a date of birth, or of saved\n"
                                 "readings (.kab), as the report window shows it, or the reading's Tree of Life\n"
                                 "as a picture (SVG or PNG), marked as the reading window marks it.\n"
                                 "\n"
                                 "Exit codes: 0 done; 1 details refused, or a file that cannot be read or\n"
                                 "written; 2 a wrong command line.";

// Reads at most kReadingFileReadLimit bytes from stdin. It yields nullopt when stdin cannot be
// opened or a read error is flagged; otherwise it returns parseReadingFile's own result.
std::optional<ReadingFileLines> readStandardInput()
{
    // A QFile with no name, which open() binds to the C stream.
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = input.read(kReadingFileReadLimit);
    if (input.error() != QFileDevice::NoError)
        return std::nullopt;
    return parseReadingFile(content);
}

// Bytes to a file, whole or not at all, or to standard output.
std::optional<QString> writeBytes(const QByteArray& bytes, const QString& outputPath, const QList<FileIdentity>& inputs)
{
    // An empty path means standard output. A short fwrite or a failed fflush both count as
    // failure, so a closed pipe is reported.
    if (outputPath.isEmpty()) {
        if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) != std::size_t(bytes.size())
            || std::fflush(stdout) != 0)
            return QStringLiteral("Could not write to standard output.");
        return std::nullopt;
    }
    // The inputs' identities are passed through so writeFileWhole can compare the target with the
    // files being read; result.reason is quoted in the message.
    const FileWriteResult result = writeFileWhole(outputPath, bytes, inputs);
    if (!result.written)
        return QStringLiteral("Could not write %1: %2").arg(outputPath, result.reason);
    return std::nullopt;
}

// The HTML report with the Tree inline at the top of its body, above the text.
QByteArray htmlWithTree(const QString& html, const QByteArray& svg)
{
    // Converted to UTF-8 bytes first, so the SVG bytes are spliced in without any re-encoding.
    QByteArray page = html.toUtf8();
    QByteArray element = svg;
    // Inside an HTML page the SVG element stands without its XML declaration.
    if (element.startsWith("<?xml"))
        element.remove(0, element.indexOf("?>") + 2);
    // Finds the first "<body" and the '>' that ends that tag. For "<body style='x'>" the div goes
    // right after the '>', as the first child of body. With no body tag the result is empty, which
    // writeReport reports as failing to make the HTML.
    const qsizetype body = page.indexOf("<body");
    const qsizetype bodyEnd = body < 0 ? -1 : page.indexOf('>', body);
    if (bodyEnd < 0)
        return {};
    // The SVG is trimmed so that no leftover newline from the removed declaration sits inside the
    // div.
    page.insert(bodyEnd + 1, "\n<div>" + element.trimmed() + "</div>");
    return page;
}

// One line on standard error, whatever the message quotes.
void printError(const QString& message)
{
    // withVisibleControlCharacters keeps a message that quotes file text or paths on one line, so
    // each error stays a single line of stderr.
    const QByteArray line
        = (QLatin1String(kProgram) + QLatin1String(": ") + withVisibleControlCharacters(message) + QLatin1Char('\n'))
              .toLocal8Bit();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

// Checks run in a fixed order: parse errors first, then help (which wins over version), then the
// source of the details, the format, the scale, --with-tree and the outputs. Only the first
// problem found is reported.
HeadlessCommand parseHeadlessArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    const QCommandLineOption helpOption(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help and end."));
    const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("Show the version and end."));
    const QCommandLineOption fileOption(QStringLiteral("file"),
        QStringLiteral("A saved reading (.kab); - for standard input."), QStringLiteral("path"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("The name."), QStringLiteral("name"));
    const QCommandLineOption dayOption(
        QStringLiteral("day"), QStringLiteral("Day of birth, 1 to 31."), QStringLiteral("day"));
    const QCommandLineOption monthOption(
        QStringLiteral("month"), QStringLiteral("Month of birth, as January."), QStringLiteral("month"));
    const QCommandLineOption yearOption(
        QStringLiteral("year"), QStringLiteral("Year of birth, 1900 to 2050."), QStringLiteral("year"));
    const QCommandLineOption formatOption(QStringLiteral("format"),
        QStringLiteral("text, html, pdf or json; svg or png for the Tree of Life alone."), QStringLiteral("format"),
        QStringLiteral("text"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
        QStringLiteral("PNG pixels to each pixel of the window's Tree, 1 to 8 (default 2)."), QStringLiteral("n"));
    const QCommandLineOption withTreeOption(
        QStringLiteral("with-tree"), QStringLiteral("Put the Tree of Life above the text of an HTML or PDF report."));
    const QCommandLineOption outputOption(QStringLiteral("output"),
        QStringLiteral("Write to this file instead of standard output."), QStringLiteral("path"));
    const QCommandLineOption outputFolderOption(QStringLiteral("output-dir"),
        QStringLiteral("Write one file per reading file into this folder, named after it."), QStringLiteral("folder"));
    parser.addOptions({ helpOption, versionOption, fileOption, nameOption, dayOption, monthOption, yearOption,
        formatOption, scaleOption, withTreeOption, outputOption, outputFolderOption });
    parser.addPositionalArgument(QStringLiteral("readings"),
        QStringLiteral("Saved readings (.kab), as many as wanted with --output-dir; - for standard input."),
        QStringLiteral("[READING.kab...]"));

    // parse(), unlike process(), does not exit the program, so a bad option comes back as a
    // HeadlessUsageError with exit code 2.
    if (!parser.parse(arguments))
        return HeadlessUsageError { parser.errorText() };
    if (parser.isSet(helpOption))
        return HeadlessInformation { parser.helpText() };
    if (parser.isSet(versionOption))
        return HeadlessInformation { QStringLiteral("%1 %2\n").arg(
            QLatin1String(kProgram), QLatin1String(kVersionNumber)) };

    HeadlessRequest request;
    // Files given with --file come before positional ones; "-" in either place stands for standard
    // input.
    request.readingFiles = parser.values(fileOption) + parser.positionalArguments();
    request.name = parser.value(nameOption);
    request.day = parser.value(dayOption);
    request.month = parser.value(monthOption);
    request.year = parser.value(yearOption);
    request.outputPath = parser.value(outputOption);
    request.outputFolder = parser.value(outputFolderOption);

    // Setting any one of the four detail options counts as asking for details, even with an empty
    // value.
    const bool anyDetail
        = parser.isSet(nameOption) || parser.isSet(dayOption) || parser.isSet(monthOption) || parser.isSet(yearOption);
    // Equal sides mean both or neither. With files and --day, the test is false == false; with no
    // files and no details, it is true == true. Both are refused.
    if (request.readingFiles.isEmpty() == !anyDetail)
        return HeadlessUsageError { QStringLiteral(
            "Give either reading files, or --name, --day, --month and --year.") };
    // --name may be left out and then stays empty, but day, month and year must all be set. For
    // example, --name alone is refused here.
    if (anyDetail && !(parser.isSet(dayOption) && parser.isSet(monthOption) && parser.isSet(yearOption)))
        return HeadlessUsageError { QStringLiteral("--day, --month and --year are all needed.") };

    // Matched in lower case, so "PDF" is accepted. The default is "text", and the error quotes the
    // value exactly as it was typed.
    const QString format = parser.value(formatOption).toLower();
    const auto known = std::find_if(kFormats.begin(), kFormats.end(),
        [&format](const FormatName& candidate) { return format == QLatin1String(candidate.name); });
    if (known == kFormats.end()) {
        return HeadlessUsageError { QStringLiteral("Unknown format \"%1\": use text, html, pdf, json, svg or png.")
                                        .arg(parser.value(formatOption)) };
    }
    request.format = known->format;

    // With no --scale the scale keeps HeadlessPictureOptions' own default. "2.5" or "0" fails the
    // whole-number or range test.
    if (parser.isSet(scaleOption)) {
        if (request.format != HeadlessFormat::Png)
            return HeadlessUsageError { QStringLiteral("--scale is for --format png.") };
        bool whole = false;
        request.picture.scale = parser.value(scaleOption).toInt(&whole);
        if (!whole || request.picture.scale < kPictureScaleMin || request.picture.scale > kPictureScaleMax)
            return HeadlessUsageError { QStringLiteral("--scale takes a whole number from %1 to %2, not \"%3\".")
                                            .arg(kPictureScaleMin)
                                            .arg(kPictureScaleMax)
                                            .arg(parser.value(scaleOption)) };
    }
    request.picture.withTree = parser.isSet(withTreeOption);
    if (request.picture.withTree && request.format != HeadlessFormat::Html && request.format != HeadlessFormat::Pdf)
        return HeadlessUsageError { QStringLiteral("--with-tree is for --format html or pdf.") };

    if (parser.isSet(outputOption) && parser.isSet(outputFolderOption))
        return HeadlessUsageError { QStringLiteral("Give --output or --output-dir, not both.") };
    // This check also refuses --output together with several files, since they would all land in
    // one path.
    if (request.outputFolder.isEmpty() && request.readingFiles.size() > 1)
        return HeadlessUsageError { QStringLiteral("Several reading files need --output-dir.") };
    // Folder outputs are named after reading files, so command-line details and "-" have no name
    // to give and are refused.
    if (!request.outputFolder.isEmpty()) {
        if (anyDetail)
            return HeadlessUsageError { QStringLiteral(
                "--output-dir names its files after reading files; use --output.") };
        if (request.readingFiles.contains(QLatin1String(kStandardInput)))
            return HeadlessUsageError { QStringLiteral(
                "Standard input (-) has no name to give a file in --output-dir.") };
        // Two files with the same complete base name collide: a/x.kab and b/x.kab would both
        // become x.txt in the folder.
        QSet<QString> outputs;
        for (const QString& file : std::as_const(request.readingFiles)) {
            const QString output = outputPathFor(request, file);
            if (outputs.contains(output))
                return HeadlessUsageError {
                    QStringLiteral("Two reading files would both be written to %1.").arg(output)
                };
            outputs.insert(output);
        }
    }
    // PDF bytes are never sent to standard output; they always need a file path.
    if (request.format == HeadlessFormat::Pdf && request.outputPath.isEmpty() && request.outputFolder.isEmpty())
        return HeadlessUsageError { QStringLiteral("A PDF report needs --output or --output-dir.") };
    return request;
}

// Returns the accepted BirthDetails or a message to print. An empty readingFile means the
// command-line details are used.
std::variant<BirthDetails, QString> resolveBirthDetails(const HeadlessRequest& request, const QString& readingFile)
{
    // The command-line values are the default; reading a file or stdin replaces all four of them.
    ReadingFileLines lines { request.name, request.day, request.month, request.year };
    if (readingFile == QLatin1String(kStandardInput)) {
        const auto read = readStandardInput();
        if (!read)
            return QString::fromLatin1(kCheckTheFileMessage);
        lines = *read;
    } else if (!readingFile.isEmpty()) {
        // A path without the reading-file extension is refused with the same message as an
        // unreadable file, without being opened.
        const auto read = hasReadingFileExtension(readingFile) ? readReadingFile(readingFile) : std::nullopt;
        if (!read)
            return QString::fromLatin1(kCheckTheFileMessage);
        lines = *read;
    }
    // The limit is counted in QString UTF-16 units. A name too long in a file gets the generic
    // file message, while one typed on the command line gets its own message.
    if (lines.name.size() > kNameLengthLimit) {
        if (!readingFile.isEmpty())
            return QString::fromLatin1(kCheckTheFileMessage);
        return QStringLiteral("The name is longer than the %1 characters a name may have.").arg(kNameLengthLimit);
    }

    // toStdString gives UTF-8, which is the form birthDetailsFromEntries takes its entries in.
    const std::string name = lines.name.toStdString();
    const std::string day = lines.day.toStdString();
    const std::string month = lines.month.toStdString();
    const std::string year = lines.year.toStdString();
    const auto accepted = birthDetailsFromEntries({ name, day, month, year });
    // A day, month or year not in the lists is quoted back as it was entered; the other refusals
    // carry no value.
    if (const auto* refusal = std::get_if<BirthDetailsRefusal>(&accepted)) {
        switch (*refusal) {
        case BirthDetailsRefusal::DayNotListed:
            return refusalMessage(*refusal, lines.day);
        case BirthDetailsRefusal::MonthNotListed:
            return refusalMessage(*refusal, lines.month);
        case BirthDetailsRefusal::YearNotListed:
            return refusalMessage(*refusal, lines.year);
        default:
            return refusalMessage(*refusal);
        }
    }
    return std::get<BirthDetails>(accepted);
}

// When no reading can be computed, the document is left as it was.
void composeReportDocument(QTextDocument& document, const BirthDetails& details)
{
    const std::optional<Reading> reading = ComputeReading(details);
    if (!reading)
        return; // accepted details always have a reading
    ReportDocumentSink sink(document);
    ComposeReport(sink, *reading);
}

// Trailing newlines are collapsed to exactly one: "abc\n\n\n" becomes "abc\n", and an empty
// document becomes "\n".
QString reportPlainText(const QTextDocument& document)
{
    QString text = document.toPlainText();
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text + QLatin1Char('\n');
}

// Without a folder, every reading shares --output, which may be empty for stdout. With one,
// "dir/my.reading.kab" in format text gives "<folder>/my.reading.txt", cleaned of "./" and doubled
// separators.
QString outputPathFor(const HeadlessRequest& request, const QString& readingFile)
{
    if (request.outputFolder.isEmpty())
        return request.outputPath;
    const QString fileName = QFileInfo(readingFile).completeBaseName() + QLatin1Char('.')
        + QLatin1String(formatName(request.format).extension);
    return QDir::cleanPath(QDir(request.outputFolder).filePath(fileName));
}

namespace {

// The picture and JSON formats return before a report document is built; only PDF, HTML and text
// compose the document.
std::optional<QString> writeReport(const BirthDetails& details, HeadlessFormat format, const QString& outputPath,
    const QList<FileIdentity>& inputs, const HeadlessPictureOptions& picture, TreePngsKept& pngs)
{
    const std::optional<Reading> reading = ComputeReading(details);
    if (!reading)
        return QStringLiteral("No reading for these details.");
    // Names the destination in picture and HTML messages when output goes to stdout.
    const QString where = outputPath.isEmpty() ? QStringLiteral("standard output") : outputPath;
    if (format == HeadlessFormat::Json)
        return writeBytes(QJsonDocument(readingToJson(*reading)).toJson(QJsonDocument::Indented), outputPath, inputs);
    if (format == HeadlessFormat::Svg || format == HeadlessFormat::Png) {
        // PNG bytes come through the run's shared TreePngsKept at the requested scale; an empty
        // result means the picture could not be made.
        const QByteArray bytes = format == HeadlessFormat::Svg
            ? readingTreeSvg(*reading)
            : pngs.png(readingPicture(reading->highlight), picture.scale);
        if (bytes.isEmpty())
            return QStringLiteral("Could not make the picture for %1.").arg(where);
        return writeBytes(bytes, outputPath, inputs);
    }

    QTextDocument document;
    composeReportDocument(document, details);
    if (format == HeadlessFormat::Pdf) {
        // The tree painter captures shown by reference, which holds because printedPdf finishes
        // before this block ends. The tree is drawn above the text only with --with-tree.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setDocName(readingDocumentTitle(QString::fromStdString(details.personName)));
        const TreeAppearance shown = readingPicture(reading->highlight);
        const PictureAbove tree { treePictureSize(), [&shown](QPainter& painter) { paintTree(painter, shown); } };
        const PictureAbove* above = picture.withTree ? &tree : nullptr;
        const QByteArray pdf = printedPdf(
            printer, [&document, above](QPagedPaintDevice& device) { return printDocument(document, device, above); });
        if (pdf.isEmpty())
            return QStringLiteral("Could not make the PDF for %1.").arg(outputPath);
        return writeBytes(pdf, outputPath, inputs);
    }
    if (format == HeadlessFormat::Html && picture.withTree) {
        const QByteArray page = htmlWithTree(document.toHtml(), readingTreeSvg(*reading));
        if (page.isEmpty())
            return QStringLiteral("Could not make the HTML for %1.").arg(where);
        return writeBytes(page, outputPath, inputs);
    }
    // Plain HTML, or text with exactly one trailing newline, written as UTF-8.
    const QString content = format == HeadlessFormat::Html ? document.toHtml() : reportPlainText(document);
    return writeBytes(content.toUtf8(), outputPath, inputs);
}

} // namespace

// Each call gets a fresh TreePngsKept, so nothing is kept from one call to the next.
std::optional<QString> writeHeadlessReport(const BirthDetails& details, HeadlessFormat format,
    const QString& outputPath, const QList<FileIdentity>& inputs, const HeadlessPictureOptions& picture)
{
    TreePngsKept pngs;
    return writeReport(details, format, outputPath, inputs, picture, pngs);
}

// A file whose identity cannot be found is left out without any message; the read itself reports
// the problem later.
QList<FileIdentity> inputIdentities(const HeadlessRequest& request)
{
    QList<FileIdentity> inputs;
    for (const QString& readingFile : request.readingFiles) {
        const std::optional<FileIdentity> identity
            = readingFile == QLatin1String(kStandardInput) ? standardInputIdentity() : fileIdentity(readingFile);
        if (identity)
            inputs.append(*identity);
    }
    return inputs;
}

// Returns kExitDone unless a reading is refused or fails to write (kExitRefused), or the command
// line is wrong (kExitUsage).
int runHeadlessReport(const QStringList& arguments)
{
    const HeadlessCommand command = parseHeadlessArguments(arguments);
    if (const auto* information = std::get_if<HeadlessInformation>(&command)) {
        const QByteArray text = information->text.toLocal8Bit();
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
        // A failed flush of the help or version text counts as a failed write.
        return std::fflush(stdout) == 0 ? kExitDone : kExitRefused;
    }
    if (const auto* usage = std::get_if<HeadlessUsageError>(&command)) {
        printError(usage->reason + QLatin1String(" See 'orvalith-report --help'."));
        return kExitUsage;
    }

    const HeadlessRequest& request = std::get<HeadlessRequest>(command);
    // The details of the command line count as one reading without a file.
    const QStringList readings = request.readingFiles.isEmpty() ? QStringList { QString() } : request.readingFiles;
    // Known before anything is written: an output may come before the input
    // it would replace.
    const QList<FileIdentity> inputs = inputIdentities(request);
    // One failed reading marks the run as refused but does not stop the readings after it.
    int exitCode = kExitDone;
    // A single TreePngsKept is shared by every reading of the run.
    TreePngsKept pngs;
    for (const QString& readingFile : readings) {
        // With several files, each message says which file it is about.
        const QString about = readings.size() > 1 ? readingFile + QLatin1String(": ") : QString();
        const auto resolved = resolveBirthDetails(request, readingFile);
        if (const auto* refusal = std::get_if<QString>(&resolved)) {
            printError(about + *refusal);
            exitCode = kExitRefused;
            continue;
        }
        const auto failure = writeReport(std::get<BirthDetails>(resolved), request.format,
            outputPathFor(request, readingFile), inputs, request.picture, pngs);
        if (failure) {
            printError(about + *failure);
            exitCode = kExitRefused;
        }
    }
    return exitCode;
}
