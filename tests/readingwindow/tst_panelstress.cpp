#include "PanelAnimation.h"
#include "PanelProbe.h"
#include "Reading.h"
#include "Twips.h"
#include "frmDisplay.h"

#include <QAbstractButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QtTest>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <random>
#include <vector>

// The detail panels of a real reading window under thousands of random
// clicks. Every click goes through the window as a pointer click at a button's
// place, so it reaches whichever button of the pair is showing there; the
// timers' ticks are their real timeout signals, fired by the test one at a
// time (the event loop never runs, so no timer fires by itself). After every
// click and tick the widgets must show what a separate copy of the animation,
// fed the same clicks and ticks, says; once the clicking stops, every timer
// must stop and every panel must rest collapsed or fully open.

namespace {

constexpr std::array<const char*, kPanelCount> kPanelNames = { "picSplit", "picSplitTwo", "picSplitThree" };
constexpr std::array<const char*, kPanelButtonCount> kButtonNames
    = { "picDown", "picup", "picDownTwo", "picUpTwo", "picDownThree", "picUpThree" };
constexpr std::array<const char*, kPanelTimerCount> kTimerNames
    = { "Timer2", "Timer3", "Timer4", "Timer5", "Timer6", "Timer7" };
// One control of each panel's contents, which show only while it is open.
constexpr std::array<const char*, kPanelCount> kContentSamples
    = { "txtOneSphereDesc", "lblPathName", "lblSunSignName" };

// Panels' resting heights in twips. Panel three opens to 4515 instead of
// 4500 as long as it has never finished a collapse since the window loaded.
constexpr int kCollapsed = 420;
constexpr int kPanelThreeLoadHeight = 435;
constexpr std::array<int, kPanelCount> kOpened = { 7140, 7140, 4500 };
constexpr int kPanelThreeOpenedFromLoad = 4515;
constexpr int kGroupHeight = 8415;

// The longest any animation can take: 28 steps and the stopping tick.
constexpr int kMostIntervalsToSettle = 30;

QRect panelPixels(int top, int height) { return toPixels(TwipsRect { 120, top, 7515, height }); }

PanelButton partnerOf(PanelButton button) { return static_cast<PanelButton>(indexOf(button) ^ 1U); }

// The reading window with a reading applied, shown, and the real controls of
// its panels looked up by name.
class PanelWindow final {
public:
    PanelWindow()
    {
        BirthDetails details;
        details.personName = "ZEPHYRINE";
        details.birthDay = 14;
        details.birthMonth = "August";
        details.birthYear = 1977;
        const std::optional<Reading> reading = ComputeReading(details);
        m_readingApplied = reading.has_value();
        if (reading)
            window.applyReading(*reading);
        window.move(0, 0);
        window.show();
        // The closed panels' contents come once the window is painted; if
        // they never do, the window is not complete.
        if (!QTest::qWaitFor([this] { return window.findChild<QWidget*>(QString::fromLatin1(kContentSamples[0])); }))
            return;

        group = window.findChild<QWidget*>(QStringLiteral("Frame3"));
        for (std::size_t i = 0; i < kPanelCount; ++i) {
            panels[i] = window.findChild<QWidget*>(QString::fromLatin1(kPanelNames[i]));
            QWidget* sample = window.findChild<QWidget*>(QString::fromLatin1(kContentSamples[i]));
            contents[i] = sample ? sample->parentWidget() : nullptr;
        }
        for (std::size_t i = 0; i < kPanelButtonCount; ++i) {
            buttons[i] = window.findChild<QAbstractButton*>(QString::fromLatin1(kButtonNames[i]));
            if (buttons[i])
                QObject::connect(buttons[i], &QAbstractButton::clicked, [this, i] { ++clicks[i]; });
        }
        for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
            timers[i] = window.findChild<QTimer*>(QString::fromLatin1(kTimerNames[i]));
            if (timers[i])
                QObject::connect(timers[i], &QTimer::timeout, [this] { ++timeoutsSeen; });
        }
    }

    bool isComplete() const
    {
        const auto allFound = [](const auto& controls) {
            return std::all_of(controls.begin(), controls.end(), [](const auto* control) { return control; });
        };
        return m_readingApplied && group && allFound(panels) && allFound(contents) && allFound(buttons)
            && allFound(timers);
    }

    QAbstractButton* button(PanelButton which) const { return buttons[indexOf(which)]; }
    QTimer* timer(PanelTimer which) const { return timers[indexOf(which)]; }

