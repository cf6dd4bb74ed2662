#pragma once

#include "TreeLayout.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QFontMetricsF;

// Breaks a label's caption into lines that fit a width, as the diagram's
// wrapping labels show it: a line ends before the first word that no longer
// fits, blanks before a line's first word count (so "   1   Keter" centres
// its number a little right and puts the name on the second line, and the
// blanks of "         Daat" alone fill the first line), blanks at a break are
// dropped. A word wider than the box gets a line of its own.
QStringList wrapLabelCaption(const QString& caption, const QFontMetricsF& metrics, qreal width);

// The Tree of Life diagram of the reading window (its Frame2): the eleven
// sphere circles with their labels, the twenty-two path lines, the path-name
// labels with their leader lines, the twelve sun-sign labels and the hint.
// Everything is painted by this one widget from the tables of TreeLayout.h,
// antialiased, in logical pixels, so it stays sharp at any device-pixel ratio.
//
// The diagram only ever adds marks; a new reading gets a new diagram.
class TreeDiagram final : public QWidget {
    Q_OBJECT
public:
    explicit TreeDiagram(QWidget* parent = nullptr);

    // The reading's marks.
    void showSignLabel(SunSign sign);
    void setCircleFill(SphereId sphere, const QColor& fill);
    void setLineColor(PathLineId line, const QColor& color);

    // The state the marks are painted from, for those who read the diagram
    // without looking at its pixels.
    QColor circleFill(SphereId sphere) const { return m_circleFill[static_cast<std::size_t>(sphere)]; }
    QColor lineColor(PathLineId line) const { return m_lineColor[indexOf(line)]; }
    bool isSignLabelVisible(SunSign sign) const { return m_signLabelVisible[indexOf(sign)]; }
    bool isHintVisible() const { return m_hintVisible; }

signals:
    // The pointer moved over the sphere label with this circle index.
    void sphereLabelPointed(int circleIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::array<QColor, kSphereCount> m_circleFill;
    std::array<QColor, kPathLineCount> m_lineColor;
    std::array<bool, kSunSignCount> m_signLabelVisible {};
    // Shown from load until the pointer first passes over a sphere label.
    bool m_hintVisible = true;
};
