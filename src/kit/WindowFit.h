#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

class QDialog;
class QMainWindow;
class QWidget;

// Keeping fixed-size windows on small and scaled screens: a window is never
// placed or sized past the screen's available area, and what does not fit
// scrolls inside it.
namespace windowFit {

// The room a window manager's title bar and borders take around a window's
// client area, allowed for before the window shows and its frame is known.
inline constexpr QSize kFrameAllowance { 16, 64 };

// A fixed border for a window of `kind`: a title and a close box, nothing to
// minimize, maximize or drag to another size.
constexpr Qt::WindowFlags fixedBorder(Qt::WindowType kind)
{
    return kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint;
}

// The largest client area that fits `available` with its frame.
QSize clientRoom(const QRect& available);

// The top left of a window frame `frameSize` big, centred in `available`,
// but never with its top or left edge past the available area's.
QPoint centredTopLeft(const QSize& frameSize, const QRect& available);

// Centres `window`'s frame on its screen's available area; before the window
// manager has given it a frame, its client area, with room above it for a
// title bar.
void centreOnScreen(QWidget& window);

// When the main window's fixed client area does not fit its screen, the
// client area scrolls inside a window that does. True when it had to.
bool scrollWhenTooBig(QMainWindow& window);

// The same for a dialog whose controls lie directly on it: they move into a
// client area of the dialog's size, which scrolls. True when it had to.
bool scrollWhenTooBig(QDialog& dialog);

} // namespace windowFit
