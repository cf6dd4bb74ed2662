/*
 * Runs the Save and Open commands for reading files. Save first checks that the name can be
 * stored, then asks for a path and writes the file, reporting any failure. Open asks for a file
 * and reads it. If it is a reading file, Open fills the birth-details inputs and calls proceed on
 * them.
 */
#include "ReadingFileDialogs.h"

#include "UiServices.h"

#include <QDir>
#include <QStringList>

namespace {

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

QString separatedByBlanks(const QString& characters)
{
    QStringList list;
    // Works in code points so that a character outside the basic plane stays whole instead of
    // splitting into two UTF-16 halves; "ab" becomes "a b".
    for (const char32_t codePoint : characters.toUcs4())
        list.append(QString::fromUcs4(&codePoint, 1));
    return list.join(QLatin1Char(' '));
}

} // namespace

void SaveReading(UiServices& services, QWidget* parent, const BirthDetails& details)
{
    const ReadingFileLines lines = readingFileLinesOf(details);
    // The shift would drop these characters, and the file would then open as
    // different birth details; better to save nothing.
    const QString unstorable = unstorableCharacters(lines);
    if (!unstorable.isEmpty()) {
        // The blanks keep combining or look-alike characters apart, so the user can see each one
        // that blocks the save.
        services.showMessage(parent,
            QStringLiteral("This reading cannot be saved: a reading file cannot store "
                           "these characters of the name: %1")
                .arg(separatedByBlanks(unstorable)),
            MessageIcon::Information);
        return;
    }

    // An empty path means the dialog was cancelled: nothing is written and no message shows.
    const QString path = services.chooseFile(parent, saveDialogRequest());
    if (path.isEmpty())
        return;

    const FileWriteResult result = writeReadingFile(path, readingFileContent(lines));
    // The reason comes from writeReadingFile and goes under the path, which is shown with the
    // platform's separators.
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

    // The extension is checked first, so a file of another type is never read and gets the same
    // message as an unreadable reading file.
    const std::optional<ReadingFileLines> lines = hasReadingFileExtension(path) ? readReadingFile(path) : std::nullopt;
    if (!lines) {
        services.showMessage(parent, QString::fromLatin1(kCheckTheFileMessage), MessageIcon::Error);
        return;
    }
    // Filling the inputs and then proceeding puts the opened details through the same checks and
    // reading as details typed by hand.
    inputs.fillBirthDetails(*lines);
    inputs.proceed();
}
