#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>

// What a control shows, read back for the tests that check a window against
// its table of controls. Positions in the tables are twips, 15 to a pixel,
// converted here and not by the program's own conversion.
namespace ShownControl {

inline QRect pixels(int left, int top, int width, int height)
{
    const auto toPixels = [](int twips) { return (twips + 7) / 15; };
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

// The caption of a label, button or framed group.
inline QString text(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return group->title();
    return {};
}

// The colour the control's own text is drawn in.
inline QColor textColour(const QWidget& control)
{
    if (qobject_cast<const QAbstractButton*>(&control))
        return control.palette().color(QPalette::ButtonText);
    if (qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QComboBox*>(&control))
        return control.palette().color(QPalette::Text);
    return control.palette().color(QPalette::WindowText);
}

} // namespace ShownControl
