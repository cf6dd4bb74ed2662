#pragma once

#include "PanelAnimation.h"
#include "Reading.h"

#include <array>
#include <optional>

// What the reading window makes after its first paint, and what waits for
// it. The contents of the panels closed at load are out of sight, so they are
// made just after the window's first paint, or as soon as a panel starts to
// open, whichever comes first; the reading they show waits here until then.
// Kept because Proceed, click to painted reading, takes 2.41x to 2.60x an
// empty frame's time with it and 3.03x to 3.17x with every panel made at
// once (bench-windows 20, three alternating runs each, 2026-12-13).
class LaterPanelContents {
public:
    bool isMade(Panel panel) const { return m_made[indexOf(panel)]; }
    void setMade(Panel panel) { m_made[indexOf(panel)] = true; }
    bool allMade() const
    {
        for (const bool made : m_made) {
            if (!made)
                return false;
        }
        return true;
    }

    // True once: the first paint asks for the rest to be made after it.
    bool askOnce()
    {
        const bool first = !m_asked;
        m_asked = true;
        return first;
    }

    // The reading the window shows, for the contents made after it came.
    void keep(const Reading& reading) { m_reading = reading; }
    const std::optional<Reading>& reading() const { return m_reading; }

private:
    std::array<bool, kPanelCount> m_made {};
    bool m_asked = false;
    std::optional<Reading> m_reading;
};
