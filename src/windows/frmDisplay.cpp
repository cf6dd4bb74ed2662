#include "frmDisplay.h"

#include "Twips.h"

// Placeholder until the reading window lands: an empty child of its size.
frmDisplay::frmDisplay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowTitle(QStringLiteral("Orvalith v1.0"));
    setFixedSize(twipsToPixels(13995), twipsToPixels(8415));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0, 0, 64));
    setPalette(background);
}

void frmDisplay::applyReading(const Reading&) {}
