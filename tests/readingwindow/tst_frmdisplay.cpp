/*
 * Builds reading windows from readings and checks their controls, diagram items and panel
 * behaviour without looking at the screen. The helpers pair a reading with a window through
 * readingFor and windowFor, and read the diagram only through TreeDiagramProbe's item snapshots.
 * The panels are read only through PanelProbe's timers, which the tests fire by hand. A test that
 * reads a closed panel's text must let one turn of the event loop pass after the reading is
 * applied. A test that checks layout after a click must settle the panel timers first, or it sees
 * a panel part-way through its move.
 */
#include "CaptionedFrame.h"
#include "ChevronButton.h"
#include "PanelProbe.h"
#include "Reading.h"
#include "ReadingWindowFixture.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"
#include "Twips.h"
#include "WordMends.h"
#include "frmDisplay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>
#include <optional>
#include <vector>

// The reading window on Qt's offscreen platform: what it shows after load and
// after a reading, the sphere browser and the panels' wiring. The panels'
// timers are driven by emitting their timeout, never by waiting.

namespace {

using TreeDiagramProbe::Item;
using TreeDiagramProbe::ItemKind;

// Unmarked circles and path lines are drawn in kGrey; a reading's two spheres and the path between
// them are drawn in kMark, and the tests compare these exact colours.
const QColor kGrey(64, 64, 64);
const QColor kMark(236, 28, 210);

// Fills BirthDetails with the given day, month, name and year, narrowing day and year to 16 bits,
// and returns ComputeReading's result unchanged. An empty optional means no reading was computed;
// every caller checks it with QVERIFY before using it.
std::optional<Reading> readingFor(int day, const char* month, const char* name = "ZEPHYRINE", int year = 1990)
{
    BirthDetails details;
    details.personName = name;
    details.birthDay = static_cast<std::int16_t>(day);
    details.birthMonth = month;
    details.birthYear = static_cast<std::int16_t>(year);
    return ComputeReading(details);
}

// The caller owns the returned window. It is neither shown nor exposed, so tests that need real
// painting or visibility call show() themselves.
std::unique_ptr<frmDisplay> windowFor(int day, const char* month)
{
    auto window = readingWindowFor(day, month);
    // The closed panels' contents come at the next turn of the event loop.
    QCoreApplication::processEvents();
    return window;
}

// Callers dereference the result without a check, so a window with no TreeDiagram would crash the
// test.
TreeDiagram* diagramOf(const frmDisplay& window) { return TreeDiagramProbe::diagramIn(window); }

// Returns the items by value, so the list shows the diagram as it is at the call. After sending an
// event, a test has to call this again, or itemOf, to see the change.
std::vector<Item> itemsOf(const frmDisplay& window) { return TreeDiagramProbe::items(*diagramOf(window)); }

// A missing name aborts the whole test run through qFatal instead of failing one test, so a
// renamed diagram item stops every later test too.
Item itemOf(const frmDisplay& window, const QString& name)
{
    const std::optional<Item> item = TreeDiagramProbe::item(*diagramOf(window), name);
    if (!item)
        qFatal("the diagram has no item %s", qPrintable(name));
    return *item;
}

// Sends the move without pressing any button, straight to the widget with sendEvent, so it is
// handled before this returns. `position` is in the widget's own coordinates, and the global
// position comes from mapToGlobal.
void movePointer(QWidget* widget, const QPointF& position)
{
    QMouseEvent event(
        QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Aims at the centre of the sphere's label item, not its circle. The index runs from 0 to 10 in
// kSphereNames order, with Daat at 10.
void pointAtSphere(const frmDisplay& window, int circleIndex)
{
    movePointer(diagramOf(window), itemOf(window, TreeDiagramProbe::sphereLabelName(circleIndex)).box.center());
}

// Tries QLabel before QPlainTextEdit under the same object name. Any other kind of control, or no
// control at all, ends the run with qFatal.
QString shownText(const frmDisplay& window, const QString& control)
{
    if (const auto* label = window.findChild<QLabel*>(control))
        return label->text();
    if (const auto* textBox = window.findChild<QPlainTextEdit*>(control))
        return textBox->toPlainText();
    qFatal("no control %s", qPrintable(control));
}

// Searches every descendant of the window and returns the first widget with that object name. No
// match is fatal.
QWidget* widgetNamed(const frmDisplay& window, const char* name)
{
    auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Runs the panel timers the way their timeouts would, until all have stopped.
bool settlePanels(frmDisplay& window)
{
    // Each round fires every running timer once, in PanelTimer order, and returns true at the
    // first round that finds none running. It gives up with false after 100 rounds. If panel one
    // grows by 240 twips a step, as panel three does, opening it from 420 to 7140 twips takes 6720
    // / 240 = 28 rounds, well inside the limit.
    for (int interval = 0; interval < 100; ++interval) {
        bool anyActive = false;
        for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
            const auto timer = static_cast<PanelTimer>(i);
            if (PanelProbe::timer(window, timer)->isActive()) {
                anyActive = true;
                PanelProbe::fire(window, timer);
            }
        }
        if (!anyActive)
            return true;
    }
    return false;
}

// Checks all kPanelTimerCount timers without firing any of them, so calling it does not move the
// panels.
bool anyPanelTimerActive(const frmDisplay& window)
{
    for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
        if (PanelProbe::timer(window, static_cast<PanelTimer>(i))->isActive())
            return true;
    }
    return false;
}

// Every panel sits 120 twips from the left edge of its container and is 7515 twips wide; only the
// top and the height vary. toPixels does the conversion, so the expected rectangles round the same
// way the window's do.
QRect panelPixels(int top, int height) { return toPixels(TwipsRect { 120, top, 7515, height }); }

// Exactly compares the whole text. Paragraph checks only the opening words and also requires the
// shown text to equal one of the reading's paragraphs.
enum class Shown { Exactly, Paragraph };

// What a reading shows in the panels. Of a long paragraph the opening words
// are given; it must be shown whole, as the reading holds it.
struct ShownValue {
    // The object name looked up by shownText.
    const char* control;
    // The full expected text, or for Paragraph only its opening words; an empty string means the
    // control must show nothing.
    const char* text;
    Shown shown = Shown::Exactly;
};

// The reading's long paragraphs, one of which a paragraph control must show.
QStringList paragraphsOf(const Reading& reading)
{
    // Gathers the six long texts a reading holds: each sphere's description and angel text, then
    // the path and the sun sign. Callers only test membership, so the order does not matter.
    QStringList paragraphs;
    for (const std::string* text : { &reading.sphereOne.sphereDesc, &reading.sphereOne.angelDesc,
             &reading.sphereTwo.sphereDesc, &reading.sphereTwo.angelDesc, &reading.pathDesc, &reading.sunSignDesc })
        paragraphs.append(QString::fromStdString(*text));
    return paragraphs;
}

// 5 March: Pisces, Netzach and Malkhuth; Malkhuth has no lucky day, colour,
// wood or metal.
const ShownValue kPiscesValues[] = {
    { "lblOneSphereHead", "Netzach" },
    { "txtOneSphereDesc", "Netzach occupies the 7th position in the Tree of Life", Shown::Paragraph },
    { "txtOneAngelDesc", "Haniel is the angel representing the month of December.", Shown::Paragraph },
    { "lblOneSphereSign", "Netzach" },
    { "lblOnePositionInTreeOfLife", "7th" },
    { "lblOnePlanetaryRuler", "Venus" },
    { "lblOneArchangel", "Haniel" },
    { "lblOneLuckyDay", "Friday" },
    { "lblOneColor", "Green" },
    { "lblOneWood", "Myrtle" },
    { "lblOneKeyword", "Victory, Endurance, Prophecy, Eternity" },
    { "lblOneMetal", "Copper" },
    { "lblTwoSphereHead", "Malkhuth" },
    { "txtTwoSphereDesc", "Malkhuth occupies the 10th position in the Tree of Life", Shown::Paragraph },
    { "txtTwoAngelDesc", "Sandalphon is looked upon as the ruling Angel", Shown::Paragraph },
    { "lblTwoSphereSign", "Malkhuth" },
    { "lblTwoPositionInTreeOfLife", "10th" },
    { "lblTwoPlanetaryRuler", "Earth" },
    { "lblTwoArchangel", "Sandalphon" },
    { "lblTwoLuckyDay", "" },
    { "lblTwoColor", "" },
    { "lblTwoWood", "" },
    { "lblTwoKeyword", "Kingdom, Beginnings" },
    { "lblTwoMetal", "" },
    { "lblPathName", "Path Of Qoph" },
    { "lblPathDecs", "This is the path of the mystiques.", Shown::Paragraph },
    { "lblHebrewLetter", "Qoph, which means back of the head" },
    { "lblLocation", "Connecting path between Netzach and Malkhuth" },
    { "lblTarotCorrespondence", "The Moon" },
    // Neptune and Jupiter rule Pisces; the Moon rules Cancer.
    { "lblCorrespondingPlanet", "Neptune / Jupiter" },
    { "lblYetsiraticAttribution", "Corporeal Intelligence" },
    { "lblColor", "Buff" },
    { "lblElement", "Water" },
    { "lblSunSignName", "Pisces" },
    { "lblSunSignDesc", "You are very creative and soft by nature.", Shown::Paragraph },
    { "lblLiesPathName", "Path Of Qoph" },
};

// 10 January: Capricorn, Tiphereth and Hod, whose archangel field reads
// "Micheal" while the paragraph begins "Michael".
const ShownValue kCapricornValues[] = {
    { "lblOneSphereHead", "Tiphereth" },
    { "txtOneSphereDesc", "Tiphereth occupies the 6th position in the Tree of Life", Shown::Paragraph },
    { "txtOneAngelDesc", "Raphael is the angel of journey to the heavens.", Shown::Paragraph },
    { "lblOneSphereSign", "Tiphereth" },
    { "lblOnePositionInTreeOfLife", "6th" },
    { "lblOnePlanetaryRuler", "Sun" },
    { "lblOneArchangel", "Raphael" },
    { "lblOneLuckyDay", "Sunday" },
    { "lblOneColor", "Gold or Yellow" },
    { "lblOneWood", "Laurel" },
    { "lblOneKeyword", "Beauty, Equilibirum" },
    { "lblOneMetal", "Gold" },
    { "lblTwoSphereHead", "Hod" },
    { "txtTwoSphereDesc", "Hod occupies the 8th position in the Tree of Life", Shown::Paragraph },
    { "txtTwoAngelDesc", "Michael is the angel for the month of September", Shown::Paragraph },
    { "lblTwoSphereSign", "Hod" },
    { "lblTwoPositionInTreeOfLife", "8th" },
    { "lblTwoPlanetaryRuler", "Mercury" },
    { "lblTwoArchangel", "Micheal" },
    { "lblTwoLuckyDay", "Wednesday" },
    { "lblTwoColor", "Purple, Brown" },
    { "lblTwoWood", "Hazelwood" },
    { "lblTwoKeyword", "Splendour, Truthfulness, Communication" },
    { "lblTwoMetal", "Mercury/ Quicksilver" },
    { "lblPathName", "Path Of Ayin" },
    { "lblPathDecs", "This is the path of practicality.", Shown::Paragraph },
    { "lblHebrewLetter", "Ayin, which means eye" },
    { "lblLocation", "Connecting path between Tiphereth and Hod" },
    { "lblTarotCorrespondence", "The Devil" },
    { "lblCorrespondingPlanet", "Saturn" },
    { "lblYetsiraticAttribution", "Renovating intelligence" },
    { "lblColor", "Black" },
    { "lblElement", "Earth" },
    { "lblSunSignName", "Capricorn" },
    { "lblSunSignDesc", "You want to achieve a lot in life.", Shown::Paragraph },
    { "lblLiesPathName", "Path Of Ayin" },
};

// Indexed by circle index, in the order sphereLabelName uses. The browser tests use these names
// both as row names and as the text lblSphereName must show.
const char* const kSphereNames[]
    = { "Keter", "Chokmah", "Binah", "Chesed", "Gevurah", "Tiphereth", "Netzach", "Hod", "Yesod", "Malkhuth", "Daat" };

} // namespace

// Each slot builds its own window, so no state is carried from one test to the next through this
// object.
class tst_frmDisplay : public QObject {
    Q_OBJECT

private slots:
    void loadsUnmarkedAndCollapsed();
    void diagramCaptions();
    void highlightPerSign_data();
    void highlightPerSign();
    void secondReadingStartsUnmarked();
    void panelValues_data();
    void panelValues();
    void rewordedPhrasesShown_data();
    void rewordedPhrasesShown();
    void showsNeitherNameNorDate();
    void controlLooks_data();
    void controlLooks();
    void descriptionBoxesAreReadOnly_data();
    void descriptionBoxesAreReadOnly();
    void closedPanelsContentsAreThereWhenTheyShow_data();
    void closedPanelsContentsAreThereWhenTheyShow();

