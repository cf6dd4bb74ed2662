/*
 * Makes the report font and composes report runs either through a shown text edit, whose own
 * cursor is fetched for each run, or into a viewless document through a kept cursor; every run
 * takes the format the last setEmphasis and setColor calls built up.
 */
#include "ReportViewSink.h"

#include <QTextDocument>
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
    : m_view(&view)
{
    view.setFont(ReportViewFont());
    view.document()->setDefaultFont(ReportViewFont());
}

ReportViewSink::ReportViewSink(QTextDocument& document)
    : m_cursor(&document)
{
    document.setDefaultFont(ReportViewFont());
    m_cursor.movePosition(QTextCursor::End);
}

void ReportViewSink::setEmphasis(bool on) { m_format.setFontWeight(on ? QFont::Bold : QFont::Normal); }

void ReportViewSink::setColor(const QColor& color) { m_format.setForeground(color); }

void ReportViewSink::insertText(const QString& text)
{
    // Without a view, the kept cursor, placed at the document's end by the constructor, inserts
    // the run and stays behind it.
    if (!m_view) {
        m_cursor.insertText(text, m_format);
        return;
    }
    // The view's own cursor, so that the insertion point is the view's.
    QTextCursor cursor = m_view->textCursor();
    cursor.insertText(text, m_format);
    m_view->setTextCursor(cursor);
}
