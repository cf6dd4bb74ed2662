/*
 * Checks what QAccessible reports for the reading window: the panels' open and close buttons, the
 * read-only description boxes, and the tree diagram as a canvas whose 33 children are the 11
 * spheres followed by the 22 paths. Each test builds its own window for a birth day and month
 * through readingWindowFor. It then finds a control by object name, or takes the diagram through
 * TreeDiagramProbe, and asks QAccessible for its interface. Tests that check screen places show
 * the window and wait for it to be exposed first, so that mapToGlobal gives real screen
 * coordinates.
 */
#include "Reading.h"
#include "ReadingWindowFixture.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"
#include "frmDisplay.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QtTest/QtTest>

#include <memory>
#include <optional>

// The reading window as a screen reader finds it through QAccessible: the
// panels' buttons and the description boxes by name, the diagram's spheres
// and paths as its children with their names, places and the reading's
// marks. (QAccessible passes on events only while a screen reader's bridge
// is active, so the focus events are tested in tst_atspi_xvfb, which has one.)

namespace {

// Searches the window's whole tree of children for the object name. A missing control gives null,
// so the caller's QVERIFY fails cleanly instead of dereferencing nothing.
QAccessibleInterface* accessibleNamed(const frmDisplay& window, const QString& objectName)
{
    QObject* object = window.findChild<QObject*>(objectName);
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

QAccessibleInterface* diagramInterface(const frmDisplay& window)
{
    return QAccessible::queryAccessibleInterface(TreeDiagramProbe::diagramIn(window));
}

// Reads the Name of every child in index order. This relies on each index below childCount giving
// a live interface, which diagramListsSpheresThenPaths also checks child by child.
QStringList childNames(QAccessibleInterface* parent)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names << parent->child(i)->text(QAccessible::Name);
    return names;
}

} // namespace

class tst_ReadingAccessibility : public QObject {
    Q_OBJECT

private slots:
    void chevronsNameTheirPanel_data();
    void chevronsNameTheirPanel();
    void descriptionsNamedForWhatTheyDescribe_data();
    void descriptionsNamedForWhatTheyDescribe();

    void diagramListsSpheresThenPaths();
    void spherePlaces_data();
    void spherePlaces();
    void pathPlacesAndHits();
    void marksDescribed_data();
    void marksDescribed();
};

// Each panel has an expand button (Down) and a collapse button (up), and each row pairs the object
// name with the spoken name. The two buttons of a pair differ only in Open or Close before the
// panel's title.
void tst_ReadingAccessibility::chevronsNameTheirPanel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("picDown") << "picDown"
                             << "Open Characteristics Of Sphere (Sephiroth) And Their Attributes";
    QTest::newRow("picup") << "picup"
                           << "Close Characteristics Of Sphere (Sephiroth) And Their Attributes";
    QTest::newRow("picDownTwo") << "picDownTwo"
                                << "Open Characteristics Of Path And Its Attributes";
    QTest::newRow("picUpTwo") << "picUpTwo"
                              << "Close Characteristics Of Path And Its Attributes";
    QTest::newRow("picDownThree") << "picDownThree"
                                  << "Open More About Your Sun Sign";
    QTest::newRow("picUpThree") << "picUpThree"
                                << "Close More About Your Sun Sign";
}

void tst_ReadingAccessibility::chevronsNameTheirPanel()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    // The window is never shown here: the interface is taken from the widget tree alone.
    const auto window = readingWindowFor(5, "March");
    QAccessibleInterface* chevron = accessibleNamed(*window, button);
    QVERIFY(chevron);
    QCOMPARE(chevron->text(QAccessible::Name), name);
    QCOMPARE(chevron->role(), QAccessible::Button);
    QVERIFY(chevron->state().focusable);
}

