#pragma once

#include "BirthDetails.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QWidget;
class UiServices;

// A reading file keeps the four birth details of a reading: name, day, month
// name and year, one per line, each through the text shift (TextShift.h) and
// followed by an unshifted CR LF. Nothing else is in it: no header, no
// version, no checksum; the extension "kab" is the only mark of the type.

// The four decoded lines of a reading file, as texts to put into the
// birth-details window.
struct ReadingFileLines {
    QString name;
    QString day;
    QString month;
    QString year;

    friend bool operator==(const ReadingFileLines&, const ReadingFileLines&) = default;
};

// Opening reads no more than this many bytes and lines of a file, however
// long the file is; whatever lies beyond is never looked at.
inline constexpr qint64 kReadingFileReadLimit = 64 * 1024;
inline constexpr int kReadingFileLinesRead = 5;

inline constexpr const char* kReadingFileExtension = "kab";
inline constexpr const char* kCheckTheFileMessage = "Please Check The File.";

// The lines a reading file holds for these birth details.
ReadingFileLines ReadingFileLinesOf(const BirthDetails& details);

// The characters of the lines that a reading file cannot store (see
// UnstorableCharacters); empty when the lines survive saving unchanged.
QString UnstorableCharacters(const ReadingFileLines& lines);

// The bytes of a reading file with these lines. Characters the shift cannot
// store are left out; check UnstorableCharacters first.
QByteArray ReadingFileContent(const ReadingFileLines& lines);

// The lines found in the bytes of a reading file: up to five lines, each ended
// by CR LF, a lone CR or a lone LF, the last one possibly by the end of the
// bytes. Lines that are missing stay empty; a fifth line is read and ignored.
ReadingFileLines ParseReadingFile(QByteArrayView content);

// True when the file name ends in the three letters "kab", in small letters;
// "x.KAB" fails and "notekab" passes.
bool HasReadingFileExtension(const QString& path);

// Reads the first lines of the file at `path` (at most kReadingFileReadLimit
// bytes). Empty when the path is not a regular file, or the file cannot be
// opened or read.
std::optional<ReadingFileLines> ReadReadingFile(const QString& path);

// Outcome of writing a file: on failure, the system's reason in words.
struct FileWriteResult {
    bool written = false;
    QString reason;
};

// Writes `content` as the whole file at `path`, through a temporary file that
// replaces the old one only once everything is written: a failure at any
// point leaves an earlier file at `path` exactly as it was.
FileWriteResult WriteReadingFile(const QString& path, QByteArrayView content);

// What OpenReading needs of the birth-details window.
class BirthDetailsInputs {
public:
    virtual ~BirthDetailsInputs() = default;
    // Puts the name into the name box and selects the list entries whose text
    // matches; a list with no matching entry keeps its selection.
    virtual void fillBirthDetails(const ReadingFileLines& lines) = 0;
    // Runs Proceed exactly as the Proceed button does.
    virtual void proceed() = 0;
};

// Asks for a file name and writes the birth details as a reading file. A
// cancelled dialog ends silently. A name with characters the file cannot
// store is refused before the dialog opens, and a failed write is reported;
// neither leaves a changed file behind.
void SaveReading(UiServices& services, QWidget* parent, const BirthDetails& details);

// Asks for a reading file, fills the inputs from it and runs Proceed. A
// cancelled dialog ends silently; a name not ending in "kab", or a file that
// cannot be read, gives "Please Check The File." and changes nothing.
void OpenReading(UiServices& services, QWidget* parent, BirthDetailsInputs& inputs);
