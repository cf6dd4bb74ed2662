#pragma once

#include "BenchSupport.h"

#include <QApplication>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace bench {

// An application that reports when named widgets have finished painting.
//
// A widget is painted inside the handling of one outer event (an expose from
// the X server, or an update request): its paint event, its children's paint
// events and the flush of the backing store to the window all happen before
// that outer event returns. So "painted" is the moment the outermost event
// that delivered the last awaited paint event returns. Every benchmark, the
// floor included, decides it this way.
class PaintWatchApplication final : public QApplication {
public:
    struct OuterEvent {
        QObject* receiver;
        QEvent::Type type;
        Clock::time_point start;
        Clock::time_point end;
        double cpuMilliseconds; // processor time spent handling it
        bool painted; // some widget was painted while the event was handled
    };

    PaintWatchApplication(int& argc, char** argv)
        : QApplication(argc, argv)
    {
    }

    // Calls `done` once every named widget has been painted, counting only
    // paints from now on. A name is a widget's object name.
    void watchPaints(QStringList objectNames, std::function<void()> done)
    {
        m_awaited = std::move(objectNames);
        m_allPainted = false;
        m_done = std::move(done);
    }

    // Sees every outermost event after it has been handled; unset, nothing is timed.
    std::function<void(const OuterEvent&)> onOuterEvent;

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool outermost = m_depth == 0;
        const QEvent::Type type = event->type(); // a posted event is gone once handled
        const bool timed = outermost && onOuterEvent;
        const Clock::time_point start = timed ? Clock::now() : Clock::time_point();
        const double cpuStart = timed ? threadCpuMilliseconds() : 0;
        if (outermost)
            m_paintedDuringEvent = false;
        if (type == QEvent::Paint) {
            m_paintedDuringEvent = true;
            if (!m_awaited.isEmpty() && receiver->isWidgetType()) {
                m_awaited.removeAll(receiver->objectName());
                m_allPainted = m_awaited.isEmpty();
            }
        }

        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;

        if (outermost) {
            if (timed && onOuterEvent) {
                onOuterEvent(OuterEvent {
                    receiver, type, start, Clock::now(), threadCpuMilliseconds() - cpuStart, m_paintedDuringEvent });
            }
            if (m_allPainted && m_done) {
                m_allPainted = false;
                std::exchange(m_done, {})();
            }
        }
        return result;
    }

private:
    int m_depth = 0;
    QStringList m_awaited;
    bool m_allPainted = false;
    bool m_paintedDuringEvent = false;
    std::function<void()> m_done;
};

struct PaintTiming {
    double milliseconds; // by the wall clock
    double cpuMilliseconds; // processor time of this thread
};

// Runs `action`, then the event loop until the named widgets have been
// painted; returns the time from just before `action` until then. Gives up,
// and ends the process, after ten seconds: a benchmark that hangs measures
// nothing.
inline PaintTiming timeUntilPainted(
    PaintWatchApplication& application, const QStringList& objectNames, const std::function<void()>& action)
{
    QEventLoop loop;
    bool done = false;
    Clock::time_point painted;
    double cpuPainted = 0;
    application.watchPaints(objectNames, [&] {
        painted = Clock::now();
        cpuPainted = threadCpuMilliseconds();
        done = true;
        loop.quit();
    });
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, [&] {
        std::fprintf(stderr, "bench: %s never painted\n", qPrintable(objectNames.join(QStringLiteral(", "))));
        std::exit(1);
    });
    patience.start(10'000);
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadCpuMilliseconds();
    action();
    // A paint that `action` itself brought about has ended the wait already.
    if (!done)
        loop.exec();
    return { millisecondsBetween(start, painted), cpuPainted - cpuStart };
}

} // namespace bench
