#pragma once

#include <array>
#include <cstddef>

// The three collapsible detail panels of the reading window as a plain state
// machine: each panel's height and top (in twips), the visible button of each
// expand/collapse pair and the enabled flag of the six animation timers. The
// window owns the real timers and widgets; it forwards clicks and timer ticks
// here and then lays its panels out from the state. Tests drive the same calls
// tick by tick, without an event loop.
//
// A click starts a timer at once; each tick of an enabled timer grows or
// shrinks its panel by one step and moves the panels below it by the same
// amount, so the gaps between the panels never change. Expanding stops at the
// first height that reaches the limit (no clamping: 420 grows to 7140 against
// a limit of 7020); collapsing stops at the first height at or below 420 and
// then sets exactly 420.
//
// A click that starts an animation on a panel first stops that panel's
// opposite timer. Without that, a collapse clicked while the panel is still
// expanding (or the reverse) leaves both timers running against each other
// forever, and the panel hangs part-way.

enum class Panel : unsigned char { One, Two, Three };
inline constexpr std::size_t kPanelCount = 3;

enum class PanelButton : unsigned char { picDown, picup, picDownTwo, picUpTwo, picDownThree, picUpThree };
inline constexpr std::size_t kPanelButtonCount = 6;

enum class PanelTimer : unsigned char { Timer2, Timer3, Timer4, Timer5, Timer6, Timer7 };
inline constexpr std::size_t kPanelTimerCount = 6;

enum class PanelDirection : unsigned char { Expand, Collapse };

inline constexpr int kPanelTimerIntervalMs = 30;
inline constexpr int kPanelStep = 240;
inline constexpr int kCollapsedHeight = 420;

// One panel's place in the stack and its animation parameters, in twips.
struct PanelSetup {
    Panel panel;
    int loadTop;
    int loadHeight;
    int expandedLimit;
    PanelTimer expandTimer;
    PanelTimer collapseTimer;
    PanelButton expandButton;
    PanelButton collapseButton;
    // The two other panels, in the order an expand click collapses them.
    std::array<Panel, 2> collapsedOnExpand;
};

inline constexpr std::array<PanelSetup, kPanelCount> kPanelSetups = { {
    { Panel::One, 285, 420, 7020, PanelTimer::Timer2, PanelTimer::Timer3, PanelButton::picDown, PanelButton::picup,
        { Panel::Two, Panel::Three } },
    { Panel::Two, 735, 420, 7020, PanelTimer::Timer4, PanelTimer::Timer5, PanelButton::picDownTwo,
        PanelButton::picUpTwo, { Panel::One, Panel::Three } },
    { Panel::Three, 1200, 435, 4500, PanelTimer::Timer6, PanelTimer::Timer7, PanelButton::picDownThree,
        PanelButton::picUpThree, { Panel::Two, Panel::One } },
} };

constexpr std::size_t indexOf(Panel panel) { return static_cast<std::size_t>(panel); }
constexpr std::size_t indexOf(PanelButton button) { return static_cast<std::size_t>(button); }
constexpr std::size_t indexOf(PanelTimer timer) { return static_cast<std::size_t>(timer); }
constexpr const PanelSetup& panelSetup(Panel panel) { return kPanelSetups[indexOf(panel)]; }

constexpr bool panelSetupsInOrder()
{
    for (std::size_t i = 0; i < kPanelSetups.size(); ++i) {
        const PanelSetup& setup = kPanelSetups[i];
        if (indexOf(setup.panel) != i || indexOf(setup.expandTimer) != 2 * i
            || indexOf(setup.collapseTimer) != 2 * i + 1 || indexOf(setup.expandButton) != 2 * i
            || indexOf(setup.collapseButton) != 2 * i + 1)
            return false;
    }
    return true;
}
static_assert(panelSetupsInOrder(), "panels, timers and buttons must pair up in enum order");

// Which panel a button or timer belongs to, and which way it moves the panel.
constexpr Panel panelOf(PanelButton button) { return static_cast<Panel>(indexOf(button) / 2); }
constexpr Panel panelOf(PanelTimer timer) { return static_cast<Panel>(indexOf(timer) / 2); }
constexpr PanelDirection directionOf(PanelButton button)
{
    return indexOf(button) % 2 == 0 ? PanelDirection::Expand : PanelDirection::Collapse;
}
constexpr PanelDirection directionOf(PanelTimer timer)
{
    return indexOf(timer) % 2 == 0 ? PanelDirection::Expand : PanelDirection::Collapse;
}

class PanelAnimation final {
public:
    // The state right after the window loads: every panel collapsed with its
    // expand button showing, no timer enabled.
    PanelAnimation();

    int height(Panel panel) const { return m_panels[indexOf(panel)].height; }
    int top(Panel panel) const { return m_panels[indexOf(panel)].top; }
    bool isTimerEnabled(PanelTimer timer) const { return m_timerEnabled[indexOf(timer)]; }
    bool isButtonVisible(PanelButton button) const;

    // A click on one of the six buttons.
    void click(PanelButton button);

    // One tick of a timer. A disabled timer does not tick: returns false and
    // changes nothing.
    bool tick(PanelTimer timer);

private:
    struct PanelState {
        int top;
        int height;
        bool expandButtonVisible;
    };

    void startAnimation(Panel panel, PanelDirection direction);
    void moveLowerPanels(Panel panel, int offset);

    std::array<PanelState, kPanelCount> m_panels;
    std::array<bool, kPanelTimerCount> m_timerEnabled {};
};
