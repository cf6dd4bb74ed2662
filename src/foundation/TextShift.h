#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The program's text shift for stored text (reading files and the stored
// setting). Every character is taken by its code in the single-byte code page
// Windows-1252 (Latin-1 with typographic marks at 128..159), moved up by 85 on
// storing and down by 85 on reading back, in order.
//
// The shift cannot hold everything: on storing, a character outside the code
// page, or one whose code is above 170, is left out; on reading back, a code
// below 85 is left out. Callers that must not lose characters check
// unstorableCharacters first.
namespace TextShift {

inline constexpr int kOffset = 85;
inline constexpr int kHighestStorableCode = 255 - kOffset; // 170

// The Windows-1252 code of a Unicode code point; empty when the code page
// has no such character. The five codes the code page leaves unassigned
// (129, 141, 143, 144, 157) stand for the control characters of the same
// number, so that every code 0..255 has exactly one character.
std::optional<std::uint8_t> singleByteCode(char32_t codePoint);
char32_t characterOfSingleByteCode(std::uint8_t code);

// The single-byte codes of a text, leaving out characters the code page
// lacks, and the text that single-byte codes stand for.
QByteArray toSingleByteCodes(QStringView text);
QString fromSingleByteCodes(QByteArrayView codes);

} // namespace TextShift

// The shift on texts: each character becomes the character whose code is 85
// higher (ShiftEncode) or 85 lower (ShiftDecode); characters that the shift
// cannot hold are left out.
QString ShiftEncode(QStringView text);
QString ShiftDecode(QStringView encoded);

// The same shift from text to stored bytes and back, as a file keeps it.
QByteArray shiftEncodeToBytes(QStringView text);
QString shiftDecodeFromBytes(QByteArrayView stored);

// The characters of `text` that ShiftEncode leaves out, each once, in order of
// first appearance; empty when the text survives storing unchanged.
QString unstorableCharacters(QStringView text);
