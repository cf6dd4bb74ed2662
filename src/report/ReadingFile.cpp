#include "ReadingFile.h"

#include "TextShift.h"
#include "UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <array>

namespace {

constexpr QByteArrayView kLineEnd = "\r\n";
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr const char* kReadingFileFilter = "Orvalith (*.kab)";

FileDialogRequest saveDialogRequest()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = QString::fromLatin1(kApplicationTitle);
    request.filter = QString::fromLatin1(kReadingFileFilter);
    // A name typed without an extension gets "kab", so Open accepts it later.
    request.defaultSuffix = QString::fromLatin1(kReadingFileExtension);
    return request;
}

FileDialogRequest openDialogRequest()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = QStringLiteral("Select the source file");
    request.filter = QString::fromLatin1(kReadingFileFilter);
    request.defaultSuffix = QString::fromLatin1(kReadingFileExtension);
    return request;
}

// The lines in file order.
std::array<QString*, 4> linesInOrder(ReadingFileLines& lines)
{
    return { &lines.name, &lines.day, &lines.month, &lines.year };
}

std::array<const QString*, 4> linesInOrder(const ReadingFileLines& lines)
{
    return { &lines.name, &lines.day, &lines.month, &lines.year };
}

QString separatedByBlanks(const QString& characters)
{
    QStringList list;
    for (const char32_t codePoint : characters.toUcs4())
        list.append(QString::fromUcs4(&codePoint, 1));
    return list.join(QLatin1Char(' '));
}

} // namespace

ReadingFileLines ReadingFileLinesOf(const BirthDetails& details)
{
    return ReadingFileLines {
        QString::fromStdString(details.personName),
        QString::number(details.birthDay),
        QString::fromStdString(details.birthMonth),
        QString::number(details.birthYear),
    };
}

QString UnstorableCharacters(const ReadingFileLines& lines)
{
    QString all;
    for (const QString* line : linesInOrder(lines))
        all += *line;
    return UnstorableCharacters(QStringView(all));
}

QByteArray ReadingFileContent(const ReadingFileLines& lines)
{
    QByteArray content;
    for (const QString* line : linesInOrder(lines)) {
        content += ShiftEncodeToBytes(*line);
        content += kLineEnd;
    }
    return content;
}

ReadingFileLines ParseReadingFile(QByteArrayView content)
{
    ReadingFileLines lines;
    const std::array<QString*, 4> targets = linesInOrder(lines);
    int lineCount = 0;
    qsizetype lineStart = 0;
    qsizetype position = 0;
    while (position < content.size() && lineCount < kReadingFileLinesRead) {
        const char byte = content[position];
        if (byte != kCarriageReturn && byte != kLineFeed) {
            ++position;
            continue;
        }
        if (lineCount < int(targets.size()))
            *targets[std::size_t(lineCount)] = ShiftDecodeFromBytes(content.sliced(lineStart, position - lineStart));
        ++lineCount;
        ++position;
        if (byte == kCarriageReturn && position < content.size() && content[position] == kLineFeed)
            ++position;
        lineStart = position;
    }
    // A last line without a line end still counts.
    if (lineStart < content.size() && lineCount < int(targets.size()))
        *targets[std::size_t(lineCount)] = ShiftDecodeFromBytes(content.sliced(lineStart));
    return lines;
}

bool HasReadingFileExtension(const QString& path)
{
    return path.endsWith(QLatin1String(kReadingFileExtension), Qt::CaseSensitive);
}

std::optional<ReadingFileLines> ReadReadingFile(const QString& path)
{
    // Devices, pipes and folders are refused before opening: reading a pipe
    // could wait for ever, and a device could be endless.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.read(kReadingFileReadLimit);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return ParseReadingFile(content);
}

FileWriteResult WriteReadingFile(const QString& path, QByteArrayView content)
{
    QSaveFile file(path);
    // Unbuffered, so that every failed write reaches QSaveFile, which then
    // refuses to commit, and reports the system's reason. (A buffered
    // QSaveFile misses a failure met while flushing its buffer on commit, and
    // would put a file cut short in place of the earlier one.)
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return { false, file.errorString() };
    qsizetype done = 0;
    while (done < content.size()) {
        const qint64 written = file.write(content.data() + done, content.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return { false, reason };
        }
        done += qsizetype(written);
    }
    if (!file.commit())
        return { false, file.errorString() };
    return { true, {} };
}

void SaveReading(UiServices& services, QWidget* parent, const BirthDetails& details)
{
    const ReadingFileLines lines = ReadingFileLinesOf(details);
    // The shift would drop these characters, and the file would then open as
    // different birth details; better to save nothing.
    const QString unstorable = UnstorableCharacters(lines);
    if (!unstorable.isEmpty()) {
        services.showMessage(parent,
            QStringLiteral("This reading cannot be saved: a reading file cannot store "
                           "these characters of the name: %1")
                .arg(separatedByBlanks(unstorable)),
            MessageIcon::Information);
        return;
    }

    const QString path = services.chooseFile(parent, saveDialogRequest());
    if (path.isEmpty())
        return;

    const FileWriteResult result = WriteReadingFile(path, ReadingFileContent(lines));
    if (!result.written) {
        services.showMessage(parent,
            QStringLiteral("The reading could not be saved to %1.\n%2")
                .arg(QDir::toNativeSeparators(path), result.reason),
            MessageIcon::Error);
    }
}

void OpenReading(UiServices& services, QWidget* parent, BirthDetailsInputs& inputs)
{
    const QString path = services.chooseFile(parent, openDialogRequest());
    if (path.isEmpty())
        return;

    const std::optional<ReadingFileLines> lines = HasReadingFileExtension(path) ? ReadReadingFile(path) : std::nullopt;
    if (!lines) {
        services.showMessage(parent, QString::fromLatin1(kCheckTheFileMessage), MessageIcon::Error);
        return;
    }
    inputs.fillBirthDetails(*lines);
    inputs.proceed();
}
