#include "ReportViewSink.h"

#include <QTextCursor>
#include <QTextEdit>

QFont ReportViewFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(9.75);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

ReportViewSink::ReportViewSink(QTextEdit& view)
    : m_view(view)
{
    m_view.setFont(ReportViewFont());
    m_view.document()->setDefaultFont(ReportViewFont());
}

void ReportViewSink::setEmphasis(bool on) { m_format.setFontWeight(on ? QFont::Bold : QFont::Normal); }

void ReportViewSink::setColor(const QColor& color) { m_format.setForeground(color); }

void ReportViewSink::insertText(const QString& text)
{
    QTextCursor cursor = m_view.textCursor();
    cursor.insertText(text, m_format);
    m_view.setTextCursor(cursor);
}
