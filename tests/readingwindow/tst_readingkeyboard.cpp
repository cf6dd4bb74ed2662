/*
 * Drives the reading window by keyboard alone and checks what the user would see. Each test builds
 * its own active Pisces window, gives the focus to one widget, and sends keys with press, which
 * always goes to whatever widget has the focus. Results are read back in four ways: focus by
 * object name, panel heights after PanelProbe::settle, the sphere browser's two labels, and counts
 * of ring-yellow pixels in grabbed images of the diagram. Every test waits for the window to be
 * active before its first key, because press fails when nothing has the focus.
 */
#include "ChevronButton.h"
#include "PanelProbe.h"
#include "Reading.h"
#include "ReadingWindowFixture.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"
#include "frmDisplay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>
#include <optional>

// The reading window without a mouse: Tab through the diagram, the panels'
// buttons and their text boxes; Space and Enter open and close the panels;
// the arrows, Home and End browse the spheres with a ring that shows where
// the keyboard is. Every key goes to the widget that has the focus, as a
// keyboard's would.

namespace {

// The colours lowIn expects at a point low inside a circle: kMark on the reading's spheres
// (Netzach, Malkhuth) and kGrey on the others.
const QColor kMark(236, 28, 210);
const QColor kGrey(64, 64, 64);
// ringPixelsAround counts only exact matches to this yellow, so blended edge pixels never count;
// the tests therefore ask for more than 40 pixels rather than an exact number.
const QColor kRingYellow(255, 255, 0);

// Indexed by circle index, in the order arrowsLead_data lists, so kSphereNames[to] is the name the
// browser must show after a move to index to.
const char* const kSphereNames[]
    = { "Keter", "Chokmah", "Binah", "Chesed", "Gevurah", "Tiphereth", "Netzach", "Hod", "Yesod", "Malkhuth", "Daat" };

// A Pisces reading (Netzach, Malkhuth, the path of Qoph), shown and active.
std::unique_ptr<frmDisplay> activeWindow()
{
    auto window = readingWindowFor(5, "March");
    // Showing and activating the window lets the diagram take the focus; callers still wait with
    // qWaitForWindowActive, because activation is asynchronous.
    window->show();
    window->activateWindow();
    return window;
}

// A key pressed and released where the keyboard's focus is.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to the focus widget rather than to the window, so Qt's routing matches a real
    // keyboard's. QTest::qFail records the failure but does not leave the calling test, so that
    // test's later checks still run and report their own failures.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        QTest::qFail("nothing has the keyboard's focus", __FILE__, __LINE__);
    else
        QTest::keyClick(focus, key, modifiers);
}

QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    // A placeholder name, so a lost focus shows up readably in QCOMPARE's output instead of as an
    // empty string.
    return focus ? focus->objectName() : QStringLiteral("(nothing)");
}

TreeDiagram* diagramOf(const frmDisplay& window) { return TreeDiagramProbe::diagramIn(window); }

QString browserName(const frmDisplay& window)
{
    // The browser's heading label; windowFocusLeavesDiagramAsLoaded expects it to stay empty until
    // a key makes a sphere current.
    return window.findChild<QLabel*>(QStringLiteral("lblSphereName"))->text();
}

QString browserParagraph(const frmDisplay& window)
{
    return window.findChild<QLabel*>(QStringLiteral("lblSphereDesc"))->text();
}

// How many pixels of the image, in logical coordinates, lie in a band round
// a circle's box and are the ring's yellow.
int ringPixelsAround(const QImage& image, const QRectF& circle)
{
    // The band reaches 6 px beyond the circle's box on every side. For a box at (100,100) of size
    // 40, the rows scanned run from 94 to 146 inclusive.
    const QRectF outer = circle.adjusted(-6, -6, 6, 6);
    int count = 0;
    for (int y = int(outer.top()); y <= int(outer.bottom()); ++y) {
        for (int x = int(outer.left()); x <= int(outer.right()); ++x) {
            // Each pixel is tested at its centre (x + 0.5, y + 0.5) against the box shrunk by 1
            // px, so the circle's own fill is never counted. The test is against the box, not a
            // true circle, so the box's corners outside the disc fall within the band.
            const bool insideCircle = circle.adjusted(1, 1, -1, -1).contains(QPointF(x + 0.5, y + 0.5));
            count += !insideCircle && image.pixelColor(x, y) == kRingYellow ? 1 : 0;
        }
    }
    return count;
}

