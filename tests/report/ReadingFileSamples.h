#pragma once

#include "ReadingFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>

// Reading-file bytes written out by hand, for the tests of the file format and
// of the windows that save and open it.
namespace ReadingFileSamples {

inline QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray result;
    for (const int code : codes)
        result.append(char(code));
    return result;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The encoded lines of "ANNA MARIA", 5, March, 1980, as a file holds them.
inline const QByteArray kAnnaName = bytes({ 150, 163, 163, 150, 117, 162, 150, 167, 158, 150 });
inline const QByteArray kFive = bytes({ 138 });
inline const QByteArray kMarch = bytes({ 162, 182, 199, 184, 189 });
inline const QByteArray kYear1980 = bytes({ 134, 142, 141, 133 });
inline const ReadingFileLines kAnnaLines { QStringLiteral("ANNA MARIA"), QStringLiteral("5"), QStringLiteral("March"),
    QStringLiteral("1980") };

} // namespace ReadingFileSamples
