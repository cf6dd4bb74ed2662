#pragma once

#include "PanelAnimation.h"

#include <QMetaObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

// Drives the detail panels without waiting: whole intervals of the animation
// on its own, and the reading window's real timers, found by their names and
// fired through their timeout signal.
namespace PanelProbe {

// Whether any of the six timers runs.
inline bool anyTimerEnabled(const PanelAnimation& animation)
{
    for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
        if (animation.isTimerEnabled(static_cast<PanelTimer>(i)))
            return true;
    }
    return false;
}

// One tick of every enabled timer, Timer2 first: what one 30 ms interval does
// when timers run side by side. A tick only ever disables its own timer, so
// ticking in enum order fires exactly the timers that were enabled when the
// interval began.
inline void tickEnabledTimers(PanelAnimation& animation)
{
    for (std::size_t i = 0; i < kPanelTimerCount; ++i)
        animation.tick(static_cast<PanelTimer>(i));
}

inline constexpr std::array<const char*, kPanelTimerCount> kTimerNames
    = { "Timer2", "Timer3", "Timer4", "Timer5", "Timer6", "Timer7" };

inline QTimer* timer(const QWidget& window, PanelTimer which)
{
    const char* name = kTimerNames[indexOf(which)];
    auto* found = window.findChild<QTimer*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no panel timer %s", name);
    return found;
}

// Exactly what the timer's timeout runs, active or not; the window ignores
// the timeout of a stopped timer.
inline bool fire(const QWidget& window, PanelTimer which)
{
    return QMetaObject::invokeMethod(timer(window, which), "timeout");
}

// Fires the window's running timers, interval by interval, until every panel
// rests; false if they are still running after a hundred intervals.
inline bool settle(const QWidget& window)
{
    for (int interval = 0; interval < 100; ++interval) {
        bool anyActive = false;
        for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
            const auto which = static_cast<PanelTimer>(i);
            if (timer(window, which)->isActive()) {
                anyActive = true;
                fire(window, which);
            }
        }
        if (!anyActive)
            return true;
    }
    return false;
}

} // namespace PanelProbe