// Each control is checked twice, once for a Pisces birth (5 March) and once for a Capricorn birth
// (10 January). This shows that the box's name follows the reading and is not fixed:
// txtOneSphereDesc is "Netzach description" for one and "Tiphereth description" for the other.
void tst_ReadingAccessibility::descriptionsNamedForWhatTheyDescribe_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    const struct {
        const char* control;
        const char* pisces;
        const char* capricorn;
    } rows[] = {
        { "txtOneSphereDesc", "Netzach description", "Tiphereth description" },
        { "txtOneAngelDesc", "Haniel description", "Raphael description" },
        { "txtTwoSphereDesc", "Malkhuth description", "Hod description" },
        // The reading spells Hod's archangel "Micheal".
        { "txtTwoAngelDesc", "Sandalphon description", "Micheal description" },
        { "lblPathDecs", "Path Of Qoph description", "Path Of Ayin description" },
        { "lblSunSignDesc", "Pisces description", "Capricorn description" },
    };
    // addRow formats names such as "Pisces txtOneSphereDesc", giving 12 rows from the six
    // controls.
    for (const auto& row : rows) {
        QTest::addRow("Pisces %s", row.control) << 5 << "March" << row.control << row.pisces;
        QTest::addRow("Capricorn %s", row.control) << 10 << "January" << row.control << row.capricorn;
    }
}

void tst_ReadingAccessibility::descriptionsNamedForWhatTheyDescribe()
{
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(QString, control);
    QFETCH(QString, name);

    // readingWindowFor takes the month as a C string, so the fetched QString is turned into
    // Latin-1 bytes for the call.
    const auto window = readingWindowFor(day, month.toLatin1().constData());
    // The closed panels' contents come at the next turn of the event loop.
    QCoreApplication::processEvents();
    QAccessibleInterface* box = accessibleNamed(*window, control);
    QVERIFY(box);
    QCOMPARE(box->text(QAccessible::Name), name);
    // The box must read as editable text that is read-only, so a screen reader offers its text
    // without offering to edit it.
    QCOMPARE(box->role(), QAccessible::EditableText);
    QVERIFY(box->state().readOnly);
    // Its text is the paragraph itself, for the reader to read.
    QVERIFY(box->textInterface());
    // More than 100 characters rules out an empty or one-line box: the whole paragraph must be
    // there.
    QVERIFY(box->textInterface()->characterCount() > 100);
}

void tst_ReadingAccessibility::diagramListsSpheresThenPaths()
{
    const auto window = readingWindowFor(5, "March");
    QAccessibleInterface* diagram = diagramInterface(*window);
    QVERIFY(diagram);
    QCOMPARE(diagram->text(QAccessible::Name), QStringLiteral("Kabbalah Tree Of Life"));
    QCOMPARE(diagram->role(), QAccessible::Canvas);
    QVERIFY(diagram->state().focusable);

    // The spheres come in their numbered order, then Daat, which carries no number, then the
    // paths. Tests below index into this list, for example 11 + 19 for the path between Netzach
    // and Malkhuth.
    const QStringList expected {
        "Keter, sphere 1",
        "Chokmah, sphere 2",
        "Binah, sphere 3",
        "Chesed, sphere 4",
        "Gevurah, sphere 5",
        "Tiphereth, sphere 6",
        "Netzach, sphere 7",
        "Hod, sphere 8",
        "Yesod, sphere 9",
        "Malkhuth, sphere 10",
        "Daat",
        "Path between Keter and Chokmah",
        "Path between Keter and Binah",
        "Path between Keter and Tiphereth",
        "Path between Chokmah and Binah",
        "Path between Chokmah and Chesed",
        "Path between Chokmah and Tiphereth",
        "Path between Binah and Gevurah",
        "Path between Binah and Tiphereth",
        "Path between Chesed and Gevurah",
        "Path between Chesed and Tiphereth",
        "Path between Chesed and Netzach",
        "Path between Gevurah and Tiphereth",
        "Path between Gevurah and Hod",
        "Path between Tiphereth and Netzach",
        "Path between Tiphereth and Hod",
        "Path between Tiphereth and Yesod",
        "Path between Netzach and Hod",
        "Path between Netzach and Yesod",
        "Path between Hod and Yesod",
        "Path between Netzach and Malkhuth",
        "Path between Hod and Malkhuth",
        "Path between Yesod and Malkhuth",
    };
    // 33 is the 11 spheres plus the 22 paths.
    QCOMPARE(diagram->childCount(), 33);
    QCOMPARE(childNames(diagram), expected);
    for (int i = 0; i < diagram->childCount(); ++i) {
        QAccessibleInterface* child = diagram->child(i);
        QCOMPARE(child->role(), QAccessible::Graphic);
        QCOMPARE(child->parent(), diagram);
        QCOMPARE(diagram->indexOfChild(child), i);
        QCOMPARE(child->childCount(), 0);
        // Only the spheres take the keyboard's focus.
        QCOMPARE(child->state().focusable, i < 11);
        // The same child every time: screen readers keep hold of them.
        QCOMPARE(diagram->child(i), child);
        // A non-zero id shows the child has been registered with QAccessible, which is how a
        // screen reader's bridge refers to it.
        QVERIFY(QAccessible::uniqueId(child) != 0);
    }
    // Indices just past either end must give null rather than a stray child.
    QCOMPARE(diagram->child(33), nullptr);
    QCOMPARE(diagram->child(-1), nullptr);
}

