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
