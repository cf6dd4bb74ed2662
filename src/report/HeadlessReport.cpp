#include "HeadlessReport.h"

#include "Reading.h"
#include "ReadingFile.h"
#include "ReportPrinting.h"
#include "ReportViewSink.h"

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

std::optional<int> listEntry(const QString& text, int first, int last)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    // The lists hold plain numbers without leading zeros or signs.
    if (!isNumber || value < first || value > last || QString::number(value) != text.trimmed())
        return std::nullopt;
    return value;
}

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

} // namespace

std::variant<HeadlessRequest, QString> ParseHeadlessArguments(const QStringList& arguments)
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

std::variant<BirthDetails, QString> ResolveBirthDetails(const HeadlessRequest& request)
{
    ReadingFileLines lines { request.name, request.day, request.month, request.year };
    if (!request.readingFile.isEmpty()) {
        if (!HasReadingFileExtension(request.readingFile))
            return latin1(kCheckTheFileMessage);
        const auto read = ReadReadingFile(request.readingFile);
        if (!read)
            return latin1(kCheckTheFileMessage);
        lines = *read;
    }

    const auto day = listEntry(lines.day, kFirstDay, kLastDay);
    if (!day)
        return QStringLiteral("The day must be one of 1 to 31, not \"%1\".").arg(lines.day);
    const QByteArray monthName = lines.month.trimmed().toLatin1();
    const auto month = monthPosition(std::string_view(monthName.constData(), std::size_t(monthName.size())));
    if (!month)
        return QStringLiteral("The month must be an English month name such as March, not \"%1\".").arg(lines.month);
    const auto year = listEntry(lines.year, kFirstYear, kLastYear);
    if (!year)
        return QStringLiteral("The year must be one of 1900 to 2050, not \"%1\".").arg(lines.year);

    const std::string name = lines.name.toStdString();
    if (const auto refusal = ValidateBirthDetails(name, *month, *day - 1))
        return latin1(refusal->message);

    BirthDetails details;
    details.personName = trimmedName(name);
    details.birthDay = std::int16_t(*day);
    details.birthMonth = std::string(kMonthNames[std::size_t(*month)]);
    details.birthYear = std::int16_t(*year);
    return details;
}

DateSelections DateSelectionsOf(const BirthDetails& details)
{
    return DateSelections { QString::fromStdString(details.birthMonth), QString::number(details.birthDay),
        QString::number(details.birthYear) };
}

void ComposeReportDocument(QTextDocument& document, const BirthDetails& details)
{
    Reading reading;
    ComputeReading(details, reading);
    ReportViewSink sink(document);
    ComposeReport(sink, reading, DateSelectionsOf(details));
}

std::optional<QString> WriteHeadlessReport(const QTextDocument& document, const HeadlessRequest& request)
{
    if (request.format == HeadlessFormat::Pdf) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.outputPath);
        PrintDocument(document, printer);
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

int RunHeadlessReport(const QStringList& arguments)
{
    QTextStream errors(stderr);
    const auto parsed = ParseHeadlessArguments(arguments);
    if (const auto* usage = std::get_if<QString>(&parsed)) {
        errors << "orvalith-report: " << *usage << '\n'
               << "usage: orvalith-report --name NAME --day D --month MONTH --year YYYY"
                  " [--format text|html|pdf] [--output FILE]\n"
                  "       orvalith-report --file READING.kab [--format text|html|pdf] [--output FILE]\n";
        return kExitUsage;
    }
    const HeadlessRequest& request = std::get<HeadlessRequest>(parsed);
    const auto resolved = ResolveBirthDetails(request);
    if (const auto* refusal = std::get_if<QString>(&resolved)) {
        errors << "orvalith-report: " << *refusal << '\n';
        return kExitFailure;
    }
    QTextDocument document;
    ComposeReportDocument(document, std::get<BirthDetails>(resolved));
    if (const auto failure = WriteHeadlessReport(document, request)) {
        errors << "orvalith-report: " << *failure << '\n';
        return kExitFailure;
    }
    return 0;
}
