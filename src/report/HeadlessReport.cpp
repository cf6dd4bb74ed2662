#include "HeadlessReport.h"

#include "Reading.h"
#include "ReadingFile.h"
#include "ReportPrinting.h"
#include "RefusalMessages.h"
#include "ReportDocumentSink.h"

#include <QCommandLineParser>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

} // namespace

std::variant<HeadlessRequest, QString> parseHeadlessArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption fileOption(
        QStringLiteral("file"), QStringLiteral("A saved reading (.kab)."), QStringLiteral("path"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("The name."), QStringLiteral("name"));
    const QCommandLineOption dayOption(
        QStringLiteral("day"), QStringLiteral("Day of birth, 1 to 31."), QStringLiteral("day"));
    const QCommandLineOption monthOption(
        QStringLiteral("month"), QStringLiteral("Month of birth, as January."), QStringLiteral("month"));
    const QCommandLineOption yearOption(
        QStringLiteral("year"), QStringLiteral("Year of birth, 1900 to 2050."), QStringLiteral("year"));
    const QCommandLineOption formatOption(QStringLiteral("format"), QStringLiteral("text, html or pdf."),
        QStringLiteral("format"), QStringLiteral("text"));
    const QCommandLineOption outputOption(QStringLiteral("output"),
        QStringLiteral("Write to this file instead of standard output."), QStringLiteral("path"));
    parser.addOptions({ fileOption, nameOption, dayOption, monthOption, yearOption, formatOption, outputOption });
    if (!parser.parse(arguments))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().constFirst());

    HeadlessRequest request;
    request.readingFile = parser.value(fileOption);
    request.name = parser.value(nameOption);
    request.day = parser.value(dayOption);
    request.month = parser.value(monthOption);
    request.year = parser.value(yearOption);
    request.outputPath = parser.value(outputOption);

    const bool anyDetail
        = parser.isSet(nameOption) || parser.isSet(dayOption) || parser.isSet(monthOption) || parser.isSet(yearOption);
    if (parser.isSet(fileOption) == anyDetail)
        return QStringLiteral("Give either --file, or --name, --day, --month and --year.");
    if (anyDetail && !(parser.isSet(dayOption) && parser.isSet(monthOption) && parser.isSet(yearOption)))
        return QStringLiteral("--day, --month and --year are all needed.");

    const QString format = parser.value(formatOption).toLower();
    if (format == QLatin1String("text"))
        request.format = HeadlessFormat::Text;
    else if (format == QLatin1String("html"))
        request.format = HeadlessFormat::Html;
    else if (format == QLatin1String("pdf"))
        request.format = HeadlessFormat::Pdf;
    else
        return QStringLiteral("Unknown format \"%1\": use text, html or pdf.").arg(parser.value(formatOption));
    if (request.format == HeadlessFormat::Pdf && request.outputPath.isEmpty())
        return QStringLiteral("A PDF report needs --output.");
    return request;
}

std::variant<BirthDetails, QString> resolveBirthDetails(const HeadlessRequest& request)
{
    ReadingFileLines lines { request.name, request.day, request.month, request.year };
    if (!request.readingFile.isEmpty()) {
        if (!hasReadingFileExtension(request.readingFile))
            return QString::fromLatin1(kCheckTheFileMessage);
        const auto read = readReadingFile(request.readingFile);
        if (!read)
            return QString::fromLatin1(kCheckTheFileMessage);
        lines = *read;
    }

    const std::string name = lines.name.toStdString();
    const std::string day = lines.day.toStdString();
    const std::string month = lines.month.toStdString();
    const std::string year = lines.year.toStdString();
    const auto accepted = birthDetailsFromEntries({ name, day, month, year });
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

void composeReportDocument(QTextDocument& document, const BirthDetails& details)
{
    const std::optional<Reading> reading = ComputeReading(details);
    if (!reading)
        return; // accepted details always have a reading
    ReportDocumentSink sink(document);
    ComposeReport(sink, *reading);
}

std::optional<QString> writeHeadlessReport(const QTextDocument& document, const HeadlessRequest& request)
{
    if (request.format == HeadlessFormat::Pdf) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.outputPath);
        printDocument(document, printer);
        if (!QFile::exists(request.outputPath))
            return QStringLiteral("Could not write %1.").arg(request.outputPath);
        return std::nullopt;
    }

    const QString content = request.format == HeadlessFormat::Html ? document.toHtml() : document.toPlainText() + '\n';
    const QByteArray bytes = content.toUtf8();
    if (request.outputPath.isEmpty()) {
        if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) != std::size_t(bytes.size())
            || std::fflush(stdout) != 0)
            return QStringLiteral("Could not write to standard output.");
        return std::nullopt;
    }
    QFile file(request.outputPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QStringLiteral("Could not write %1: %2").arg(request.outputPath, file.errorString());
    return std::nullopt;
}

int runHeadlessReport(const QStringList& arguments)
{
    QTextStream errors(stderr);
    const auto parsed = parseHeadlessArguments(arguments);
    if (const auto* usage = std::get_if<QString>(&parsed)) {
        errors << "orvalith-report: " << *usage << '\n'
               << "usage: orvalith-report --name NAME --day D --month MONTH --year YYYY"
                  " [--format text|html|pdf] [--output FILE]\n"
                  "       orvalith-report --file READING.kab [--format text|html|pdf] [--output FILE]\n";
        return kExitUsage;
    }
    const HeadlessRequest& request = std::get<HeadlessRequest>(parsed);
    const auto resolved = resolveBirthDetails(request);
    if (const auto* refusal = std::get_if<QString>(&resolved)) {
        errors << "orvalith-report: " << *refusal << '\n';
        return kExitFailure;
    }
    QTextDocument document;
    composeReportDocument(document, std::get<BirthDetails>(resolved));
    if (const auto failure = writeHeadlessReport(document, request)) {
        errors << "orvalith-report: " << *failure << '\n';
        return kExitFailure;
    }
    return 0;
}
