// Reads arbitrary bytes as a reading file: the line splitting, the shift back
// and the matching against the birth-details lists must take anything.
#include "BirthDetails.h"
#include "ReadingFile.h"
#include "TextShift.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ReadingFileLines lines = parseReadingFile(bytes);

    // Every decoded line is at most as long as the input, and what decodes
    // must survive being stored and read again unchanged.
    for (const QString* line : { &lines.name, &lines.day, &lines.month, &lines.year }) {
        if (line->size() > qsizetype(size))
            std::abort();
        if (unstorableCharacters(*line).isEmpty()) {
            if (ShiftDecode(ShiftEncode(*line)) != *line)
                std::abort();
        }
    }
    const QByteArray month = lines.month.toLatin1();
    (void)monthPosition(std::string_view(month.constData(), std::size_t(month.size())));
    return 0;
}
