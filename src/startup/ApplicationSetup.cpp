#include "ApplicationSetup.h"

#include "AppIcon.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget& window, QObject* context, std::function<void()> work)
        : QObject(&window)
        , m_context(context)
        , m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(kAfterFirstPicture, m_context, std::move(m_work));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QObject* m_context;
    std::function<void()> m_work;
};

} // namespace

void prepareApplication()
{
    // Ties the windows to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvalith"));
}

void runAfterFirstPaintOf(QWidget& window, QObject* context, std::function<void()> work)
{
    new AfterFirstPaint(window, context, std::move(work));
}

void giveIconAfterFirstPaintOf(QWidget& window)
{
    // X11 sends every size of the window icon to the window manager with each
    // new window; the first window need not wait for that before it shows.
    static bool given = false;
    if (std::exchange(given, true))
        return;
    runAfterFirstPaintOf(window, QCoreApplication::instance(), [] { QApplication::setWindowIcon(programIcon()); });
}