QRectF circleBox(const TreeDiagram& diagram, int index)
{
    // The box is in the diagram's logical coordinates, which are the same coordinates
    // ringPixelsAround scans.
    return TreeDiagramProbe::item(diagram, TreeDiagramProbe::circleName(index))->box;
}

} // namespace

class tst_ReadingKeyboard : public QObject {
    Q_OBJECT

private slots:
    void tabVisitsDiagramButtonsAndOpenPanelsBoxes_data();
    void tabVisitsDiagramButtonsAndOpenPanelsBoxes();
    void spaceAndEnterOpenAndClosePanels_data();
    void spaceAndEnterOpenAndClosePanels();
    void focusedChevronWearsRing();

    void windowFocusLeavesDiagramAsLoaded();
    void tabIntoDiagramShowsCurrentSphere();
    void arrowsLead_data();
    void arrowsLead();
    void keysVisitEverySphereAsPointingDoes();
    void ringFollowsKeyboardAndMarksStay();
};

// Each row gives the button clicked before the walk (empty means none) and the focus name expected
// after each Tab, starting from the diagram Frame2. The final Frame2 shows that the chain wraps
// round.
void tst_ReadingKeyboard::tabVisitsDiagramButtonsAndOpenPanelsBoxes_data()
{
    QTest::addColumn<QString>("openWith");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("all collapsed") << QString() << QStringList { "picDown", "picDownTwo", "picDownThree", "Frame2" };
    // Opening panel one swaps picDown for picup, and its four text boxes join the chain before the
    // next panel's button.
    QTest::newRow("panel one open") << "picDown"
                                    << QStringList { "picup", "txtOneSphereDesc", "txtOneAngelDesc", "txtTwoSphereDesc",
                                           "txtTwoAngelDesc", "picDownTwo", "picDownThree", "Frame2" };
    QTest::newRow("panel two open") << "picDownTwo"
                                    << QStringList { "picDown", "picUpTwo", "lblPathDecs", "picDownThree", "Frame2" };
    QTest::newRow("panel three open") << "picDownThree"
                                      << QStringList { "picDown", "picDownTwo", "picUpThree", "lblSunSignDesc",
                                             "Frame2" };
}

void tst_ReadingKeyboard::tabVisitsDiagramButtonsAndOpenPanelsBoxes()
{
    QFETCH(QString, openWith);
    QFETCH(QStringList, order);

    const auto window = activeWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (!openWith.isEmpty()) {
        window->findChild<QAbstractButton*>(openWith)->click();
        // Tabs are sent only after the panel has settled, so the chain is walked with the panel
        // fully open.
        QVERIFY(PanelProbe::settle(*window));
    }
    // TabFocusReason gives the diagram the focus as an incoming Tab would; the compare confirms
    // that the diagram's object name is Frame2.
    diagramOf(*window)->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(), QStringLiteral("Frame2"));

    QStringList visited;
    // One Tab for each expected name, so the walk ends where the last entry says, which is back on
    // Frame2.
    for (qsizetype step = 0; step < order.size(); ++step) {
        press(Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, order);

    // Shift+Tab goes back the same way.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    // From Frame2, Shift+Tab must land on the next-to-last entry. With all panels collapsed the
    // order has size 4, so at(2) is "picDownThree". Every row has at least four entries, so size()
    // - 2 is always a valid index.
    QCOMPARE(focusName(), order.at(order.size() - 2));
}

void tst_ReadingKeyboard::spaceAndEnterOpenAndClosePanels_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expand");
    QTest::addColumn<QString>("collapse");
    QTest::addColumn<QString>("panel");
    // The panel's height once fully open; the three rows expect different values, and the
    // collapsed height checked later is 28 for each panel.
    QTest::addColumn<int>("openHeight"); // pixels

    QTest::newRow("Space, panel one") << int(Qt::Key_Space) << "picDown"
                                      << "picup"
                                      << "picSplit" << 476;
    QTest::newRow("Enter, panel two") << int(Qt::Key_Return) << "picDownTwo"
                                      << "picUpTwo"
                                      << "picSplitTwo" << 476;
    QTest::newRow("keypad Enter, panel three") << int(Qt::Key_Enter) << "picDownThree"
                                               << "picUpThree"
                                               << "picSplitThree" << 301;
}