    std::vector<PanelTimer> activeTimers() const
    {
        std::vector<PanelTimer> active;
        for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
            if (timers[i]->isActive())
                active.push_back(static_cast<PanelTimer>(i));
        }
        return active;
    }

    // Where a button lies in the window, or nothing when the group clips it
    // away (panels below a growing one may for a moment be pushed past the
    // group's bottom edge) and a person could not click there.
    std::optional<QPoint> placeOf(PanelButton which) const
    {
        const QAbstractButton* target = button(which);
        const QPoint centre = target->rect().center();
        if (!group->rect().contains(target->mapTo(group, centre)))
            return std::nullopt;
        return target->mapTo(&window, centre);
    }

    // A left click at a point, handed to the window as the platform hands it
    // a person's click: the window gives it to whatever it shows there. (No
    // QTest mouse function: they run the event loop, where the panel timers
    // would tick by themselves.)
    void clickAt(const QPoint& point)
    {
        QWindow* handle = window.windowHandle();
        const QPointF global = handle->mapToGlobal(point);
        QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &release);
    }

    // One timeout of a timer, as its interval would end.
    void fire(PanelTimer which)
    {
        QVERIFY(QMetaObject::invokeMethod(timer(which), "timeout"));
        ++timeoutsFired;
    }

    frmDisplay window;
    QWidget* group = nullptr;
    std::array<QWidget*, kPanelCount> panels {};
    std::array<QWidget*, kPanelCount> contents {};
    std::array<QAbstractButton*, kPanelButtonCount> buttons {};
    std::array<QTimer*, kPanelTimerCount> timers {};
    std::array<int, kPanelButtonCount> clicks {};
    int timeoutsFired = 0;
    int timeoutsSeen = 0;

private:
    bool m_readingApplied = false;
};

// The widgets, buttons and real timers show exactly the expected state.
void verifyShows(const PanelWindow& shown, const PanelAnimation& expected)
{
    for (const PanelSetup& setup : kPanelSetups) {
        const std::size_t panel = indexOf(setup.panel);
        const int height = expected.height(setup.panel);
        QCOMPARE(shown.panels[panel]->geometry(), panelPixels(expected.top(setup.panel), height));
        QCOMPARE(shown.contents[panel]->isVisibleTo(&shown.window), height > kCollapsed);

        // Exactly one button of the pair shows, and never both timers run.
        const bool expandShown = shown.button(setup.expandButton)->isVisible();
        QCOMPARE(expandShown, expected.isButtonVisible(setup.expandButton));
        QCOMPARE(shown.button(setup.collapseButton)->isVisible(), !expandShown);
        QVERIFY2(!(shown.timer(setup.expandTimer)->isActive() && shown.timer(setup.collapseTimer)->isActive()),
            kPanelNames[panel]);
    }
    for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
        QCOMPARE(shown.timers[i]->isActive(), expected.isTimerEnabled(static_cast<PanelTimer>(i)));
        QCOMPARE(shown.timers[i]->interval(), 30);
    }
    QCOMPARE(shown.timeoutsSeen, shown.timeoutsFired);
}

// Checks made once every timer has stopped: a panel rests collapsed under its
// expand button or fully open under its collapse button, never part-way; at
// most one panel is open, and panel three stays inside its group.
void verifyAtRest(const PanelWindow& shown, bool panelThreeCollapsedSinceLoad)
{
    QVERIFY(shown.activeTimers().empty());
    int openPanels = 0;
    for (const PanelSetup& setup : kPanelSetups) {
        const std::size_t panel = indexOf(setup.panel);
        const int heightInPixels = shown.panels[panel]->height();
        const bool untouchedPanelThree = setup.panel == Panel::Three && !panelThreeCollapsedSinceLoad;
        if (shown.button(setup.expandButton)->isVisible()) {
            QCOMPARE(heightInPixels, twipsToPixels(untouchedPanelThree ? kPanelThreeLoadHeight : kCollapsed));
            if (!untouchedPanelThree)
                QVERIFY2(!shown.contents[panel]->isVisibleTo(&shown.window), kPanelNames[panel]);
        } else {
            ++openPanels;
            QCOMPARE(heightInPixels, twipsToPixels(untouchedPanelThree ? kPanelThreeOpenedFromLoad : kOpened[panel]));
            QVERIFY2(shown.contents[panel]->isVisibleTo(&shown.window), kPanelNames[panel]);
        }
    }
    QVERIFY(openPanels <= 1);
    const QWidget* panelThree = shown.panels[indexOf(Panel::Three)];
    QVERIFY(panelThree->geometry().bottom() < twipsToPixels(kGroupHeight));
}

} // namespace

