/*
 * Copies the text one character at a time and replaces each control, line-separator or
 * paragraph-separator character with a backslash escape of its UTF-16 code.
 */
#include "VisibleText.h"

namespace {

bool needsEscape(QChar character)
{
    switch (character.category()) {
    case QChar::Other_Control: // C0, DEL and C1
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString withVisibleControlCharacters(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text) {
        if (!needsEscape(character)) {
            shown.append(character);
            continue;
        }
        const ushort code = character.unicode();
        if (code <= 0xff)
            shown += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
    }
    return shown;
}