void tst_ReadingAccessibility::spherePlaces_data()
{
    QTest::addColumn<int>("index");
    // Every circle is 49 by 41 pixels, with its top-left corner in the diagram's own coordinates.
    // Only some spheres are sampled, including Daat at index 10.
    QTest::addColumn<QRect>("circle"); // in the diagram's pixels
    QTest::newRow("Keter") << 0 << QRect(104, 8, 49, 41);
    QTest::newRow("Chokmah") << 1 << QRect(184, 72, 49, 41);
    QTest::newRow("Binah") << 2 << QRect(24, 72, 49, 41);
    QTest::newRow("Gevurah") << 4 << QRect(24, 168, 49, 41);
    QTest::newRow("Netzach") << 6 << QRect(184, 304, 49, 41);
    QTest::newRow("Malkhuth") << 9 << QRect(104, 440, 49, 41);
    QTest::newRow("Daat") << 10 << QRect(104, 104, 49, 41);
}

void tst_ReadingAccessibility::spherePlaces()
{
    QFETCH(int, index);
    QFETCH(QRect, circle);

    const auto window = readingWindowFor(5, "March");
    // The window is moved away from the origin so that a rect reported in the diagram's own
    // coordinates, instead of screen coordinates, would not match by chance.
    window->move(30, 20);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    TreeDiagram* diagram = TreeDiagramProbe::diagramIn(*window);
    QAccessibleInterface* sphere = diagramInterface(*window)->child(index);
    // For Keter, the expected rect is the diagram's local point (104, 8) mapped to the screen,
    // with the size 49 by 41 kept.
    QCOMPARE(sphere->rect(), QRect(diagram->mapToGlobal(circle.topLeft()), circle.size()));
    // A point in the circle finds the sphere.
    const QPoint centre = diagram->mapToGlobal(circle.center());
    // childAt takes screen coordinates, so the circle's centre is mapped to the screen before the
    // lookup.
    QCOMPARE(diagramInterface(*window)->childAt(centre.x(), centre.y()), sphere);
}

void tst_ReadingAccessibility::pathPlacesAndHits()
{
    const auto window = readingWindowFor(5, "March");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    TreeDiagram* diagram = TreeDiagramProbe::diagramIn(*window);
    QAccessibleInterface* tree = diagramInterface(*window);

    // ln710 runs from (208, 336) to (144, 448); its part of the screen takes
    // in the pen's width, 3 pixels each side.
    QAccessibleInterface* qoph = tree->child(11 + 19);
    QCOMPARE(qoph->text(QAccessible::Name), QStringLiteral("Path between Netzach and Malkhuth"));
    QCOMPARE(qoph->rect(), QRect(diagram->mapToGlobal(QPoint(141, 333)), QSize(70, 118)));
    // ln910, upright from Yesod down to Malkhuth, still has a width.
    QAccessibleInterface* upright = tree->child(11 + 21);
    // The line lies at x = 128 = 125 + 3 and spans y 408 to 440. Its width of 6 comes from the pen
    // alone, 3 pixels on each side of a line that has no horizontal extent.
    QCOMPARE(upright->rect(), QRect(diagram->mapToGlobal(QPoint(125, 405)), QSize(6, 38)));
    // A point on a line between the circles finds the line.
    const QPoint onUpright = diagram->mapToGlobal(QPoint(128, 432));
    QCOMPARE(tree->childAt(onUpright.x(), onUpright.y()), upright);
    // The background finds nothing, even inside a slanting line's box.
    for (const QPoint background : { QPoint(3, 3), QPoint(205, 440) }) {
        const QPoint global = diagram->mapToGlobal(background);
        QCOMPARE(tree->childAt(global.x(), global.y()), nullptr);
    }
}

