/*
 * Writes report runs at the end of a QTextDocument through one cursor, each run with the weight
 * and foreground last set in the shared format.
 */
#include "ReportDocumentSink.h"

#include "Look.h"

#include <QTextDocument>

ReportDocumentSink::ReportDocumentSink(QTextDocument& document)
    : m_cursor(&document)
{
    document.setDefaultFont(look::reportFont());
    m_cursor.movePosition(QTextCursor::End);
}

void ReportDocumentSink::setEmphasis(bool on) { m_format.setFontWeight(on ? QFont::Bold : QFont::Normal); }

void ReportDocumentSink::setColor(const QColor& color) { m_format.setForeground(color); }

void ReportDocumentSink::insertText(const QString& text) { m_cursor.insertText(text, m_format); }
