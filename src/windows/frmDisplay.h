#pragma once

#include "Reading.h"

#include <QWidget>

// The Tree of Life reading window: a borderless child of the frame that draws
// the diagram with the reading's marks, the three detail panels and the
// sphere browser.
class frmDisplay final : public QWidget {
    Q_OBJECT
public:
    explicit frmDisplay(QWidget* parent = nullptr);

    // Applies a reading to the freshly loaded window, before it is shown.
    void applyReading(const Reading& reading);
};
