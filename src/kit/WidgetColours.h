#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// Sets one colour of the widget's own palette, leaving the others as they are.
inline void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

// Fills the widget's background with `colour` rather than letting what lies
// behind it show through.
inline void fillBackground(QWidget& widget, const QColor& colour)
{
    widget.setAutoFillBackground(true);
    setColour(widget, QPalette::Window, colour);
}
