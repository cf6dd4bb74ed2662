#pragma once

#include "TreeLayout.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

// The Tree of Life diagram of the reading window (its Frame2): the eleven
// sphere circles with their labels, the twenty-two path lines, the path-name
// labels with their leader lines, the twelve sun-sign labels and the hint.
// Everything is painted by this one widget from the tables of TreeLayout.h,
// antialiased, in logical pixels, so it stays sharp at any device-pixel ratio.
//
// Every item keeps its control name (ShpCircle(6), lblClick(6), ln710, Line11,
// lblPisces, ...) and can be looked up by it with its colour and visibility.
// The diagram only ever adds marks; a new reading gets a new diagram.
class QFontMetricsF;

// Breaks a label's caption into lines that fit a width, as the diagram's
// wrapping labels show it: a line ends before the first word that no longer
// fits, blanks before a line's first word count (so "   1   Keter" centres
// its number a little right and puts the name on the second line, and the
// blanks of "         Daat" alone fill the first line), blanks at a break are
// dropped. A word wider than the box gets a line of its own.
QStringList wrapLabelCaption(const QString& caption, const QFontMetricsF& metrics, qreal width);

class TreeDiagram final : public QWidget {
    Q_OBJECT
public:
    enum class ItemKind : unsigned char {
        Circle,
        SphereLabel,
        PathLine,
        PathNameLabel,
        LeaderLine,
        SignLabel,
        HintPicture,
        HintCaption,
    };

    struct Item {
        QString name;
        ItemKind kind;
        QString caption; // empty for circles, lines and the picture
        QColor color; // fill of a circle, pen of a line, text of a label
        bool visible;
        QRectF box; // in the diagram's logical pixels; a line's bounding box
    };

    explicit TreeDiagram(QWidget* parent = nullptr);

    // The reading's marks.
    void showSignLabel(SunSign sign);
    void setCircleFill(SphereId sphere, const QColor& fill);
    void setLineColor(PathLineId line, const QColor& color);

    std::optional<Item> item(const QString& name) const;
    std::vector<Item> items() const;
    QStringList itemNames() const;

    // The circle index of the sphere label under a point, if any.
    std::optional<int> sphereLabelAt(const QPointF& position) const;

    static QString circleName(int circleIndex); // "ShpCircle(6)"
    static QString sphereLabelName(int circleIndex); // "lblClick(6)"
    static QString pathLineName(PathLineId line); // "ln710"
    static QString pathNameLabelName(std::size_t index); // "lblPathLabel1" .. "lblPathLabel12"
    static QString leaderLineName(std::size_t index); // "Line1" .. "Line12"
    static QString signLabelName(SunSign sign); // "lblPisces"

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
