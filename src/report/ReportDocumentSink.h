#pragma once

#include "ReportSink.h"

#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

// Composes into a rich-text document, at its end. Each run is inserted at the
// cursor, which then stands behind it, with the colour and emphasis last set;
// a run inserted before either is set has the document's default format.
// Emphasis is bold. No run changes the font, its size or the alignment; the
// document gets the report font as its default.
//
// Line ends: the document keeps text in paragraphs, so a CR LF (or a lone CR
// or LF) in a run starts a new paragraph; its plain text shows it as one line
// break.
class ReportDocumentSink final : public ReportSink {
public:
    explicit ReportDocumentSink(QTextDocument& document);

    void setEmphasis(bool on) override;
    void setColor(const QColor& color) override;
    void insertText(const QString& text) override;

private:
    QTextCursor m_cursor;
    QTextCharFormat m_format;
};
