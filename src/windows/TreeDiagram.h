#pragma once

#include "TreeLayout.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QFontMetricsF;
class QPainter;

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

// The Tree of Life diagram of the reading window (its Frame2): the eleven
// sphere circles with their labels, the twenty-two path lines, the path-name
// labels with their leader lines, the twelve sun-sign labels and the hint.
// Everything is painted by this one widget from the tables of TreeLayout.h,
// antialiased, in logical pixels, so it stays sharp at any device-pixel ratio.
// A diagram painted once is kept and shown again wherever the same reading
// looks the same on whole device pixels, which is every Proceed of a sitting
// on most screens.
//
// The diagram only ever adds marks; a new reading gets a new diagram.
//
// The keyboard browses the spheres as the pointer does: Tab gives the diagram
// the focus, a ring shows the current sphere, and the arrows (sphereToward),
// Home (Keter) and End (Malkhuth) move it; each move shows the sphere in the
// browser exactly as pointing at its label does. Screen readers see the
// spheres and paths as the diagram's accessible children, each marked one
// described as "marked", and hear each move of the focus.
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
    // A part is marked when the reading painted it other than the plain grey.
    bool isCircleMarked(SphereId sphere) const;
    bool isLineMarked(PathLineId line) const;

    // The sphere the focus ring is on while the diagram has the focus, and
    // the last one shown in the browser.
    SphereId currentSphere() const { return m_currentSphere; }

    // What one paint shows; a painted diagram is kept for the next window
    // that looks the same.
    struct Appearance;

signals:
    // The pointer moved over the sphere label with this circle index.
    void sphereLabelPointed(int circleIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Appearance appearance() const;
    void paint(QPainter& painter, const Appearance& shown) const;
    // Shows the sphere in the browser and makes it the current one.
    void pointAt(SphereId sphere);
    void announceCurrentSphere();

    std::array<QColor, kSphereCount> m_circleFill;
    std::array<QColor, kPathLineCount> m_lineColor;
    std::array<bool, kSunSignCount> m_signLabelVisible {};
    // Shown from load until the pointer first passes over a sphere label.
    bool m_hintVisible = true;
    SphereId m_currentSphere = SphereId::Keter;
    // The ring shows once the keyboard is used on the diagram: not when the
    // diagram gets the focus only because its window became active.
    bool m_focusRingShown = false;
    bool m_announcementPending = false;
};