    // The browser slots check the sphere name and paragraph under the diagram, which follow the
    // pointer and not the reading.
    void browserShowsSphereUnderPointer_data();
    void browserShowsSphereUnderPointer();
    void browserKeepsLastSphere();
    void hintHidesAtFirstPassOverSphere();
    void browserUpdatesUnderExpandedPanel();

    // The panel slots drive Timer2 to Timer7 by hand and check geometry in twips through
    // panelPixels.
    void panelButtonsDriveTimersAndLayout();
    void timerTimeoutRunsOneStep();
    void fastClicksLeaveNoTimerRunning();
    void contentFitsItsPanel();
};

// Checks the window as it is before any reading: its size and title, both frame captions painted
// yellow, every circle and path grey, every sign label hidden, the hint showing, an empty browser,
// collapsed panels and six idle timers.
void tst_frmDisplay::loadsUnmarkedAndCollapsed()
{
    // Built directly rather than through windowFor, so no reading is applied and the window is
    // never shown.
    frmDisplay window;
    QCOMPARE(window.size(), QSize(933, 561));
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvalith v1.0"));
    // Each pair holds a frame's object name and the caption it must carry.
    for (const auto& [name, caption] :
        { std::pair { "Frame1", "Kabbalah Tree Of Life" }, std::pair { "Frame3", "Detailed Reading" } }) {
        const auto* frame = qobject_cast<const CaptionedFrame*>(widgetNamed(window, name));
        QVERIFY2(frame, name);
        QCOMPARE(frame->caption(), QString::fromLatin1(caption));
        // The caption is painted in yellow: some pixel of the caption's line is.
        const QImage shown = const_cast<CaptionedFrame*>(frame)->grab().toImage();
        // Only the rows from the top down to one font height are scanned, which is where the
        // caption line is drawn. Both loops stop at the first pure yellow pixel.
        const QFontMetrics metrics(frame->font());
        bool yellow = false;
        for (int y = 0; y < metrics.height() && !yellow; ++y) {
            for (int x = 0; x < shown.width() && !yellow; ++x)
                yellow = shown.pixelColor(x, y) == QColor(255, 255, 0);
        }
        QVERIFY2(yellow, name);
    }

    // Kinds not listed, such as the sphere and path-name labels, are not checked here;
    // diagramCaptions covers them.
    for (const Item& item : itemsOf(window)) {
        switch (item.kind) {
        case ItemKind::Circle:
        case ItemKind::PathLine:
            QCOMPARE(item.color, kGrey);
            break;
        case ItemKind::SignLabel:
            QVERIFY2(!item.visible, qPrintable(item.name));
            break;
        case ItemKind::HintPicture:
        case ItemKind::HintCaption:
            QVERIFY(item.visible);
            break;
        default:
            break;
        }
    }

    QCOMPARE(shownText(window, "lblSphereName"), QString());
    QCOMPARE(shownText(window, "lblSphereDesc"), QString());

    // Panel two starts 30 twips below the end of panel one (285 + 420 = 705, then 735). Panel
    // three is 435 twips tall on load, 15 more than it is after a collapse.
    QCOMPARE(widgetNamed(window, "picSplit")->geometry(), panelPixels(285, 420));
    QCOMPARE(widgetNamed(window, "picSplitTwo")->geometry(), panelPixels(735, 420));
    QCOMPARE(widgetNamed(window, "picSplitThree")->geometry(), panelPixels(1200, 435));
    // isVisibleTo is used because the window is never shown; it reports what would show once the
    // window is.
    for (const char* expand : { "picDown", "picDownTwo", "picDownThree" })
        QVERIFY2(widgetNamed(window, expand)->isVisibleTo(&window), expand);
    for (const char* collapse : { "picup", "picUpTwo", "picUpThree" })
        QVERIFY2(!widgetNamed(window, collapse)->isVisibleTo(&window), collapse);

    // Each of the six panel timers must exist under its name, tick every 30 ms and be stopped on
    // load.
    const char* const timerNames[] = { "Timer2", "Timer3", "Timer4", "Timer5", "Timer6", "Timer7" };
    for (const char* name : timerNames) {
        const auto* timer = window.findChild<QTimer*>(QString::fromLatin1(name));
        QVERIFY2(timer, name);
        QCOMPARE(timer->interval(), 30);
        QVERIFY2(!timer->isActive(), name);
    }
}

// Captions are compared with their leading spaces, so the padding that places each name in its
// label is part of what is checked.
void tst_frmDisplay::diagramCaptions()
{
    const frmDisplay window;
    const char* const sphereCaptions[] = { "   1   Keter", " 2 Chokmah", "     3     Binah", " 4 Chesed", "5 Gevurah",
        "6 Tiphereth", " 7 Netzach", "    8    Hod", " 9  Yesod", " 10 Malkhuth", "         Daat" };
    for (int index = 0; index < 11; ++index) {
        const Item label = itemOf(window, TreeDiagramProbe::sphereLabelName(index));
        QCOMPARE(label.caption, QString::fromLatin1(sphereCaptions[index]));
        QCOMPARE(label.color, QColor(0, 255, 255));
    }

    const char* const pathCaptions[]
        = { "Path of H\u00e9", "Path of Vau", "Path of Zain", "Path of Cheth", "Path of Ayin", "Path of Lamed",
              "Path of Yod", "Path of Nun", "Path of Tzaddi", "Path of Samekh", "Path of Qoph", "Path of Teth" };
    // The twelve path-name labels are green, and each has a leader line in a softer green.
    for (std::size_t i = 0; i < 12; ++i) {
        const Item label = itemOf(window, TreeDiagramProbe::pathNameLabelName(i));
        QCOMPARE(label.caption, QString::fromUtf8(pathCaptions[i]));
        QCOMPARE(label.color, QColor(0, 255, 0));
        QCOMPARE(itemOf(window, TreeDiagramProbe::leaderLineName(i)).color, QColor(139, 193, 119));
    }
    // Index 9 of "Path of Hé" is the é, so this proves the caption holds a single precomposed
    // character rather than bytes decoded the wrong way.
    QCOMPARE(itemOf(window, QStringLiteral("lblPathLabel1")).caption.at(9), QChar(0x00e9));
    QCOMPARE(itemOf(window, QStringLiteral("lblHint")).caption, QStringLiteral("Move Your Mouse Button"));
}

// Each row gives a birth day and month, the sign label that must show, the two marked circle
// indices and the marked path line. A line name joins the two sphere numbers counted from one:
// circles 1 and 5 give ln26, and circles 6 and 9 give ln710.
void tst_frmDisplay::highlightPerSign_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("signLabel");
    QTest::addColumn<int>("circleOne");
    QTest::addColumn<int>("circleTwo");
    QTest::addColumn<QString>("pathLine");

