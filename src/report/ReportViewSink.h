#pragma once

#include "ReportSink.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;
class QTextEdit;

// The report view's one font, for all text: Verdana 9.75 pt, regular. Where
// Verdana is missing the system's substitute stands in.
QFont ReportViewFont();

// Composes into a rich-text view. Each run is inserted at the view's cursor,
// which then stands behind it, with the colour and emphasis last set; a run
// inserted before either is set has the view's default format. Emphasis is
// bold. No run changes the font, its size or the alignment.
//
// Line ends: the view keeps text in paragraphs, so a CR LF (or a lone CR or
// LF) in a run starts a new paragraph; the view's plain text shows it as one
// line break.
class ReportViewSink final : public ReportSink {
public:
    // Gives the view the report font.
    explicit ReportViewSink(QTextEdit& view);
    // Composes at the end of a document that no view shows (the headless
    // report), with the same font and formats.
    explicit ReportViewSink(QTextDocument& document);

    void setEmphasis(bool on) override;
    void setColor(const QColor& color) override;
    void insertText(const QString& text) override;

private:
    QTextEdit* m_view = nullptr;
    QTextCursor m_cursor;
    QTextCharFormat m_format;
};
