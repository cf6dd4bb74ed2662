/*
 * Carries out the panel state machine declared alongside it. The constructor lays out the stack as
 * it stands at load. click turns a button into a panel and a direction and starts the matching
 * timers. tick advances one enabled timer by a step and shifts the panels below. Buttons and
 * timers become panels and directions by index arithmetic, so the enum order checked by the
 * static_assert must hold.
 */
#include "PanelAnimation.h"

#include <algorithm>

PanelAnimation::PanelAnimation()
{
    for (const PanelSetup& setup : kPanelSetups)
        m_panels[indexOf(setup.panel)] = PanelState { setup.loadTop, setup.loadHeight, true };
}

bool PanelAnimation::isButtonVisible(PanelButton button) const
{
    const bool expandVisible = m_panels[indexOf(panelOf(button))].expandButtonVisible;
    // Only the expand button's flag is stored, so the collapse button shows exactly when the
    // expand button is hidden.
    return directionOf(button) == PanelDirection::Expand ? expandVisible : !expandVisible;
}

void PanelAnimation::click(PanelButton button)
{
    const Panel panel = panelOf(button);
    const PanelDirection direction = directionOf(button);
    startAnimation(panel, direction);
    // Opening one panel closes the other two, whatever state they are in.
    if (direction == PanelDirection::Expand) {
        for (const Panel other : panelSetup(panel).collapsedOnExpand)
            startAnimation(other, PanelDirection::Collapse);
    }
}

void PanelAnimation::startAnimation(Panel panel, PanelDirection direction)
{
    const PanelSetup& setup = panelSetup(panel);
    const bool expand = direction == PanelDirection::Expand;
    // Only one of a panel's two timers may run: the opposite one stops first.
    m_timerEnabled[indexOf(expand ? setup.collapseTimer : setup.expandTimer)] = false;
    m_timerEnabled[indexOf(expand ? setup.expandTimer : setup.collapseTimer)] = true;
    // The button flips as soon as the animation starts, so the user can reverse a panel mid-way.
    m_panels[indexOf(panel)].expandButtonVisible = !expand;
}

bool PanelAnimation::tick(PanelTimer timer)
{
    if (!m_timerEnabled[indexOf(timer)])
        return false;

    const Panel panel = panelOf(timer);
    const PanelSetup& setup = panelSetup(panel);
    PanelState& state = m_panels[indexOf(panel)];
    if (directionOf(timer) == PanelDirection::Expand) {
        if (state.height < setup.expandedLimit) {
            // From 420, panel One reaches 7140 after 28 ticks. The 29th tick only disables the
            // timer, yet still returns true.
            state.height += kPanelStep;
            moveLowerPanels(panel, kPanelStep);
        } else {
            m_timerEnabled[indexOf(timer)] = false;
        }
    } else {
        if (state.height > kCollapsedHeight) {
            state.height -= kPanelStep;
            moveLowerPanels(panel, -kPanelStep);
        } else {
            // The final setting moves no panel below.
            m_timerEnabled[indexOf(timer)] = false;
            state.height = kCollapsedHeight;
        }
    }
    return true;
}

void PanelAnimation::moveLowerPanels(Panel panel, int offset)
{
    // Panels stack in index order, so only higher indices lie below; panel Three moves none.
    for (std::size_t below = indexOf(panel) + 1; below < kPanelCount; ++below)
        m_panels[below].top += offset;
}