void tst_ReadingAccessibility::marksDescribed_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QStringList>("marked");

    // Each row is named by its sign and gives a date in that sign, followed by the two spheres and
    // the path the reading marks. They are listed in the diagram's child order, spheres before
    // paths.
    const auto row
        = [](const char* sign, int day, const char* month, const char* one, const char* two, const char* path) {
              QTest::newRow(sign) << day << QString::fromLatin1(month)
                                  << QStringList { QString::fromLatin1(one), QString::fromLatin1(two),
                                         QString::fromLatin1(path) };
          };
    row("Aries", 25, "March", "Chokmah, sphere 2", "Tiphereth, sphere 6", "Path between Chokmah and Tiphereth");
    row("Taurus", 1, "May", "Chokmah, sphere 2", "Chesed, sphere 4", "Path between Chokmah and Chesed");
    row("Gemini", 1, "June", "Binah, sphere 3", "Tiphereth, sphere 6", "Path between Binah and Tiphereth");
    row("Cancer", 1, "July", "Binah, sphere 3", "Gevurah, sphere 5", "Path between Binah and Gevurah");
    row("Leo", 1, "August", "Chesed, sphere 4", "Gevurah, sphere 5", "Path between Chesed and Gevurah");
    row("Virgo", 1, "September", "Chesed, sphere 4", "Tiphereth, sphere 6", "Path between Chesed and Tiphereth");
    row("Libra", 1, "October", "Gevurah, sphere 5", "Tiphereth, sphere 6", "Path between Gevurah and Tiphereth");
    row("Scorpio", 1, "November", "Tiphereth, sphere 6", "Netzach, sphere 7", "Path between Tiphereth and Netzach");
    row("Sagittarius", 1, "December", "Tiphereth, sphere 6", "Yesod, sphere 9", "Path between Tiphereth and Yesod");
    row("Capricorn", 10, "January", "Tiphereth, sphere 6", "Hod, sphere 8", "Path between Tiphereth and Hod");
    row("Aquarius", 1, "February", "Netzach, sphere 7", "Yesod, sphere 9", "Path between Netzach and Yesod");
    row("Pisces", 5, "March", "Netzach, sphere 7", "Malkhuth, sphere 10", "Path between Netzach and Malkhuth");
}

void tst_ReadingAccessibility::marksDescribed()
{
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(QStringList, marked);

    const auto window = readingWindowFor(day, month.toLatin1().constData());
    QAccessibleInterface* diagram = diagramInterface(*window);
    QStringList described;
    // Collects every child that carries any description. Each one must say exactly "marked", and
    // their names are gathered in index order, which is why the expected lists follow child order.
    for (int i = 0; i < diagram->childCount(); ++i) {
        const QString description = diagram->child(i)->text(QAccessible::Description);
        if (!description.isEmpty()) {
            QCOMPARE(description, QStringLiteral("marked"));
            described << diagram->child(i)->text(QAccessible::Name);
        }
    }
    QCOMPARE(described, marked);
    // For Pisces, the diagram's own description reads "Marked: Netzach, sphere 7; Malkhuth, sphere
    // 10; Path between Netzach and Malkhuth".
    QCOMPARE(diagram->text(QAccessible::Description), QStringLiteral("Marked: ") + marked.join(QStringLiteral("; ")));

    // A diagram without a reading marks nothing.
    frmDisplay unread;
    QCOMPARE(diagramInterface(unread)->child(6)->text(QAccessible::Description), QString());
    QCOMPARE(diagramInterface(unread)->text(QAccessible::Description), QString());
}

// The class is declared in this source file with Q_OBJECT, so the generated moc file is included
// here for its slots to be found and run.
QTEST_MAIN(tst_ReadingAccessibility)
#include "tst_readingaccessibility.moc"