void tst_ReadingKeyboard::spaceAndEnterOpenAndClosePanels()
{
    QFETCH(int, key);
    QFETCH(QString, expand);
    QFETCH(QString, collapse);
    QFETCH(QString, panel);
    QFETCH(int, openHeight);

    const auto window = activeWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Qt::Key_Enter is the keypad's Enter key, so it is sent with KeypadModifier, as a real keypad
    // sends it.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    auto* expandButton = window->findChild<ChevronButton*>(expand);
    auto* collapseButton = window->findChild<ChevronButton*>(collapse);
    QWidget* panelWidget = window->findChild<QWidget*>(panel);
    QVERIFY(expandButton && collapseButton && panelWidget);

    // The expand button is focused directly, so the test does not depend on the Tab order.
    expandButton->setFocus(Qt::TabFocusReason);
    press(Qt::Key(key), modifiers);
    QVERIFY(PanelProbe::settle(*window));
    QCOMPARE(panelWidget->height(), openHeight);
    // The button that took its place has the focus, so the same key closes.
    QVERIFY(!expandButton->isVisible());
    // The expand button hides as the panel opens, and the focus must move to the collapse button;
    // otherwise a second press would go nowhere.
    QCOMPARE(focusName(), collapse);

    press(Qt::Key(key), modifiers);
    QVERIFY(PanelProbe::settle(*window));
    QCOMPARE(panelWidget->height(), 28);
    QCOMPARE(focusName(), expand);

    // Keys other than Space and Enter press nothing.
    press(Qt::Key_A);
    // At this point the focus is back on the expand button. Ctrl+Return checks that a modifier
    // stops Enter from pressing the button.
    press(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(PanelProbe::settle(*window));
    QCOMPARE(panelWidget->height(), 28);
}

void tst_ReadingKeyboard::focusedChevronWearsRing()
{
    const auto window = activeWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* chevron = window->findChild<ChevronButton*>(QStringLiteral("picDownTwo"));
    QVERIFY(chevron);
    // TabFocus means the chevron can be reached by Tab but a click does not give it the focus.
    QCOMPARE(chevron->focusPolicy(), Qt::TabFocus);

    // The ring lies just outside the disc: at the button's edge, half-way
    // along each side, where the picture alone leaves the grey bar showing.
    const QList<QPoint> ringPoints = { QPoint(13, 0), QPoint(0, 13), QPoint(25, 13), QPoint(13, 25) };
    // Whitish means at least 200 in every channel; the failure message prints the colour found.
    const auto whitish
        = [](const QColor& colour) { return colour.red() >= 200 && colour.green() >= 200 && colour.blue() >= 200; };
    const QImage plain = chevron->grab().toImage();
    for (const QPoint point : ringPoints)
        QVERIFY2(!whitish(plain.pixelColor(point)), qPrintable(plain.pixelColor(point).name()));

    chevron->setFocus(Qt::TabFocusReason);
    // grab repaints the widget at once, so the focused state can be read without waiting for an
    // event.
    const QImage focused = chevron->grab().toImage();
    for (const QPoint point : ringPoints)
        QVERIFY2(whitish(focused.pixelColor(point)), qPrintable(focused.pixelColor(point).name()));
}

void tst_ReadingKeyboard::windowFocusLeavesDiagramAsLoaded()
{
    // The diagram is first to take the focus when the window becomes
    // active; nothing of the window changes until a key is pressed.
    const auto window = activeWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    TreeDiagram* diagram = diagramOf(*window);
    QVERIFY(diagram->hasFocus());
    QVERIFY(diagram->appearance().hintVisible);
    QCOMPARE(browserName(*window), QString());
    // At load no ring lies round Keter (index 0), even though the diagram has the focus.
    QCOMPARE(ringPixelsAround(diagram->grab().toImage(), circleBox(*diagram, 0)), 0);

    // The first key starts browsing: Right from the loaded state lands on Chokmah (index 1), the
    // hint hides, and the ring appears round that circle.
    press(Qt::Key_Right);
    QCOMPARE(browserName(*window), QStringLiteral("Chokmah"));
    QVERIFY(!diagram->appearance().hintVisible);
    QVERIFY(ringPixelsAround(diagram->grab().toImage(), circleBox(*diagram, 1)) > 40);
}

void tst_ReadingKeyboard::tabIntoDiagramShowsCurrentSphere()
{
    const auto window = activeWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // picDownThree comes just before Frame2 in the collapsed order, so one Tab moves the focus
    // into the diagram.
    window->findChild<QWidget*>(QStringLiteral("picDownThree"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Frame2"));
    // Tabbing in makes Keter current at once, unlike window activation in the test above.
    QCOMPARE(browserName(*window), QStringLiteral("Keter"));
    QVERIFY(browserParagraph(*window).startsWith(QStringLiteral("Keter occupies the 1st position")));
    QVERIFY(!diagramOf(*window)->appearance().hintVisible);
}

void tst_ReadingKeyboard::arrowsLead_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    // Circle indices: Keter 0, Chokmah 1, Binah 2, Chesed 3, Gevurah 4,
    // Tiphereth 5, Netzach 6, Hod 7, Yesod 8, Malkhuth 9, Daat 10.
    const struct {
        const char* name;
        int from;
        Qt::Key key;
        int to;
    } rows[] = {
        { "Keter down to Daat, not Chokmah", 0, Qt::Key_Down, 10 },
        { "Keter left to Binah", 0, Qt::Key_Left, 2 },
        { "Keter up stays: nothing above", 0, Qt::Key_Up, 0 },
        { "Daat up to Keter", 10, Qt::Key_Up, 0 },
        { "Daat down to Tiphereth", 10, Qt::Key_Down, 5 },
        { "Daat right to Chokmah", 10, Qt::Key_Right, 1 },
        { "Chokmah left to Daat, nearer than Binah", 1, Qt::Key_Left, 10 },
        { "Chokmah up to Keter", 1, Qt::Key_Up, 0 },
        { "Chokmah right stays: edge of the Tree", 1, Qt::Key_Right, 1 },
        { "Chesed left across to Gevurah", 3, Qt::Key_Left, 4 },
        { "Chesed down the pillar to Netzach", 3, Qt::Key_Down, 6 },
        { "Tiphereth up to Daat", 5, Qt::Key_Up, 10 },
        { "Tiphereth left to Hod", 5, Qt::Key_Left, 7 },
        { "Netzach left across to Hod", 6, Qt::Key_Left, 7 },
        { "Netzach down to Yesod", 6, Qt::Key_Down, 8 },
        { "Hod right across to Netzach", 7, Qt::Key_Right, 6 },
        { "Yesod down to Malkhuth", 8, Qt::Key_Down, 9 },
        { "Malkhuth down stays: foot of the Tree", 9, Qt::Key_Down, 9 },
        { "Malkhuth left to Hod", 9, Qt::Key_Left, 7 },
        { "Home from Yesod to Keter", 8, Qt::Key_Home, 0 },
        { "End from Binah to Malkhuth", 2, Qt::Key_End, 9 },
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.from << int(row.key) << row.to;
}

void tst_ReadingKeyboard::arrowsLead()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    const auto window = activeWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    TreeDiagram* diagram = diagramOf(*window);
    diagram->setFocus(Qt::TabFocusReason);
    // Pointing at a sphere's label makes it the current sphere.
    const QPointF label = TreeDiagramProbe::item(*diagram, TreeDiagramProbe::sphereLabelName(from))->box.center();
    QMouseEvent move(QEvent::MouseMove, label, diagram->mapToGlobal(label), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(diagram, &move);
    // The cast relies on SphereId's values matching the circle indices listed above; both compares
    // in this test depend on that.
    QCOMPARE(diagram->currentSphere(), static_cast<SphereId>(from));

    press(Qt::Key(key));
    QCOMPARE(diagram->currentSphere(), static_cast<SphereId>(to));
    QCOMPARE(browserName(*window), QString::fromLatin1(kSphereNames[to]));
}

void tst_ReadingKeyboard::keysVisitEverySphereAsPointingDoes()
{
    // A route through all eleven spheres; at each, the browser shows what
    // pointing at the sphere's label shows in a second window.
    const auto window = activeWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // A second window that takes only mouse moves, so that its browser shows the result of
    // pointing for comparison.
    frmDisplay pointed;
    TreeDiagram* pointedDiagram = diagramOf(pointed);

    const struct {
        Qt::Key key;
        const char* sphere;
    } route[] = {
        { Qt::Key_Right, "Chokmah" },
        { Qt::Key_Down, "Chesed" },
        { Qt::Key_Down, "Netzach" },
        { Qt::Key_Down, "Yesod" },
        { Qt::Key_Down, "Malkhuth" },
        { Qt::Key_Left, "Hod" },
        { Qt::Key_Up, "Gevurah" },
        { Qt::Key_Up, "Binah" },
        { Qt::Key_Right, "Daat" },
        { Qt::Key_Down, "Tiphereth" },
        { Qt::Key_Home, "Keter" },
    };
    diagramOf(*window)->setFocus(Qt::TabFocusReason);
    QStringList seen;
    for (const auto& [key, sphere] : route) {
        press(key);
        seen << browserName(*window);
        QCOMPARE(browserName(*window), QString::fromLatin1(sphere));

        // The current sphere's index drives the pointing, so each step compares the keyboard's
        // sphere with the pointed one.
        const int index = static_cast<int>(diagramOf(*window)->currentSphere());
        const QPointF label
            = TreeDiagramProbe::item(*pointedDiagram, TreeDiagramProbe::sphereLabelName(index))->box.center();
        QMouseEvent move(
            QEvent::MouseMove, label, pointedDiagram->mapToGlobal(label), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pointedDiagram, &move);
        QCOMPARE(browserName(*window), browserName(pointed));
        QCOMPARE(browserParagraph(*window), browserParagraph(pointed));
        QVERIFY(!browserParagraph(*window).isEmpty());
    }
    // Sorting and then removing duplicates leaves the distinct names seen; 11 means the route
    // reached every sphere.
    seen.sort();
    seen.removeDuplicates();
    QCOMPARE(seen.size(), 11);
}

void tst_ReadingKeyboard::ringFollowsKeyboardAndMarksStay()
{
    const auto window = activeWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    TreeDiagram* diagram = diagramOf(*window);
    diagram->setFocus(Qt::TabFocusReason);
    // End goes to Malkhuth, circle index 9; the ring must be round it and not round Keter.
    press(Qt::Key_End); // Malkhuth, one of the reading's spheres

    const QImage onMalkhuth = diagram->grab().toImage();
    QVERIFY(ringPixelsAround(onMalkhuth, circleBox(*diagram, 9)) > 40);
    QCOMPARE(ringPixelsAround(onMalkhuth, circleBox(*diagram, 0)), 0);

    press(Qt::Key_Up); // Yesod
    const QImage onYesod = diagram->grab().toImage();
    QVERIFY(ringPixelsAround(onYesod, circleBox(*diagram, 8)) > 40);
    QCOMPARE(ringPixelsAround(onYesod, circleBox(*diagram, 9)), 0);

    // The marks are the reading's, whatever the ring passed over.
    const auto lowIn = [&](const QImage& image, int index) {
        const QRectF box = circleBox(*diagram, index);
        return image.pixelColor(QPointF(box.center().x(), box.top() + 0.82 * box.height()).toPoint());
    };
    // The same checks on both grabs show that the marks did not move with the ring: 6 and 9 are
    // marked, and 8 and 0 stay grey.
    for (const QImage& image : { onMalkhuth, onYesod }) {
        QCOMPARE(lowIn(image, 6), kMark);
        QCOMPARE(lowIn(image, 9), kMark);
        QCOMPARE(lowIn(image, 8), kGrey);
        QCOMPARE(lowIn(image, 0), kGrey);
    }
    QVERIFY(diagram->isCircleMarked(SphereId::Netzach));
    QVERIFY(diagram->isCircleMarked(SphereId::Malkhuth));
    QVERIFY(!diagram->isCircleMarked(SphereId::Yesod));
    QVERIFY(diagram->isLineMarked(PathLineId::ln710));
    QVERIFY(diagram->appearance().signLabelVisible[indexOf(SunSign::Pisces)]);

    // Without the focus the ring goes.
    window->findChild<QWidget*>(QStringLiteral("picDown"))->setFocus(Qt::TabFocusReason);
    QCOMPARE(ringPixelsAround(diagram->grab().toImage(), circleBox(*diagram, 8)), 0);
}

// QTEST_MAIN creates the application and runs the slots in their declared order; the moc include
// is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(tst_ReadingKeyboard)
#include "tst_readingkeyboard.moc"