    QTest::newRow("Aries") << 25 << "March"
                           << "lblAries" << 1 << 5 << "ln26";
    QTest::newRow("Taurus") << 1 << "May"
                            << "lblTaurus" << 1 << 3 << "ln24";
    QTest::newRow("Gemini") << 1 << "June"
                            << "lblGemini" << 2 << 5 << "ln36";
    QTest::newRow("Cancer") << 1 << "July"
                            << "lblCancer" << 2 << 4 << "ln35";
    QTest::newRow("Leo") << 1 << "August"
                         << "lblLeo" << 3 << 4 << "ln45";
    QTest::newRow("Virgo") << 1 << "September"
                           << "lblVirgo" << 3 << 5 << "ln46";
    QTest::newRow("Libra") << 1 << "October"
                           << "lblLibra" << 4 << 5 << "ln56";
    QTest::newRow("Scorpio") << 1 << "November"
                             << "lblScorpio" << 5 << 6 << "ln67";
    QTest::newRow("Sagittarius") << 1 << "December"
                                 << "lblSagittarius" << 5 << 8 << "ln69";
    QTest::newRow("Capricorn") << 10 << "January"
                               << "lblCapricorn" << 5 << 7 << "ln68";
    QTest::newRow("Aquarius") << 1 << "February"
                              << "lblAquarius" << 6 << 8 << "ln79";
    QTest::newRow("Pisces") << 5 << "March"
                            << "lblPisces" << 6 << 9 << "ln710";
}

