#pragma once

#include "BirthDetails.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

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

// The longest name the birth-details window's name box holds. A reading
// file with a longer name is not one this program wrote, and is refused.
inline constexpr qsizetype kNameLengthLimit = 32767;

inline constexpr const char* kReadingFileExtension = "kab";
inline constexpr const char* kReadingFileFilter = "Orvalith (*.kab)";
inline constexpr const char* kCheckTheFileMessage = "Please Check The File.";

// The lines a reading file holds for these birth details.
ReadingFileLines readingFileLinesOf(const BirthDetails& details);

// The characters of the lines that a reading file cannot store (see
// unstorableCharacters); empty when the lines survive saving unchanged.
QString unstorableCharacters(const ReadingFileLines& lines);

// The bytes of a reading file with these lines. Characters the shift cannot
// store are left out; check unstorableCharacters first.
QByteArray readingFileContent(const ReadingFileLines& lines);

// The lines found in the bytes of a reading file: up to five lines, each ended
// by CR LF, a lone CR or a lone LF, the last one possibly by the end of the
// bytes. Lines that are missing stay empty; a fifth line is read and ignored.
ReadingFileLines parseReadingFile(QByteArrayView content);

// True when the file name ends in the three letters "kab", in small letters;
// "x.KAB" fails and "notekab" passes.
bool hasReadingFileExtension(const QString& path);

// Reads the first lines of the file at `path` (at most kReadingFileReadLimit
// bytes). Empty when the path is not a regular file, or the file cannot be
// opened or read.
std::optional<ReadingFileLines> readReadingFile(const QString& path);
