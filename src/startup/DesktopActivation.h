#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QWidget;

// Bringing a window to the front at the request of a later start of the
// program. Desktops keep a program from taking the focus on its own; the
// token the launcher gave the later start (XDG_ACTIVATION_TOKEN on Wayland,
// DESKTOP_STARTUP_ID on X11) is what lets the running instance's window come
// to the front in its place.
namespace desktopActivation {

// The token this start was launched with, read from the environment before
// Qt starts (Qt's X11 support takes DESKTOP_STARTUP_ID away as it starts);
// empty when there is none.
QByteArray launchToken();

// The launch time an X11 startup id carries ("..._TIME<time>"); 0 when none.
quint32 startupIdTime(QByteArrayView startupId);

// Shows `window` and asks the desktop to give it the focus with `token`, as
// soon as the window is on the screen; with an empty token, asks as a program
// asks for itself. Where the desktop refuses, the window still shows.
void bringToFront(QWidget& window, const QByteArray& token);

} // namespace desktopActivation