// Every circle and path line must be either marked or grey according to the row, and the sphere,
// path-name and leader colours must not change with the reading.
void tst_frmDisplay::highlightPerSign()
{
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(QString, signLabel);
    QFETCH(int, circleOne);
    QFETCH(int, circleTwo);
    QFETCH(QString, pathLine);

    const auto window = windowFor(day, month.toLatin1().constData());
    const QStringList markedCircles { TreeDiagramProbe::circleName(circleOne),
        TreeDiagramProbe::circleName(circleTwo) };
    QStringList visibleSignLabels;
    int markedLines = 0;
    for (const Item& item : itemsOf(*window)) {
        switch (item.kind) {
        case ItemKind::Circle:
            QCOMPARE(item.color, markedCircles.contains(item.name) ? kMark : kGrey);
            break;
        case ItemKind::PathLine:
            QCOMPARE(item.color, item.name == pathLine ? kMark : kGrey);
            // Counts lines by name, so the count of one also proves the named line exists in the
            // diagram.
            markedLines += item.name == pathLine ? 1 : 0;
            break;
        case ItemKind::SignLabel:
            if (item.visible)
                visibleSignLabels.append(item.name);
            break;
        case ItemKind::PathNameLabel:
            QCOMPARE(item.color, QColor(0, 255, 0));
            break;
        case ItemKind::LeaderLine:
            QCOMPARE(item.color, QColor(139, 193, 119));
            break;
        case ItemKind::SphereLabel:
            QCOMPARE(item.color, QColor(0, 255, 255));
            break;
        default:
            break;
        }
    }
    // Comparing whole lists fails on a missing visible sign label and on any extra one alike.
    QCOMPARE(visibleSignLabels, QStringList { signLabel });
    QCOMPARE(markedLines, 1);
}

// The first window is destroyed before the second is built. Any Pisces mark left on the Taurus
// window would therefore have to come from state shared between windows.
void tst_frmDisplay::secondReadingStartsUnmarked()
{
    // Back unloads the window with the frame; the next Proceed loads a new one.
    auto window = windowFor(5, "March");
    QVERIFY(itemOf(*window, QStringLiteral("lblPisces")).visible);
    window.reset();
    window = windowFor(1, "May");

    QVERIFY(!itemOf(*window, QStringLiteral("lblPisces")).visible);
    QVERIFY(itemOf(*window, QStringLiteral("lblTaurus")).visible);
    QCOMPARE(itemOf(*window, QStringLiteral("ShpCircle(6)")).color, kGrey);
    QCOMPARE(itemOf(*window, QStringLiteral("ShpCircle(9)")).color, kGrey);
    QCOMPARE(itemOf(*window, QStringLiteral("ln710")).color, kGrey);
    QCOMPARE(itemOf(*window, QStringLiteral("ShpCircle(1)")).color, kMark);
    QCOMPARE(itemOf(*window, QStringLiteral("ShpCircle(3)")).color, kMark);
    QCOMPARE(itemOf(*window, QStringLiteral("ln24")).color, kMark);
}

// Adds one row per control for each reading, named after the sign and the control. The Leo row
// checks only the element.
void tst_frmDisplay::panelValues_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("paragraph");

    for (const ShownValue& value : kPiscesValues) {
        QTest::addRow("Pisces %s", value.control)
            << 5 << "March" << value.control << QString::fromLatin1(value.text) << (value.shown == Shown::Paragraph);
    }
    for (const ShownValue& value : kCapricornValues) {
        QTest::addRow("Capricorn %s", value.control)
            << 10 << "January" << value.control << QString::fromLatin1(value.text) << (value.shown == Shown::Paragraph);
    }
    // Leo is a fire sign.
    QTest::addRow("Leo lblElement") << 10 << "August"
                                    << "lblElement"
                                    << "Fire" << false;
}

// Applies the reading to a plain window instead of using windowFor, then lets the event loop turn
// once, because the closed panels fill in only then.
void tst_frmDisplay::panelValues()
{
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(QString, control);
    QFETCH(QString, expected);
    QFETCH(bool, paragraph);

    const std::optional<Reading> reading = readingFor(day, month.toLatin1().constData());
    QVERIFY(reading);
    frmDisplay window;
    window.applyReading(*reading);
    // The closed panels' contents come at the next turn of the event loop.
    QCoreApplication::processEvents();
    const QString shown = shownText(window, control);
    if (paragraph) {
        // On failure the message shows the first 80 characters of what the control holds.
        QVERIFY2(shown.startsWith(expected), qPrintable(shown.left(80)));
        // Requiring an exact match with one of the reading's paragraphs catches cut-off text and
        // text taken from the wrong field.
        QVERIFY(paragraphsOf(*reading).contains(shown));
    } else {
        QCOMPARE(shown, expected);
    }
}

