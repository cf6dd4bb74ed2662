#pragma once

#include "ReportSink.h"

#include <QTextCharFormat>

class QTextEdit;

// Composes into a rich-text view: each run is inserted at the view's cursor
// with the colour and emphasis last set. Emphasis is bold.
class ReportViewSink final : public ReportSink {
public:
    explicit ReportViewSink(QTextEdit& view);

    void setEmphasis(bool on) override;
    void setColor(const QColor& color) override;
    void insertText(const QString& text) override;

private:
    QTextEdit& m_view;
    QTextCharFormat m_format;
};
