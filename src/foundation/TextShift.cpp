/*
 * Converts between Unicode text and single-byte code-page codes, and applies the storage shift
 * over those codes. Code points below 256 are their own codes, except 128..159, which go through a
 * 32-entry table. Storing runs text through forEachStoredCode, and reading back goes through
 * shiftDown. ShiftEncode and ShiftDecode carry the shifted codes as text, one character per code,
 * instead of as bytes.
 */
#include "TextShift.h"

#include <algorithm>
#include <array>

namespace {

// Windows-1252 codes 128..159; the five unassigned codes keep their own
// control character.
constexpr int kFirstTypographicCode = 0x80;
// Entry i is the character of code 128 + i. singleByteCode finds a character here by linear
// search.
constexpr std::array<char16_t, 32> kTypographicCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 128..135
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 136..143
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 144..151
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 152..159
};
// Ties the table's length to the range 128..159.
constexpr int kLastTypographicCode = kFirstTypographicCode + int(kTypographicCharacters.size()) - 1;
static_assert(kLastTypographicCode == 0x9F);

constexpr bool isTypographicCode(int code) { return code >= kFirstTypographicCode && code <= kLastTypographicCode; }

// The code each character of `text` would be stored as, or empty where the
// shift cannot hold the character.
template <typename Visit> void forEachStoredCode(QStringView text, Visit visit)
{
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is one code point; it has no code
    // and is left out.
    for (const char32_t codePoint : text.toUcs4()) {
        const std::optional<std::uint8_t> code = TextShift::singleByteCode(codePoint);
        // A code above 170 would pass 255 once 85 is added, so it is reported empty. For example,
        // code 65 is stored as 150.
        if (code && *code <= TextShift::kHighestStorableCode)
            visit(codePoint, std::optional<std::uint8_t>(std::uint8_t(*code + TextShift::kOffset)));
        else
            visit(codePoint, std::optional<std::uint8_t>());
    }
}

QString shiftDown(QByteArrayView codes)
{
    QByteArray shifted;
    shifted.reserve(codes.size());
    for (const char byte : codes) {
        const int code = static_cast<std::uint8_t>(byte);
        // Bytes below 85 are dropped, not wrapped: byte 150 becomes 65, byte 40 disappears.
        if (code >= TextShift::kOffset)
            shifted.append(char(code - TextShift::kOffset));
    }
    return TextShift::fromSingleByteCodes(shifted);
}

} // namespace

namespace TextShift {

std::optional<std::uint8_t> singleByteCode(char32_t codePoint)
{
    // A code point in 128..159 falls through to the table, which holds it only for the five
    // unassigned codes.
    if (codePoint <= 0xFF && !isTypographicCode(int(codePoint)))
        return std::uint8_t(codePoint);
    const auto found = std::find(kTypographicCharacters.begin(), kTypographicCharacters.end(), codePoint);
    if (found == kTypographicCharacters.end())
        return std::nullopt;
    // The table index plus 128 is the code.
    return std::uint8_t(kFirstTypographicCode + (found - kTypographicCharacters.begin()));
}

char32_t characterOfSingleByteCode(std::uint8_t code)
{
    if (isTypographicCode(code))
        return kTypographicCharacters[std::size_t(code - kFirstTypographicCode)];
    return code;
}

QByteArray toSingleByteCodes(QStringView text)
{
    QByteArray codes;
    codes.reserve(text.size());
    // Characters without a code are dropped silently, so the result can be shorter than the text.
    for (const char32_t codePoint : text.toUcs4()) {
        if (const std::optional<std::uint8_t> code = singleByteCode(codePoint))
            codes.append(char(*code));
    }
    return codes;
}

QString fromSingleByteCodes(QByteArrayView codes)
{
    QString text;
    text.reserve(codes.size());
    // Every byte yields exactly one character, all below U+10000, so the char16_t cast loses
    // nothing and the lengths match.
    for (const char byte : codes)
        text.append(QChar(char16_t(characterOfSingleByteCode(static_cast<std::uint8_t>(byte)))));
    return text;
}

} // namespace TextShift

QByteArray shiftEncodeToBytes(QStringView text)
{
    QByteArray stored;
    stored.reserve(text.size());
    forEachStoredCode(text, [&stored](char32_t, std::optional<std::uint8_t> code) {
        if (code)
            stored.append(char(*code));
    });
    return stored;
}

QString shiftDecodeFromBytes(QByteArrayView stored) { return shiftDown(stored); }

// The shifted codes become characters: code 50 shifted to 135 shows as the table's entry for 135.
QString ShiftEncode(QStringView text) { return TextShift::fromSingleByteCodes(shiftEncodeToBytes(text)); }

// Characters of `encoded` without a code are dropped before shifting down.
QString ShiftDecode(QStringView encoded) { return shiftDown(TextShift::toSingleByteCodes(encoded)); }

QString unstorableCharacters(QStringView text)
{
    QString unstorable;
    forEachStoredCode(text, [&unstorable](char32_t codePoint, std::optional<std::uint8_t> code) {
        // Compared as strings, so a character beyond U+FFFF (two UTF-16 units) is matched whole.
        const QString character = QString::fromUcs4(&codePoint, 1);
        if (!code && !unstorable.contains(character))
            unstorable.append(character);
    });
    return unstorable;
}
