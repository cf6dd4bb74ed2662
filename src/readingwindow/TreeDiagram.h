#pragma once

#include "TreePicture.h"

#include <QColor>
#include <QWidget>

// The Tree of Life diagram of the reading window (its Frame2). The Tree is
// drawn by paintTree (TreePicture.h); this widget hosts it and adds the
// pointer, the keyboard and accessibility. A diagram painted once is kept
// (TreePictureCache) and shown again wherever the same reading looks the
// same on whole device pixels, which is every Proceed of a sitting on most
// screens.
//
// The diagram only ever adds marks; a new reading gets a new diagram.
//
// The keyboard browses the spheres as the pointer does: Tab gives the diagram
// the focus, a ring shows the current sphere, and the arrows (sphereToward),
// Home (Keter) and End (Malkhuth) move it; each move shows the sphere in the
// browser exactly as pointing at its label does. Screen readers see the
// spheres and paths as the diagram's accessible children, each marked one
// described as "marked", and hear each move of the focus.
//
// A right click, or the Menu key or Shift+F10 while the diagram has the
// focus, opens its menu: Copy Picture and Save Picture As. The diagram only
// says what was asked; whoever holds the reading makes the picture.
class TreeDiagram final : public QWidget {
    Q_OBJECT
public:
    explicit TreeDiagram(QWidget* parent = nullptr);

    // The reading's marks, all at once: its sign label, its two spheres and
    // its path line, in the highlight colour.
    void showReading(const TreeHighlight& highlight);

    // The state the marks are painted from, for those who read the diagram
    // without looking at its pixels.
    QColor circleFill(SphereId sphere) const { return m_shown.circleFill[static_cast<std::size_t>(sphere)]; }
    QColor lineColor(PathLineId line) const { return m_shown.lineColor[indexOf(line)]; }
    // What a paint shows now: the marks, the hint and, while the keyboard
    // uses the diagram, the ring.
    TreeAppearance appearance() const;
    // A part is marked when the reading painted it other than the plain grey.
    bool isCircleMarked(SphereId sphere) const;
    bool isLineMarked(PathLineId line) const;

    // The sphere the focus ring is on while the diagram has the focus, and
    // the last one shown in the browser.
    SphereId currentSphere() const { return m_currentSphere; }

signals:
    // The pointer moved over the sphere label with this circle index.
    void sphereLabelPointed(int circleIndex);
    // Copy Picture or Save Picture As on the diagram's menu.
    void copyPictureRequested();
    void savePictureRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Shows the sphere in the browser and makes it the current one.
    void pointAt(SphereId sphere);
    void announceCurrentSphere();
    // The menu at a point of the diagram; one at a time.
    void showPictureMenu(const QPoint& position);
    // Where the keyboard opens the menu: at the current sphere.
    QPoint keyboardMenuPosition() const;

    // The marks, and the hint, shown from load until the pointer first
    // passes over a sphere label; the ring is added as it shows.
    TreeAppearance m_shown = TreeAppearance::unmarked();
    SphereId m_currentSphere = SphereId::Keter;
    // The ring shows once the keyboard is used on the diagram: not when the
    // diagram gets the focus only because its window became active.
    bool m_focusRingShown = false;
    bool m_announcementPending = false;
    bool m_menuOpen = false;
};
