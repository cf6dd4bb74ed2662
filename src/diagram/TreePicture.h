#pragma once

#include "Reading.h"
#include "TreeLayout.h"

#include <QColor>
#include <QSizeF>
#include <QStringList>

#include <array>
#include <optional>

class QFontMetricsF;
class QPainter;

// The Tree of Life as the reading window draws it (its Frame2): the eleven
// sphere circles with their labels, the twenty-two path lines, the path-name
// labels with their leader lines, the twelve sun-sign labels and the hint,
// all from the tables of TreeLayout.h, antialiased, in logical pixels, so
// that it stays sharp at any device-pixel ratio. Painted onto any QPainter:
// the window's diagram, an image, a PDF or an SVG file.

// What a picture of the Tree shows beyond its fixed tables: the reading's
// marks, whether the hint is there, and the keyboard's focus ring, if any.
struct TreeAppearance {
    std::array<QColor, kSphereCount> circleFill;
    std::array<QColor, kPathLineCount> lineColor;
    std::array<bool, kSunSignCount> signLabelVisible {};
    bool hintVisible = true;
    // The sphere the focus ring is drawn around.
    std::optional<SphereId> focusRing;

    // The Tree as a new reading window loads it: every shape grey, no sign,
    // the hint showing.
    static TreeAppearance unmarked();

    // Marks the reading's two spheres, its path line and its sign label in
    // `color`.
    void mark(const TreeHighlight& highlight, const QColor& color);

    bool operator==(const TreeAppearance&) const = default;
};

// The picture of a reading as it is passed on: its marks in the highlight
// colour, without the hint and the ring.
TreeAppearance readingPicture(const TreeHighlight& highlight);

// The size of the Tree's area in logical pixels.
QSizeF treePictureSize();

// Paints the Tree into the area from (0, 0) to `size`, its background first.
void paintTree(QPainter& painter, const TreeAppearance& shown, const QSizeF& size = treePictureSize());

// Breaks a label's caption into lines that fit a width, as the diagram's
// wrapping labels show it: a line ends before the first word that no longer
// fits, blanks before a line's first word count (so "   1   Keter" centres
// its number a little right and puts the name on the second line, and the
// blanks of "         Daat" alone fill the first line), blanks at a break are
// dropped. A word wider than the box gets a line of its own.
QStringList wrapLabelCaption(const QString& caption, const QFontMetricsF& metrics, qreal width);

// Where an arrow key leads from a sphere: to the nearest sphere whose circle
// lies that way, a sideways step counting twice a straight one, so that an
// arrow keeps to a pillar or a row of the Tree where it can. Nothing where no
// sphere lies that way.
enum class ArrowDirection : unsigned char { Up, Down, Left, Right };
std::optional<SphereId> sphereToward(SphereId from, ArrowDirection direction);

// The point in the middle of a sphere's circle, in logical pixels.
QPointF circleCentre(SphereId sphere);
