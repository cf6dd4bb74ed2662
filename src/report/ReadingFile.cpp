/*
 * Converts between birth details, the four text lines of a reading file and the file's bytes.
 * Saving goes from details to lines (readingFileLinesOf), checks unstorableCharacters, then
 * encodes with readingFileContent; opening goes from readReadingFile to parseReadingFile, which
 * decodes each line through the text shift. Both directions take the name, day, month, year order
 * from linesInOrder.
 */
#include "ReadingFile.h"

#include "TextShift.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

constexpr QByteArrayView kLineEnd = "\r\n";
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
// The lines in file order.
std::array<QString*, 4> linesInOrder(ReadingFileLines& lines)
{
    return { &lines.name, &lines.day, &lines.month, &lines.year };
}

std::array<const QString*, 4> linesInOrder(const ReadingFileLines& lines)
{
    return { &lines.name, &lines.day, &lines.month, &lines.year };
}

} // namespace

ReadingFileLines readingFileLinesOf(const BirthDetails& details)
{
    return ReadingFileLines {
        QString::fromStdString(details.personName),
        QString::number(details.birthDay),
        QString::fromStdString(details.birthMonth),
        QString::number(details.birthYear),
    };
}

QString unstorableCharacters(const ReadingFileLines& lines)
{
    QString all;
    for (const QString* line : linesInOrder(lines))
        all += *line;
    // The four lines are checked as one joined text; the line ends, which are never shifted, are
    // not part of it.
    return unstorableCharacters(QStringView(all));
}

QByteArray readingFileContent(const ReadingFileLines& lines)
{
    QByteArray content;
    for (const QString* line : linesInOrder(lines)) {
        // Each line is shifted on its own and the CR LF is appended raw, so parsing can find line
        // ends in the undecoded bytes.
        content += shiftEncodeToBytes(*line);
        content += kLineEnd;
    }
    return content;
}

ReadingFileLines parseReadingFile(QByteArrayView content)
{
    ReadingFileLines lines;
    const std::array<QString*, 4> targets = linesInOrder(lines);
    int lineCount = 0;
    qsizetype lineStart = 0;
    qsizetype position = 0;
    // Stops after kReadingFileLinesRead line ends: a fifth line is consumed but only the first
    // four are stored, and each slice leaves out its line-end bytes.
    while (position < content.size() && lineCount < kReadingFileLinesRead) {
        const char byte = content[position];
        if (byte != kCarriageReturn && byte != kLineFeed) {
            ++position;
            continue;
        }
        if (lineCount < int(targets.size()))
            *targets[std::size_t(lineCount)] = shiftDecodeFromBytes(content.sliced(lineStart, position - lineStart));
        ++lineCount;
        ++position;
        // CR LF counts as one line end, a lone CR or LF as one too; "A\r\n5\n" gives name "A" and
        // day "5".
        if (byte == kCarriageReturn && position < content.size() && content[position] == kLineFeed)
            ++position;
        lineStart = position;
    }
    // A last line without a line end still counts.
    if (lineStart < content.size() && lineCount < int(targets.size()))
        *targets[std::size_t(lineCount)] = shiftDecodeFromBytes(content.sliced(lineStart));
    return lines;
}

bool hasReadingFileExtension(const QString& path)
{
    // No dot is required and case must match.
    return path.endsWith(QLatin1String(kReadingFileExtension), Qt::CaseSensitive);
}

std::optional<ReadingFileLines> readReadingFile(const QString& path)
{
    // Devices, pipes and folders are refused before opening: reading a pipe
    // could wait for ever, and a device could be endless.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A longer file is cut at the limit, possibly in the middle of a line.
    const QByteArray content = file.read(kReadingFileReadLimit);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parseReadingFile(content);
}
