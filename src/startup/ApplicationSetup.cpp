#include "ApplicationSetup.h"

#include "AppIcon.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// X11 sends every size of the window icon to the window manager with each new
// window; the first window need not wait for that before it shows.
class IconAfterFirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(
                kAfterFirstPicture, QCoreApplication::instance(), [] { QApplication::setWindowIcon(programIcon()); });
            watched->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void prepareApplication()
{
    // Ties the windows to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvalith"));
}

void giveIconAfterFirstPaintOf(QWidget& window)
{
    // The window's own filter, not the application's: it sees the window's
    // events alone, and only until its first paint.
    static bool given = false;
    if (std::exchange(given, true))
        return;
    window.installEventFilter(new IconAfterFirstPaint(QCoreApplication::instance()));
}
