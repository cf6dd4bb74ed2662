#include "DesktopActivation.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr QByteArrayView kTimeMark = "_TIME";

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Tells the desktop's launcher that the launch the startup id stands for is
// done (the start that carried it has ended without a window of its own), so
// that it stops showing it as starting. The message goes to the root window
// in pieces of 20 bytes, the first marked as the beginning.
void endLaunchFeedback(xcb_connection_t* connection, xcb_window_t root, xcb_window_t from, const QByteArray& startupId)
{
    QByteArray message = "remove: ID=";
    for (const char byte : startupId) {
        if (byte == '"' || byte == '\\')
            message += '\\';
        message += byte;
    }
    message += '\0';
    const xcb_atom_t begin = internAtom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = internAtom(connection, "_NET_STARTUP_INFO");
    for (qsizetype offset = 0; offset < message.size(); offset += 20) {
        xcb_client_message_event_t piece {};
        piece.response_type = XCB_CLIENT_MESSAGE;
        piece.format = 8;
        piece.window = from;
        piece.type = offset == 0 ? begin : more;
        std::memcpy(piece.data.data8, message.constData() + offset,
            std::size_t(std::min<qsizetype>(20, message.size() - offset)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&piece));
    }
}

// Asks an X11 window manager to activate `window` on behalf of the launch the
// startup id stands for: the id goes on the window, and the request carries
// the launch's time, which a manager that prevents focus stealing weighs
// against the user's last action.
void activateOnX11(QWidget& window, const QByteArray& startupId)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto client = xcb_window_t(window.winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    if (!startupId.isEmpty()) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, client, internAtom(connection, "_NET_STARTUP_ID"),
            internAtom(connection, "UTF8_STRING"), 8, uint32_t(startupId.size()), startupId.constData());
    }
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client;
    message.type = internAtom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1; // asked for by an application
    message.data.data32[1] = desktopActivation::startupIdTime(startupId);
    xcb_send_event(connection, 0, screen->root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    if (!startupId.isEmpty())
        endLaunchFeedback(connection, screen->root, client, startupId);
    xcb_flush(connection);
}

void activate(QWidget& window, const QByteArray& token)
{
    if (onWayland()) {
        // Qt's Wayland support hands this token to the compositor with the
        // next activation it asks for.
        if (!token.isEmpty())
            qputenv("XDG_ACTIVATION_TOKEN", token);
        window.activateWindow();
        return;
    }
    window.activateWindow();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        activateOnX11(window, token);
}

// Activates a window once it is exposed: a window manager ignores a request
// for a window it has not yet taken on.
class ActivateWhenExposed final : public QObject {
public:
    ActivateWhenExposed(QWidget& window, QByteArray token)
        : QObject(&window)
        , m_window(&window)
        , m_token(std::move(token))
    {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window && m_window->windowHandle() == watched
            && m_window->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // After the expose the window draws its first picture; a
            // compositor may refuse to activate a window that has none yet,
            // and the token would be spent.
            QTimer::singleShot(0, this, [this] {
                if (m_window)
                    activate(*m_window, m_token);
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QByteArray m_token;
};

} // namespace

namespace desktopActivation {

QByteArray launchToken()
{
    const QByteArray wayland = qgetenv("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qgetenv("DESKTOP_STARTUP_ID") : wayland;
}

quint32 startupIdTime(QByteArrayView startupId)
{
    const qsizetype mark = startupId.lastIndexOf(kTimeMark);
    if (mark < 0)
        return 0;
    const QByteArrayView digits = startupId.sliced(mark + kTimeMark.size());
    if (digits.isEmpty() || digits.size() > 10)
        return 0;
    quint64 time = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return 0;
        time = time * 10 + quint64(digit - '0');
    }
    return time > 0xffffffffULL ? 0 : quint32(time);
}

void bringToFront(QWidget& window, const QByteArray& token)
{
    window.show();
    window.raise();
    QWindow* handle = window.windowHandle();
    if (handle && handle->isExposed()) {
        activate(window, token);
        return;
    }
    if (handle)
        new ActivateWhenExposed(window, token);
}

} // namespace desktopActivation