// Each row carries only an index, mend, into kWordMends.
void tst_frmDisplay::rewordedPhrasesShown_data() { addWordMendRows(); }

// The control must show the mend's new words and none of its old ones. The day and month pick
// which reading carries the phrase.
void tst_frmDisplay::rewordedPhrasesShown()
{
    QFETCH(int, mend);
    const WordMend& row = kWordMends[mend];

    const std::optional<Reading> reading = readingFor(row.day, row.month);
    QVERIFY(reading);
    frmDisplay window;
    window.applyReading(*reading);
    QCoreApplication::processEvents();
    const QString shown = shownText(window, QString::fromLatin1(row.control));
    QVERIFY2(shown.contains(QString::fromLatin1(row.newWords)), qPrintable(shown));
    QVERIFY2(!shown.contains(QString::fromLatin1(row.oldWords)), qPrintable(shown));
}

// Collects every text the window can show: its title, all labels, all text boxes and every diagram
// caption.
void tst_frmDisplay::showsNeitherNameNorDate()
{
    frmDisplay window;
    const std::optional<Reading> reading = readingFor(5, "March", "ZEPHYRINE", 1987);
    QVERIFY(reading);
    window.applyReading(*reading);
    QCoreApplication::processEvents();

    QStringList shown { window.windowTitle() };
    for (const QLabel* label : window.findChildren<QLabel*>())
        shown.append(label->text());
    for (const QPlainTextEdit* textBox : window.findChildren<QPlainTextEdit*>())
        shown.append(textBox->toPlainText());
    for (const Item& item : itemsOf(window))
        shown.append(item.caption);
    // The name is matched in any case. The year and the month name must not appear anywhere, even
    // as part of another word.
    for (const QString& text : shown) {
        QVERIFY2(!text.contains(QLatin1String("ZEPHYRINE"), Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("1987")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("March")), qPrintable(text));
    }
}

// The box is in twips, relative to the container, and is converted before comparing. A pixel size
// of -1 skips the font and colour checks, which is why the button row can carry an invalid QColor.
void tst_frmDisplay::controlLooks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("box"); // twips, relative to the container
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("whiteBackground");

    const QColor orange(255, 128, 0);
    QTest::newRow("sphere two's heading")
        << "lblTwoSphereHead"
        << "picSplit" << QRect(1927, 3720, 1200, 240) << 13 << true << QColor(0, 255, 255) << false;
    QTest::newRow("sphere two's keyword, two lines")
        << "lblTwoKeyword"
        << "picSplit" << QRect(2505, 6480, 2520, 435) << 11 << false << orange << false;
    QTest::newRow("white rule") << "Line13"
                                << "picSplit" << QRect(0, 3600, 7440, 15) << -1 << false << QColor(255, 255, 255)
                                << true;
    QTest::newRow("path name") << "lblPathName"
                               << "picSplitTwo" << QRect(120, 480, 1380, 240) << 13 << true << orange << false;
    QTest::newRow("path paragraph") << "lblPathDecs"
                                    << "picSplitTwo" << QRect(120, 840, 7215, 1335) << 11 << false << QColor(64, 0, 0)
                                    << true;
    QTest::newRow("last attribute row") << "lblElement"
                                        << "picSplitTwo" << QRect(2520, 6360, 1035, 195) << 11 << false << orange
                                        << false;
    QTest::newRow("path the sun sign lies on")
        << "lblLiesPathName"
        << "picSplitThree" << QRect(4200, 3840, 1695, 240) << 13 << true << QColor(0, 255, 0) << false;
    QTest::newRow("sun-sign portrait") << "lblSunSignDesc"
                                       << "picSplitThree" << QRect(120, 840, 7215, 2775) << 11 << false
                                       << QColor(64, 0, 0) << true;
    QTest::newRow("expand button of panel two")
        << "picDownTwo"
        << "PicSplitUpDownTwo" << QRect(7050, 0, 390, 390) << -1 << false << QColor() << false;
    QTest::newRow("browser paragraph") << "lblSphereDesc"
                                       << "Frame3" << QRect(240, 2160, 7335, 2655) << 11 << false
                                       << QColor(255, 255, 128) << false;
}

// All rows use the Capricorn reading's window, which is filled but not shown.
void tst_frmDisplay::controlLooks()
{
    QFETCH(QString, control);
    QFETCH(QString, container);
    QFETCH(QRect, box);
    QFETCH(int, pixelSize);
    QFETCH(bool, underlined);
    QFETCH(QColor, color);
    QFETCH(bool, whiteBackground);

    const auto window = windowFor(10, "January");
    QWidget* widget = window->findChild<QWidget*>(control);
    QWidget* parent = window->findChild<QWidget*>(container);
    QVERIFY(widget && parent);
    // mapTo would give a meaningless result if the control were not inside the container, so the
    // ancestry is checked first.
    QVERIFY(parent->isAncestorOf(widget));
    const QRect expected = toPixels(TwipsRect { box.x(), box.y(), box.width(), box.height() });
    // The offset is taken through mapTo, so the positions of any widgets between the control and
    // the container count too.
    QCOMPARE(QRect(widget->mapTo(parent, QPoint(0, 0)), widget->size()), expected);

    // Whenever the font is checked, it must also be bold.
    if (pixelSize > 0) {
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        QVERIFY(widget->font().bold());
        QCOMPARE(widget->font().underline(), underlined);
        QCOMPARE(widget->palette().color(QPalette::WindowText), color);
    }
    // A white background counts only if the widget fills its background itself, so the palette
    // colour is checked together with autoFillBackground.
    if (whiteBackground) {
        QVERIFY(widget->autoFillBackground());
        QCOMPARE(widget->palette().color(QPalette::Window), QColor(255, 255, 255));
    }
}