class tst_PanelStress : public QObject {
    Q_OBJECT

private slots:
    void randomClicksAlwaysComeToRest_data();
    void randomClicksAlwaysComeToRest();
};

void tst_PanelStress::randomClicksAlwaysComeToRest_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("mostTicksBetweenClicks");

    // Quick clicks turn panels round in mid-animation; slow ones let many
    // animations run to their end between clicks.
    QTest::newRow("quick clicks") << 20240611U << 4;
    QTest::newRow("unhurried clicks") << 7031977U << 40;
}

void tst_PanelStress::randomClicksAlwaysComeToRest()
{
    QFETCH(unsigned, seed);
    QFETCH(int, mostTicksBetweenClicks);

    PanelWindow shown;
    QVERIFY(shown.isComplete());
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    PanelAnimation expected;
    verifyShows(shown, expected);

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anyButton(0, int(kPanelButtonCount) - 1);
    std::uniform_int_distribution<int> ticks(0, mostTicksBetweenClicks);
    std::uniform_int_distribution<int> percent(0, 99);

    bool panelThreeCollapsedSinceLoad = false;
    const auto noteRestingHeights = [&] {
        panelThreeCollapsedSinceLoad = panelThreeCollapsedSinceLoad || expected.height(Panel::Three) == kCollapsed;
    };
    // Runs intervals until every real timer has stopped.
    const auto settle = [&] {
        for (int interval = 0; !shown.activeTimers().empty(); ++interval) {
            QVERIFY2(interval < kMostIntervalsToSettle, "a panel timer never stops");
            for (const PanelTimer timer : shown.activeTimers())
                shown.fire(timer);
            PanelProbe::tickEnabledTimers(expected);
            noteRestingHeights();
            verifyShows(shown, expected);
            if (QTest::currentTestFailed())
                return;
        }
        verifyAtRest(shown, panelThreeCollapsedSinceLoad);
    };

    int clicksOnHiddenPlaces = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto place = static_cast<PanelButton>(anyButton(random));
        if (const std::optional<QPoint> point = shown.placeOf(place)) {
            // The click lands on the button showing at that place: the pair
            // lie on top of each other, and a hidden button takes no click.
            const PanelButton reached = expected.isButtonVisible(place) ? place : partnerOf(place);
            clicksOnHiddenPlaces += place == reached ? 0 : 1;
            std::array<int, kPanelButtonCount> expectedClicks = shown.clicks;
            ++expectedClicks[indexOf(reached)];
            shown.clickAt(*point);
            QVERIFY2(shown.clicks == expectedClicks,
                qPrintable(QStringLiteral("round %1: the click at %2 did not reach %3, and only it")
                               .arg(round)
                               .arg(QLatin1String(kButtonNames[indexOf(place)]),
                                   QLatin1String(kButtonNames[indexOf(reached)]))));
            expected.click(reached);
            verifyShows(shown, expected);
        }

        // Now and then the person waits until everything has stopped; else a
        // few ticks pass, mostly whole intervals of all running timers, and
        // sometimes a single timer firing ahead of the others.
        if (percent(random) < 5) {
            settle();
        } else {
            const int count = ticks(random);
            for (int tick = 0; tick < count && !shown.activeTimers().empty(); ++tick) {
                if (percent(random) < 70) {
                    for (const PanelTimer timer : shown.activeTimers())
                        shown.fire(timer);
                    PanelProbe::tickEnabledTimers(expected);
                } else {
                    const std::vector<PanelTimer> active = shown.activeTimers();
                    const PanelTimer timer = active[std::size_t(percent(random)) % active.size()];
                    shown.fire(timer);
                    expected.tick(timer);
                }
                noteRestingHeights();
                verifyShows(shown, expected);
                if (QTest::currentTestFailed())
                    break;
            }
        }
        if (QTest::currentTestFailed()) {
            qWarning("failed in round %d", round);
            return;
        }
        // The window lays out and paints what changed, as it would between
        // a person's clicks. Posted events only: timers stay with the test.
        QCoreApplication::sendPostedEvents();
    }
    settle();
    QVERIFY(clicksOnHiddenPlaces > 100);
    QVERIFY(shown.timeoutsFired > 3000);
}

QTEST_MAIN(tst_PanelStress)
#include "tst_panelstress.moc"
