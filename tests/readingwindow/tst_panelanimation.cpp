/*
 * Qt Test cases that drive PanelAnimation without real time. Each test clicks panel buttons, then
 * either advances every enabled timer one interval at a time through PanelProbe or ticks a single
 * timer directly, and checks heights, tops, timer states and button visibility. The helpers share
 * one flow: run performs the click of each Step, then ticks a fixed count or settles, and
 * verifyInvariants checks the layout after every tick. A failed QVERIFY or QCOMPARE inside a
 * helper returns only from that helper, so each caller checks QTest::currentTestFailed before
 * going on.
 */
#include "PanelAnimation.h"
#include "PanelProbe.h"

#include <QtTest/QtTest>

#include <random>
#include <vector>

// The detail panels' animation, driven tick by tick: one call of
// PanelProbe::tickEnabledTimers() is one 30 ms interval of the window's timers.

namespace {

constexpr int kSettle = -1; // run intervals until no timer is enabled

// A click followed by a number of intervals (or kSettle).
struct Step {
    PanelButton click;
    // The count of intervals ticked after the click, with 0 meaning none, or kSettle; run's loop
    // does not enter for any negative count other than kSettle.
    int intervals;
};
using Steps = std::vector<Step>;

// The gaps between the panels: 30 twips below panel one, 45 below panel two.
constexpr int kGapBelowOne = 30;
constexpr int kGapBelowTwo = 45;

// The animation must never leave a panel with both of its timers running, and
// every height step must move the panels below by the same amount.
void verifyInvariants(const PanelAnimation& animation)
{
    // Checked for each panel in kPanelSetups; the failure message numbers panels from one.
    for (const PanelSetup& setup : kPanelSetups) {
        QVERIFY2(!(animation.isTimerEnabled(setup.expandTimer) && animation.isTimerEnabled(setup.collapseTimer)),
            qPrintable(QStringLiteral("panel %1 runs both timers").arg(indexOf(setup.panel) + 1)));
    }
    // At load this reads 735 = 285 + 420 + 30; with panel one open at 7140 it reads 285 + 7140 +
    // 30 = 7455.
    QCOMPARE(animation.top(Panel::Two), animation.top(Panel::One) + animation.height(Panel::One) + kGapBelowOne);
    // At load 1200 = 735 + 420 + 45; with panel one open, 7455 + 420 + 45 = 7920.
    QCOMPARE(animation.top(Panel::Three), animation.top(Panel::Two) + animation.height(Panel::Two) + kGapBelowTwo);
}

// Runs intervals until every timer has stopped; fails when that takes longer
// than any animation can (a stuck panel).
void settle(PanelAnimation& animation)
{
    // An expand from 420 takes 29 ticks, 28 growing steps and one stopping tick, as
    // expandStopsAtFirstHeightPastLimit shows, so this bound leaves ample room.
    constexpr int kMostIntervals = 100;
    int intervals = 0;
    while (PanelProbe::anyTimerEnabled(animation)) {
        // The count is raised before the tick, so at most 100 intervals run; on failure QVERIFY2
        // returns from settle only, and the caller must check.
        QVERIFY2(++intervals <= kMostIntervals, "a panel timer never stops");
        PanelProbe::tickEnabledTimers(animation);
        verifyInvariants(animation);
        // The first broken invariant ends the loop rather than ticking on from a bad layout.
        if (QTest::currentTestFailed())
            return;
    }
}

// Replays the steps in order; an empty Steps list leaves the animation untouched, which the empty
// "before" rows of expandStopsAtFirstHeightPastLimit rely on.
void run(PanelAnimation& animation, const Steps& steps)
{
    for (const Step& step : steps) {
        animation.click(step.click);
        if (step.intervals == kSettle) {
            settle(animation);
        } else {
            for (int i = 0; i < step.intervals; ++i) {
                PanelProbe::tickEnabledTimers(animation);
                verifyInvariants(animation);
            }
        }
        // Later steps would start from a broken state, so the first failing step ends the replay.
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

// QTest::addColumn and QFETCH keep column values in QVariant, which needs these types declared as
// metatypes.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(PanelButton)
Q_DECLARE_METATYPE(PanelTimer)
Q_DECLARE_METATYPE(Panel)

class tst_PanelAnimation : public QObject {
    Q_OBJECT

private slots:
    void loadsCollapsed();
    // Qt Test runs the matching slot once per row added by each _data slot and fetches the columns
    // by name.
    void clickSequences_data();
    void clickSequences();
    void expandStopsAtFirstHeightPastLimit_data();
    void expandStopsAtFirstHeightPastLimit();
    void collapseFromLoadHeightOfPanelThree();
    void collapseOfCollapsedPanelStopsAtFirstTick();
    void sideBySideTimersAddUp();
    void disabledTimerDoesNotTick();
    void opposingClickStopsRunningTimer_data();
    void opposingClickStopsRunningTimer();
    void clickingOverAndOverNeverSticks();
};

void tst_PanelAnimation::loadsCollapsed()
{
    const PanelAnimation animation;
    QCOMPARE(animation.height(Panel::One), 420);
    QCOMPARE(animation.height(Panel::Two), 420);
    // Only panel three loads at 435, 15 more than the collapsed 420; the rows below show it
    // returning to 420 after any collapse.
    QCOMPARE(animation.height(Panel::Three), 435);
    QCOMPARE(animation.top(Panel::One), 285);
    QCOMPARE(animation.top(Panel::Two), 735);
    QCOMPARE(animation.top(Panel::Three), 1200);
    QVERIFY(!PanelProbe::anyTimerEnabled(animation));
    for (const PanelSetup& setup : kPanelSetups) {
        // Nothing is open at load, so each panel offers only its expand button.
        QVERIFY(animation.isButtonVisible(setup.expandButton));
        QVERIFY(!animation.isButtonVisible(setup.collapseButton));
    }
    verifyInvariants(animation);
}

void tst_PanelAnimation::clickSequences_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<QList<int>>("tops");

    using B = PanelButton;
    // Panel one grows by 7140 − 420 = 6720, which pushes panel two to 735 + 6720 = 7455 and panel
    // three to 1200 + 6720 = 7920.
    QTest::newRow("open one") << Steps { { B::picDown, kSettle } } << QList<int> { 7140, 420, 420 }
                              << QList<int> { 285, 7455, 7920 };
    // Panel two growing leaves its own top at 735 and moves only panel three.
    QTest::newRow("open two") << Steps { { B::picDownTwo, kSettle } } << QList<int> { 420, 7140, 420 }
                              << QList<int> { 285, 735, 7920 };
    // Expanding from the load height 435 ends 15 higher than from 420, at 4515 instead of 4500.
    QTest::newRow("open three first after load")
        << Steps { { B::picDownThree, kSettle } } << QList<int> { 420, 420, 4515 } << QList<int> { 285, 735, 1200 };
    // Opening one first collapses panel three from 435 to 420, so its later expand ends at 4500.
    QTest::newRow("open three after opening one collapsed it")
        << Steps { { B::picDown, kSettle }, { B::picDownThree, kSettle } } << QList<int> { 420, 420, 4500 }
        << QList<int> { 285, 735, 1200 };
    QTest::newRow("open three, close it, open it again")
        << Steps { { B::picDownThree, kSettle }, { B::picUpThree, kSettle }, { B::picDownThree, kSettle } }
        << QList<int> { 420, 420, 4500 } << QList<int> { 285, 735, 1200 };
    QTest::newRow("open and close one") << Steps { { B::picDown, kSettle }, { B::picup, kSettle } }
                                        << QList<int> { 420, 420, 420 } << QList<int> { 285, 735, 1200 };
    QTest::newRow("open and close two") << Steps { { B::picDownTwo, kSettle }, { B::picUpTwo, kSettle } }
                                        << QList<int> { 420, 420, 420 } << QList<int> { 285, 735, 1200 };
    // In each of these rows, opening a panel collapses whichever other panel was open, so at most
    // one panel ends expanded.
    QTest::newRow("open two while one is open") << Steps { { B::picDown, kSettle }, { B::picDownTwo, kSettle } }
                                                << QList<int> { 420, 7140, 420 } << QList<int> { 285, 735, 7920 };
    QTest::newRow("open one while two is open") << Steps { { B::picDownTwo, kSettle }, { B::picDown, kSettle } }
                                                << QList<int> { 7140, 420, 420 } << QList<int> { 285, 7455, 7920 };
    QTest::newRow("open one while three is open") << Steps { { B::picDownThree, kSettle }, { B::picDown, kSettle } }
                                                  << QList<int> { 7140, 420, 420 } << QList<int> { 285, 7455, 7920 };
}

void tst_PanelAnimation::clickSequences()
{
    QFETCH(Steps, steps);
    QFETCH(QList<int>, heights);
    QFETCH(QList<int>, tops);

    PanelAnimation animation;
    // run reports failures only through the test state, so the final layout is compared only after
    // a clean replay.
    run(animation, steps);
    if (QTest::currentTestFailed())
        return;
    const QList<int> actualHeights { animation.height(Panel::One), animation.height(Panel::Two),
        animation.height(Panel::Three) };
    const QList<int> actualTops { animation.top(Panel::One), animation.top(Panel::Two), animation.top(Panel::Three) };
    QCOMPARE(actualHeights, heights);
    QCOMPARE(actualTops, tops);
    // Every row ends with kSettle, so no timer may still be enabled.
    QVERIFY(!PanelProbe::anyTimerEnabled(animation));
    // With panel one or two open, panel three still ends inside its 8415-high group.
    QVERIFY(animation.top(Panel::Three) + animation.height(Panel::Three) <= 8415);
}

void tst_PanelAnimation::expandStopsAtFirstHeightPastLimit_data()
{
    QTest::addColumn<Steps>("before");
    QTest::addColumn<PanelButton>("expand");
    QTest::addColumn<PanelTimer>("timer");
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("finalHeight");

    // The rows fit a step of 240: 420 + 28 × 240 = 7140 for panels one and two, and 435 + 17 × 240
    // = 4515 or 420 + 17 × 240 = 4500 for panel three.
    QTest::newRow("panel one from 420") << Steps {} << PanelButton::picDown << PanelTimer::Timer2 << Panel::One << 28
                                        << 7140;
    QTest::newRow("panel two from 420") << Steps {} << PanelButton::picDownTwo << PanelTimer::Timer4 << Panel::Two << 28
                                        << 7140;
    QTest::newRow("panel three from its load height 435")
        << Steps {} << PanelButton::picDownThree << PanelTimer::Timer6 << Panel::Three << 17 << 4515;
    // Collapsing panel three first brings it to 420, so the same 17 steps end 15 lower than they
    // do from load.
    QTest::newRow("panel three from 420") << Steps { { PanelButton::picUpThree, kSettle } } << PanelButton::picDownThree
                                          << PanelTimer::Timer6 << Panel::Three << 17 << 4500;
}

void tst_PanelAnimation::expandStopsAtFirstHeightPastLimit()
{
    QFETCH(Steps, before);
    QFETCH(PanelButton, expand);
    QFETCH(PanelTimer, timer);
    QFETCH(Panel, panel);
    QFETCH(int, steps);
    QFETCH(int, finalHeight);

    PanelAnimation animation;
    run(animation, before);
    // The click only enables the timer; heights change on ticks, so the loop below counts the
    // growing steps exactly.
    animation.click(expand);
    for (int i = 0; i < steps; ++i) {
        // tick returns true for an enabled timer, and the timer must stay enabled through each
        // growing step.
        QVERIFY(animation.tick(timer));
        QVERIFY2(animation.isTimerEnabled(timer), "stopped before reaching the limit");
    }
    QCOMPARE(animation.height(panel), finalHeight);
    // The next tick finds the height at or past the limit and only stops the timer.
    QVERIFY(animation.tick(timer));
    QVERIFY(!animation.isTimerEnabled(timer));
    QCOMPARE(animation.height(panel), finalHeight);
}

void tst_PanelAnimation::collapseFromLoadHeightOfPanelThree()
{
    // Opening panel one first collapses the untouched panel three from 435:
    // one step down to 195, then the height is set to 420.
    PanelAnimation animation;
    // Opening panel one also enables Timer7, the timer that shrinks panel three here.
    animation.click(PanelButton::picDown);
    QVERIFY(animation.isTimerEnabled(PanelTimer::Timer7));
    QVERIFY(animation.tick(PanelTimer::Timer7));
    // 435 − 240 = 195, below the collapsed height; the next tick restores 420 and stops rather
    // than stepping further down.
    QCOMPARE(animation.height(Panel::Three), 195);
    QVERIFY(animation.isTimerEnabled(PanelTimer::Timer7));
    QVERIFY(animation.tick(PanelTimer::Timer7));
    QCOMPARE(animation.height(Panel::Three), 420);
    QVERIFY(!animation.isTimerEnabled(PanelTimer::Timer7));
    // Only Timer7 has ticked, so panels one and two have not moved and panel three keeps its load
    // top.
    QCOMPARE(animation.top(Panel::Three), 1200);
}

void tst_PanelAnimation::collapseOfCollapsedPanelStopsAtFirstTick()
{
    PanelAnimation animation;
    // Opening panel three enables Timer3 and Timer5 for panels one and two, although both are
    // already collapsed at 420.
    animation.click(PanelButton::picDownThree);
    QVERIFY(animation.isTimerEnabled(PanelTimer::Timer3));
    QVERIFY(animation.isTimerEnabled(PanelTimer::Timer5));
    // Each of these timers spends one tick finding its panel already collapsed, then stops without
    // moving anything.
    QVERIFY(animation.tick(PanelTimer::Timer3));
    QVERIFY(animation.tick(PanelTimer::Timer5));
    QVERIFY(!animation.isTimerEnabled(PanelTimer::Timer3));
    QVERIFY(!animation.isTimerEnabled(PanelTimer::Timer5));
    QCOMPARE(animation.height(Panel::One), 420);
    QCOMPARE(animation.height(Panel::Two), 420);
    QCOMPARE(animation.top(Panel::Two), 735);
    QCOMPARE(animation.top(Panel::Three), 1200);
    // Buttons change at the click, not at the ticks.
    QVERIFY(animation.isButtonVisible(PanelButton::picUpThree));
    QVERIFY(!animation.isButtonVisible(PanelButton::picDownThree));
}

void tst_PanelAnimation::sideBySideTimersAddUp()
{
    PanelAnimation animation;
    run(animation, { { PanelButton::picDown, kSettle } });
    // Panel one's collapse (Timer3) and panel two's expand (Timer4) are the timers expected to
    // overlap after this click.
    animation.click(PanelButton::picDownTwo);

    bool ranSideBySide = false;
    // Bounded at 100 intervals like settle; the loop ends as soon as no timer is enabled.
    for (int interval = 0; interval < 100 && PanelProbe::anyTimerEnabled(animation); ++interval) {
        // Sampled before each tick, because both timers are enabled only from the click until one
        // of them finishes.
        ranSideBySide = ranSideBySide
            || (animation.isTimerEnabled(PanelTimer::Timer3) && animation.isTimerEnabled(PanelTimer::Timer4));
        PanelProbe::tickEnabledTimers(animation);
        verifyInvariants(animation);
        // Panel three moves down with panel two's growth and up with panel one's shrinking.
        QCOMPARE(animation.top(Panel::Three),
            1200 + (animation.height(Panel::One) - 420) + (animation.height(Panel::Two) - 420));
    }
    QVERIFY(ranSideBySide);
    QVERIFY(!PanelProbe::anyTimerEnabled(animation));
    QCOMPARE(animation.top(Panel::Two), 735);
    // Panel one is back at 420 and panel two is at 7140, so panel three sits at 1200 + 6720 =
    // 7920.
    QCOMPARE(animation.top(Panel::Three), 7920);
}

void tst_PanelAnimation::disabledTimerDoesNotTick()
{
    PanelAnimation animation;
    // tick returns false for a timer that no click enabled, and the layout keeps its load values.
    QVERIFY(!animation.tick(PanelTimer::Timer2));
    QVERIFY(!animation.tick(PanelTimer::Timer7));
    QCOMPARE(animation.height(Panel::One), 420);
    QCOMPARE(animation.height(Panel::Three), 435);
    QCOMPARE(animation.top(Panel::Two), 735);
}

void tst_PanelAnimation::opposingClickStopsRunningTimer_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<QList<int>>("heights");

    using B = PanelButton;
    // The panel column names the panel whose timers the last click must switch; the heights are
    // checked after settling.
    QTest::newRow("collapse one while it expands")
        << Steps { { B::picDown, 5 }, { B::picup, kSettle } } << Panel::One << QList<int> { 420, 420, 420 };
    // With zero intervals the expand timer has not ticked yet, so the collapse click must replace
    // it before any growth.
    QTest::newRow("collapse one at the very click that expands it")
        << Steps { { B::picDown, 0 }, { B::picup, kSettle } } << Panel::One << QList<int> { 420, 420, 420 };
    QTest::newRow("expand one while it collapses") << Steps { { B::picDown, kSettle }, { B::picup, 7 },
        { B::picDown, kSettle } } << Panel::One << QList<int> { 7140, 420, 420 };
    QTest::newRow("collapse two while it expands")
        << Steps { { B::picDownTwo, 12 }, { B::picUpTwo, kSettle } } << Panel::Two << QList<int> { 420, 420, 420 };
    QTest::newRow("collapse three while it expands")
        << Steps { { B::picDownThree, 3 }, { B::picUpThree, kSettle } } << Panel::Three << QList<int> { 420, 420, 420 };
    // One Timer7 tick leaves panel three at 195, and expanding from there takes 18 steps of 240 to
    // reach 4515.
    QTest::newRow("expand three while it collapses from 435")
        << Steps { { B::picDown, 1 }, { B::picDownThree, kSettle } } << Panel::Three << QList<int> { 420, 420, 4515 };
    // Clicking two while one still grows moves panel one from its expand timer to its collapse
    // timer, hence Panel::One.
    QTest::newRow("expand two while one still expands")
        << Steps { { B::picDown, 5 }, { B::picDownTwo, kSettle } } << Panel::One << QList<int> { 420, 7140, 420 };
    QTest::newRow("expand one while two still expands")
        << Steps { { B::picDownTwo, 9 }, { B::picDown, kSettle } } << Panel::Two << QList<int> { 7140, 420, 420 };
}

void tst_PanelAnimation::opposingClickStopsRunningTimer()
{
    QFETCH(Steps, steps);
    QFETCH(Panel, panel);
    QFETCH(QList<int>, heights);

    // Right after the opposing click the panel runs exactly one timer.
    PanelAnimation animation;
    // All steps but the last are replayed as usual; every row has at least two steps, so end() − 1
    // stays valid.
    Steps untilClick(steps.begin(), steps.end() - 1);
    run(animation, untilClick);
    animation.click(steps.back().click);
    const PanelSetup& setup = panelSetup(panel);
    // Each timer counts as 0 or 1, so a total of 1 means the panel is left with exactly one of its
    // timers running.
    QCOMPARE(int(animation.isTimerEnabled(setup.expandTimer)) + int(animation.isTimerEnabled(setup.collapseTimer)), 1);

    settle(animation);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(
        (QList<int> { animation.height(Panel::One), animation.height(Panel::Two), animation.height(Panel::Three) }),
        heights);
}

void tst_PanelAnimation::clickingOverAndOverNeverSticks()
{
    // Random clicks on whatever button each panel shows, at random moments of
    // the animations; the seed is fixed so a failure can be replayed.
    std::mt19937 random(20240315);
    // The cast back to PanelButton turns each index from 0 to kPanelButtonCount − 1 into one enum
    // value.
    std::uniform_int_distribution<int> anyButton(0, int(kPanelButtonCount) - 1);
    // A pause of 0 to 30 intervals may interrupt an animation midway or let it finish.
    std::uniform_int_distribution<int> pause(0, 30);

    PanelAnimation animation;
    for (int round = 0; round < 400; ++round) {
        const auto button = static_cast<PanelButton>(anyButton(random));
        // A hidden button is skipped without a click, yet the round still counts, so fewer than
        // 400 clicks happen.
        if (!animation.isButtonVisible(button))
            continue;
        animation.click(button);
        const int intervals = pause(random);
        for (int i = 0; i < intervals; ++i) {
            PanelProbe::tickEnabledTimers(animation);
            verifyInvariants(animation);
            if (QTest::currentTestFailed())
                return;
        }
    }
    // Settling at the end also checks that no panel is left with a timer that never stops.
    settle(animation);
    if (QTest::currentTestFailed())
        return;

    // Every panel ends where its visible button says: collapsed at 420 under
    // an expand button, at or just past its limit under a collapse button.
    for (const PanelSetup& setup : kPanelSetups) {
        const int height = animation.height(setup.panel);
        if (animation.isButtonVisible(setup.expandButton)) {
            QCOMPARE(height, 420);
        } else {
            // Expanding stops at the first height at or past expandedLimit, so the height
            // overshoots the limit by less than one kPanelStep.
            QVERIFY(height >= setup.expandedLimit);
            QVERIFY(height < setup.expandedLimit + kPanelStep);
        }
    }
}

// Runs the tests without a QApplication; no event loop runs, so timers advance only through tick
// and PanelProbe.
QTEST_APPLESS_MAIN(tst_PanelAnimation)
#include "tst_panelanimation.moc"