void tst_frmDisplay::descriptionBoxesAreReadOnly_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : { "txtOneSphereDesc", "txtOneAngelDesc", "txtTwoSphereDesc", "txtTwoAngelDesc" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The box must be read-only, dark red on white, with a vertical scroll bar always on and lines
// wrapped at its width.
void tst_frmDisplay::descriptionBoxesAreReadOnly()
{
    QFETCH(QString, control);
    const auto window = windowFor(5, "March");
    auto* textBox = window->findChild<QPlainTextEdit*>(control);
    QVERIFY(textBox);
    QVERIFY(textBox->isReadOnly());
    QCOMPARE(textBox->palette().color(QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(textBox->palette().color(QPalette::Text), QColor(64, 0, 0));
    QCOMPARE(textBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(textBox->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // Typing and a backspace must leave this text unchanged.
    const QString before = textBox->toPlainText();
    QTest::keyClicks(textBox, QStringLiteral("typed"));
    QTest::keyClick(textBox, Qt::Key_Backspace);
    QCOMPARE(textBox->toPlainText(), before);

    // Each paragraph is longer than its box, so it scrolls.
    qobject_cast<QAbstractButton*>(widgetNamed(*window, "picDown"))->click();
    // The scroll bar's range is laid out only once the box is visible. Panel one is therefore
    // opened and settled, and the window shown, before the maximum is read.
    QVERIFY(settlePanels(*window));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(textBox->isVisible());
    QVERIFY(textBox->verticalScrollBar()->maximum() > 0);
}

// openWith names the expand button to click, or nothing when the window is only shown. boxes must
// hold reading paragraphs. labels alternates an object name with its expected text. closedBoxes
// must be out of Tab's reach.
void tst_frmDisplay::closedPanelsContentsAreThereWhenTheyShow_data()
{
    QTest::addColumn<QString>("openWith"); // nothing: the window is only shown
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("labels"); // name, then what it shows
    QTest::addColumn<QStringList>("closedBoxes"); // out of Tab's reach

    // Pisces: Netzach and Malkhuth, their archangels, the path of Qoph.
    const QStringList panelOneBoxes { "txtOneSphereDesc", "txtOneAngelDesc", "txtTwoSphereDesc", "txtTwoAngelDesc" };
    const QStringList panelOneLabels { "lblOneSphereHead", "Netzach", "lblTwoSphereHead", "Malkhuth" };
    const QStringList panelTwoLabels { "lblPathName", "Path Of Qoph" };
    const QStringList panelThreeLabels { "lblSunSignName", "Pisces" };
    const QStringList allBoxes = panelOneBoxes + QStringList { "lblPathDecs", "lblSunSignDesc" };
    // Shown, then panel three opened once the contents are there.
    QTest::newRow("shown and painted") << QString() << allBoxes << (panelOneLabels + panelTwoLabels + panelThreeLabels)
                                       << (panelOneBoxes + QStringList { "lblPathDecs" });
    QTest::newRow("panel one opened at once")
        << "picDown" << panelOneBoxes << panelOneLabels << QStringList { "lblPathDecs" };
    QTest::newRow("panel two opened at once")
        << "picDownTwo" << QStringList { "lblPathDecs" } << panelTwoLabels << panelOneBoxes;
    QTest::newRow("panel three opened at once")
        << "picDownThree" << QStringList { "lblSunSignDesc" } << panelThreeLabels << panelOneBoxes;
}

// Panel contents are checked without the processEvents call that windowFor makes, so they arrive
// either through shown painting or through the first panel timer tick.
void tst_frmDisplay::closedPanelsContentsAreThereWhenTheyShow()
{
    QFETCH(QString, openWith);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, closedBoxes);

    const std::optional<Reading> reading = readingFor(5, "March");
    QVERIFY(reading);
    frmDisplay window;
    window.applyReading(*reading);
    const QStringList paragraphs = paragraphsOf(*reading);
    // A box counts as filled only if it is a QPlainTextEdit holding one of the reading's
    // paragraphs. That includes lblPathDecs and lblSunSignDesc despite their names. A missing
    // widget counts as not filled.
    const auto filled = [&] {
        for (const QString& box : boxes) {
            const auto* textBox = window.findChild<QPlainTextEdit*>(box);
            if (!textBox || !paragraphs.contains(textBox->toPlainText()))
                return false;
        }
        // Steps through name and value pairs. The condition i + 1 < size skips a trailing name
        // that has no value.
        for (qsizetype i = 0; i + 1 < labels.size(); i += 2) {
            const auto* label = window.findChild<QLabel*>(labels[i]);
            if (!label || label->text() != labels[i + 1])
                return false;
        }
        return true;
    };
    if (openWith.isEmpty()) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QTRY_VERIFY turns the event loop while it polls, which lets the deferred filling run.
        QTRY_VERIFY(filled());
        // Panel three's contents were made under a layer already on screen;
        // opened, they show.
        qobject_cast<QAbstractButton*>(widgetNamed(window, "picDownThree"))->click();
        QVERIFY(PanelProbe::settle(window));
        QVERIFY(widgetNamed(window, "lblSunSignDesc")->isVisible());
        QVERIFY(widgetNamed(window, "lblSunSignName")->isVisible());
    } else {
        // No turn of the event loop between the reading and the click; the
        // first tick of the opening panel's timer brings the first strip of
        // its contents.
        qobject_cast<QAbstractButton*>(widgetNamed(window, openWith.toLatin1().constData()))->click();
        // picDown is tied to Timer2 and picDownTwo to Timer4; any other button falls to Timer6.
        const PanelTimer opening = openWith == QLatin1String("picDown") ? PanelTimer::Timer2
            : openWith == QLatin1String("picDownTwo")                   ? PanelTimer::Timer4
                                                                        : PanelTimer::Timer6;
        QVERIFY(PanelProbe::timer(window, opening)->isActive());
        // Exactly one tick is fired, so the contents must be there after the first step, not only
        // once the panel is fully open.
        PanelProbe::fire(window, opening);
        QVERIFY(filled());
        QVERIFY(widgetNamed(window, boxes.first().toLatin1().constData())->isVisibleTo(&window));
    }
    // A box inside a closed panel must have NoFocus, or Tab could land in a panel that is not
    // showing.
    for (const QString& box : closedBoxes) {
        QVERIFY2(widgetNamed(window, box.toLatin1().constData())->focusPolicy() == Qt::NoFocus, qPrintable(box));
    }
}

// Adds one row per sphere, named after it, with the opening words of its paragraph. Daat's
// paragraph opens differently from the other ten.
void tst_frmDisplay::browserShowsSphereUnderPointer_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("opening");

    const char* const openings[] = {
        "Keter occupies the 1st position in the Tree of Life",
        "Chokmah occupies the 2nd position in the Tree of Life",
        "Binah occupies the 3rd position in the Tree of Life",
        "Chesed occupies the 4th position in the Tree of Life",
        "Gevurah occupies the 5th position in the Tree of Life",
        "Tiphereth occupies the 6th position in the Tree of Life",
        "Netzach occupies the 7th position in the Tree of Life",
        "Hod occupies the 8th position in the Tree of Life",
        "Yesod occupies the 9th position in the Tree of Life",
        "Malkhuth occupies the 10th position in the Tree of Life",
        "Da'at is an invisible sphere that occupies the position",
    };
    for (int index = 0; index < 11; ++index)
        QTest::newRow(kSphereNames[index]) << index << QString::fromLatin1(openings[index]);
}

// Besides the name and paragraph, the cursor over a sphere label must be the pointing hand.
void tst_frmDisplay::browserShowsSphereUnderPointer()
{
    QFETCH(int, index);
    QFETCH(QString, opening);

    // The browser does not depend on the reading: the marked spheres answer too.
    const auto window = windowFor(5, "March");
    pointAtSphere(*window, index);
    QCOMPARE(shownText(*window, "lblSphereName"), QString::fromLatin1(kSphereNames[index]));
    QVERIFY2(shownText(*window, "lblSphereDesc").startsWith(opening), qPrintable(shownText(*window, "lblSphereDesc")));
    QCOMPARE(diagramOf(*window)->cursor().shape(), Qt::PointingHandCursor);
}

// Once a sphere is shown, pointing anywhere else leaves the browser as it was. Only another sphere
// label replaces it, as the last step shows.
void tst_frmDisplay::browserKeepsLastSphere()
{
    const auto window = windowFor(5, "March");
    pointAtSphere(*window, 10);
    QCOMPARE(shownText(*window, "lblSphereName"), QStringLiteral("Daat"));
    const QString daatParagraph = shownText(*window, "lblSphereDesc");
    QVERIFY(daatParagraph.startsWith(QStringLiteral("Da'at is an invisible sphere")));

    // Off the labels: the background, a path line, the path-name labels, then
    // out of the diagram altogether.
    TreeDiagram* diagram = diagramOf(*window);
    movePointer(diagram, QPointF(5, 5));
    // Away from the labels the cursor goes back to the arrow.
    QCOMPARE(diagram->cursor().shape(), Qt::ArrowCursor);
    const QRectF ln45 = itemOf(*window, QStringLiteral("ln45")).box;
    movePointer(diagram, ln45.center());
    movePointer(diagram, itemOf(*window, QStringLiteral("lblPathLabel11")).box.center());
    // A Leave event is sent by hand, as if the pointer had left the widget, to show that leaving
    // does not clear the browser.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(diagram, &leave);

    QCOMPARE(shownText(*window, "lblSphereName"), QStringLiteral("Daat"));
    QCOMPARE(shownText(*window, "lblSphereDesc"), daatParagraph);

    pointAtSphere(*window, 0);
    QCOMPARE(shownText(*window, "lblSphereName"), QStringLiteral("Keter"));
}

// The first move goes to (5, 5), off every label, to show that only a pass over a sphere label
// hides the hint.
void tst_frmDisplay::hintHidesAtFirstPassOverSphere()
{
    const auto window = windowFor(5, "March");
    movePointer(diagramOf(*window), QPointF(5, 5));
    QVERIFY(itemOf(*window, QStringLiteral("picHint")).visible);
    QVERIFY(itemOf(*window, QStringLiteral("lblHint")).visible);

    pointAtSphere(*window, 7);
    QVERIFY(!itemOf(*window, QStringLiteral("picHint")).visible);
    QVERIFY(!itemOf(*window, QStringLiteral("lblHint")).visible);

    // Nothing shows it again.
    movePointer(diagramOf(*window), itemOf(*window, QStringLiteral("picHint")).box.center());
    pointAtSphere(*window, 8);
    QVERIFY(!itemOf(*window, QStringLiteral("picHint")).visible);
}

// The window is shown so that childAt reflects the real stacking while panel one opens over the
// browser.
void tst_frmDisplay::browserUpdatesUnderExpandedPanel()
{
    const auto window = windowFor(5, "March");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget* frame3 = widgetNamed(*window, "Frame3");
    auto* sphereName = window->findChild<QLabel*>(QStringLiteral("lblSphereName"));
    QWidget* panelOne = widgetNamed(*window, "picSplit");
    // Uses childAt of Frame3 at the centre of the target's geometry to find the widget on top at
    // that point.
    const auto topmostAt = [&](QWidget* target) { return frame3->childAt(target->geometry().center()); };

    pointAtSphere(*window, 2);
    QCOMPARE(topmostAt(sphereName), sphereName);

    qobject_cast<QAbstractButton*>(widgetNamed(*window, "picDown"))->click();
    QVERIFY(settlePanels(*window));
    QWidget* covering = topmostAt(sphereName);
    // Either panel one itself or one of its children may be the widget on top.
    QVERIFY(covering == panelOne || panelOne->isAncestorOf(covering));

    // Even while it is hidden under the open panel, the browser still follows the pointer, and the
    // text is there when the panel closes.
    pointAtSphere(*window, 5);
    QCOMPARE(sphereName->text(), QStringLiteral("Tiphereth"));

    qobject_cast<QAbstractButton*>(widgetNamed(*window, "picup"))->click();
    QVERIFY(settlePanels(*window));
    QCOMPARE(topmostAt(sphereName), sphereName);
    QCOMPARE(sphereName->text(), QStringLiteral("Tiphereth"));
}

// Opening panel one starts Timer2, Timer5 and Timer7 but not Timer3, and swaps the expand button
// for the collapse button.
void tst_frmDisplay::panelButtonsDriveTimersAndLayout()
{
    const auto window = windowFor(5, "March");
    auto* expandOne = qobject_cast<QAbstractButton*>(widgetNamed(*window, "picDown"));
    auto* collapseOne = qobject_cast<QAbstractButton*>(widgetNamed(*window, "picup"));
    QVERIFY(expandOne && collapseOne);

    expandOne->click();
    QVERIFY(PanelProbe::timer(*window, PanelTimer::Timer2)->isActive());
    QVERIFY(PanelProbe::timer(*window, PanelTimer::Timer5)->isActive());
    QVERIFY(PanelProbe::timer(*window, PanelTimer::Timer7)->isActive());
    QVERIFY(!PanelProbe::timer(*window, PanelTimer::Timer3)->isActive());
    QVERIFY(collapseOne->isVisibleTo(window.get()));
    QVERIFY(!expandOne->isVisibleTo(window.get()));

    QVERIFY(settlePanels(*window));
    // When open, panel one is 7140 twips tall. Panel two moves to 285 + 7140 + 30 = 7455 and panel
    // three to 7455 + 420 + 45 = 7920.
    QCOMPARE(widgetNamed(*window, "picSplit")->geometry(), panelPixels(285, 7140));
    QCOMPARE(widgetNamed(*window, "picSplitTwo")->geometry(), panelPixels(7455, 420));
    QCOMPARE(widgetNamed(*window, "picSplitThree")->geometry(), panelPixels(7920, 420));
    QVERIFY(widgetNamed(*window, "txtOneSphereDesc")->isVisibleTo(window.get()));

    collapseOne->click();
    QVERIFY(settlePanels(*window));
    QCOMPARE(widgetNamed(*window, "picSplit")->geometry(), panelPixels(285, 420));
    QCOMPARE(widgetNamed(*window, "picSplitTwo")->geometry(), panelPixels(735, 420));
    // After a collapse panel three is 420 twips tall, not the 435 it had on load.
    QCOMPARE(widgetNamed(*window, "picSplitThree")->geometry(), panelPixels(1200, 420));
    // A collapsed panel shows its header bar and nothing else.
    QVERIFY(!widgetNamed(*window, "txtOneSphereDesc")->isVisibleTo(window.get()));
    QVERIFY(expandOne->isVisibleTo(window.get()));
}

// Emits the timeout signal by name, so the step runs through the window's own signal connection
// and not through PanelProbe.
void tst_frmDisplay::timerTimeoutRunsOneStep()
{
    // The window's timers are wired to the steps: a timeout of Timer6 grows
    // panel three by one step.
    const auto window = windowFor(5, "March");
    qobject_cast<QAbstractButton*>(widgetNamed(*window, "picDownThree"))->click();
    QTimer* timer6 = window->findChild<QTimer*>(QStringLiteral("Timer6"));
    QVERIFY(timer6 && timer6->isActive());
    QVERIFY(QMetaObject::invokeMethod(timer6, "timeout"));
    // One step adds 240 twips, so the 435-twip panel becomes 675. The height is checked converted
    // back to twips and also as full geometry.
    QCOMPARE(pixelsToTwips(widgetNamed(*window, "picSplitThree")->height()), 435 + 240);
    QCOMPARE(widgetNamed(*window, "picSplitThree")->geometry(), panelPixels(1200, 675));
}

// Clicks are interleaved with only a few timer rounds, so each click lands while panels are still
// moving. Every click first requires its button to be visible, which proves the buttons have
// swapped.
void tst_frmDisplay::fastClicksLeaveNoTimerRunning()
{
    const auto window = windowFor(5, "March");
    const auto click = [&](const char* name) {
        auto* button = qobject_cast<QAbstractButton*>(widgetNamed(*window, name));
        QVERIFY2(button->isVisibleTo(window.get()), name);
        button->click();
    };
    // Each round fires every timer once, running or not, and fire must report success for each
    // one.
    const auto intervals = [&](int count) {
        for (int i = 0; i < count; ++i) {
            for (std::size_t t = 0; t < kPanelTimerCount; ++t)
                QVERIFY(PanelProbe::fire(*window, static_cast<PanelTimer>(t)));
        }
    };

    click("picDown");
    intervals(4);
    click("picup");
    intervals(2);
    click("picDown");
    intervals(3);
    click("picDownTwo");
    intervals(1);
    click("picUpTwo");
    QVERIFY(settlePanels(*window));

    // After the last collapse has settled, no timer may still run, and all three panels must be
    // back at their collapsed places.
    QVERIFY(!anyPanelTimerActive(*window));
    QCOMPARE(widgetNamed(*window, "picSplit")->geometry(), panelPixels(285, 420));
    QCOMPARE(widgetNamed(*window, "picSplitTwo")->geometry(), panelPixels(735, 420));
    QCOMPARE(widgetNamed(*window, "picSplitThree")->geometry(), panelPixels(1200, 420));
    for (const char* expand : { "picDown", "picDownTwo", "picDownThree" })
        QVERIFY2(widgetNamed(*window, expand)->isVisibleTo(window.get()), expand);
}

// Uses the Capricorn reading, whose panels are filled, so the controls have their real sizes.
void tst_frmDisplay::contentFitsItsPanel()
{
    // Every control of a panel lies inside the panel at its expanded height,
    // and the browser lies below the collapsed panels, which end at 1635.
    const auto window = windowFor(10, "January");
    const struct {
        const char* panel;
        const char* header;
        int expandedHeight;
    } panels[] = { { "picSplit", "PicSplitUpDown", 7140 }, { "picSplitTwo", "PicSplitUpDownTwo", 7140 },
        { "picSplitThree", "Picture2", 4500 } };
    // Panel three opens only to 4500 twips, against 7140 for the other two panels.
    for (const auto& [name, headerName, expandedHeight] : panels) {
        QWidget* panel = widgetNamed(*window, name);
        // The bound uses the expanded height, not the panel's current collapsed height, so
        // controls that are hidden now must still fit once the panel opens.
        const QRect expanded(0, 0, panel->width(), twipsToPixels(expandedHeight));
        // The header bar is 15 twips wider than its panel and clipped by it.
        const QWidget* header = panel->findChild<QWidget*>(QString::fromLatin1(headerName), Qt::FindDirectChildrenOnly);
        QVERIFY(header);
        // Only labels, text boxes and the white rule count as controls. The header bar and its
        // children are skipped because the bar is wider than the panel.
        for (const QWidget* child : panel->findChildren<QWidget*>()) {
            const bool control = qobject_cast<const QLabel*>(child) || qobject_cast<const QPlainTextEdit*>(child)
                || child->objectName() == QLatin1String("Line13");
            if (!control || child == header || header->isAncestorOf(child))
                continue;
            const QRect inPanel(child->mapTo(panel, QPoint(0, 0)), child->size());
            QVERIFY2(expanded.contains(inPanel),
                qPrintable(QStringLiteral("%1 in %2").arg(child->objectName(), QLatin1String(name))));
        }
    }
    // The collapsed panel three ends at 1200 + 435 = 1635 twips, which is where the browser may
    // start.
    const int collapsedBottom = twipsToPixels(1635);
    QVERIFY(widgetNamed(*window, "lblSphereName")->geometry().top() >= collapsedBottom);
    QVERIFY(widgetNamed(*window, "lblSphereDesc")->geometry().top() >= collapsedBottom);
}

QTEST_MAIN(tst_frmDisplay)
#include "tst_frmdisplay.moc"
