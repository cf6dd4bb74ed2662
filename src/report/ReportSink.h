#pragma once

#include <QColor>
#include <QString>

// Where a report is composed: text appended at an insertion point whose colour
// and emphasis stay in effect until set again. The report view implements it
// for the screen; tests record the runs.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void setEmphasis(bool on) = 0;
    virtual void setColor(const QColor& color) = 0;
    virtual void insertText(const QString& text) = 0;
};
