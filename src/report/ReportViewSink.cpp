#include "ReportViewSink.h"

#include <QTextCursor>
#include <QTextEdit>

// Placeholder until the composer lands; inserts plain runs.
ReportViewSink::ReportViewSink(QTextEdit& view)
    : m_view(view)
{
}

void ReportViewSink::setEmphasis(bool on)
{
    m_format.setFontWeight(on ? QFont::Bold : QFont::Normal);
}

void ReportViewSink::setColor(const QColor& color)
{
    m_format.setForeground(color);
}

void ReportViewSink::insertText(const QString& text)
{
    QTextCursor cursor = m_view.textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, m_format);
    m_view.setTextCursor(cursor);
}
