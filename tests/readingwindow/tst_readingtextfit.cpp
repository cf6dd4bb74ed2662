/*
 * Checks that every text of the reading window is shown whole. The data rows cover each of twelve
 * readings with each of its three panels opened, and every sphere in the browser. Each row builds
 * its own window with shownWindowFor, opens a panel or points at a sphere, and then asks
 * TextFitProbe::problems for a list of messages; the check passes only when that list is empty.
 * The last test checks the probe itself on a small hand-built window with known faults, then
 * repairs each fault and expects no messages.
 */
#include "PanelProbe.h"
#include "Reading.h"
#include "ReadingWindowFixture.h"
#include "TextFitProbe.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"
#include "frmDisplay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest/QtTest>

#include <memory>
#include <optional>

// Every text of the reading window, for all twelve readings with each panel
// open and for the sphere browser with every sphere, read whole at the fonts
// this machine has (Verdana is usually missing, and what stands in for it is
// wider).

namespace {

// The day and month of each row go to readingWindowFor; the sign only names the data row.
const struct {
    const char* sign;
    int day;
    const char* month;
} kReadings[] = {
    { "Aries", 25, "March" },
    { "Taurus", 1, "May" },
    { "Gemini", 1, "June" },
    { "Cancer", 1, "July" },
    { "Leo", 1, "August" },
    { "Virgo", 1, "September" },
    { "Libra", 1, "October" },
    { "Scorpio", 1, "November" },
    { "Sagittarius", 1, "December" },
    { "Capricorn", 10, "January" },
    { "Aquarius", 1, "February" },
    { "Pisces", 5, "March" },
};

// Index 0 to 2 opens panel one to three; the row name shows the index plus one.
const char* const kExpandButtons[] = { "picDown", "picDownTwo", "picDownThree" };

std::unique_ptr<frmDisplay> shownWindowFor(int day, const char* month)
{
    auto window = readingWindowFor(day, month);
    window->move(0, 0);
    window->show();
    return window;
}

// A button-less mouse move to the centre of the sphere's label makes that sphere the browser's, as
// pointing with the mouse does.
void pointAtSphere(const frmDisplay& window, int circleIndex)
{
    TreeDiagram* diagram = TreeDiagramProbe::diagramIn(window);
    const QPointF position
        = TreeDiagramProbe::item(*diagram, TreeDiagramProbe::sphereLabelName(circleIndex))->box.center();
    QMouseEvent move(
        QEvent::MouseMove, position, diagram->mapToGlobal(position), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(diagram, &move);
}

} // namespace

class tst_ReadingTextFit : public QObject {
    Q_OBJECT

private slots:
    void textsFitWithEachPanelOpen_data();
    void textsFitWithEachPanelOpen();
    void browserTextsFit_data();
    void browserTextsFit();
    void probeFindsCutAndCollidingTexts();
};

void tst_ReadingTextFit::textsFitWithEachPanelOpen_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("expandButton");
    for (const auto& reading : kReadings) {
        for (std::size_t panel = 0; panel < 3; ++panel) {
            // Rows read like "Aries, panel 1 open"; %zu matches the std::size_t counter.
            QTest::addRow("%s, panel %zu open", reading.sign, panel + 1)
                << reading.day << QString::fromLatin1(reading.month) << QString::fromLatin1(kExpandButtons[panel]);
        }
    }
}

void tst_ReadingTextFit::textsFitWithEachPanelOpen()
{
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(QString, expandButton);

    // The Latin-1 buffer from toLatin1() lives until the end of this statement, which is long
    // enough for readingWindowFor to read it.
    const auto window = shownWindowFor(day, month.toLatin1().constData());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* expand = window->findChild<QAbstractButton*>(expandButton);
    QVERIFY(expand);
    expand->click();
    QVERIFY(PanelProbe::settle(*window));

    const QStringList problems = TextFitProbe::problems(*window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("\n"))));
}

void tst_ReadingTextFit::browserTextsFit_data()
{
    QTest::addColumn<int>("circleIndex");
    const char* const names[] = { "Keter", "Chokmah", "Binah", "Chesed", "Gevurah", "Tiphereth", "Netzach", "Hod",
        "Yesod", "Malkhuth", "Daat" };
    // The row index is the circle index, so the names follow the circle order.
    for (int index = 0; index < 11; ++index)
        QTest::newRow(names[index]) << index;
}

void tst_ReadingTextFit::browserTextsFit()
{
    QFETCH(int, circleIndex);

    // Every panel collapsed, so the browser shows.
    const auto window = shownWindowFor(5, "March");
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    pointAtSphere(*window, circleIndex);
    // A non-empty description shows that the pointing reached a sphere before the texts are
    // checked.
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("lblSphereDesc"))->text().isEmpty());

    const QStringList problems = TextFitProbe::problems(*window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("\n"))));
}

void tst_ReadingTextFit::probeFindsCutAndCollidingTexts()
{
    // The walk itself, on small windows of known faults.
    QWidget window;
    window.resize(300, 200);
    // A 40-px-wide box for a long caption is meant to be reported as cut.
    auto* cut = new QLabel(QStringLiteral("A caption far too long for its box"), &window);
    cut->setObjectName(QStringLiteral("cut"));
    cut->setGeometry(10, 10, 40, 20);
    auto* first = new QLabel(QStringLiteral("First"), &window);
    first->setObjectName(QStringLiteral("first"));
    // first is exactly wide enough for its text plus 4 px. second starts at first's right() + 1,
    // the very next column, so the two touch. With an advance of 30, first spans x 10 to 43 and
    // second starts at 44.
    first->setGeometry(10, 60, QFontMetrics(first->font()).horizontalAdvance(QStringLiteral("First")) + 4, 20);
    auto* second = new QLabel(QStringLiteral("Second"), &window);
    second->setObjectName(QStringLiteral("second"));
    second->setGeometry(first->geometry().right() + 1, 60, 100, 20);
    auto* fixedBox = new QPlainTextEdit(&window);
    fixedBox->setObjectName(QStringLiteral("fixedBox"));
    // Thirty lines in a 60-px box with no scroll bar cannot all be seen.
    fixedBox->setPlainText(QStringLiteral("line\n").repeated(30));
    fixedBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedBox->setGeometry(10, 100, 200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The probe's messages name widgets by object name, which is what the expected phrases match.
    const QString found = TextFitProbe::problems(window).join(QLatin1String("\n"));
    QVERIFY2(found.contains(QLatin1String("cut is cut")), qPrintable(found));
    QVERIFY2(found.contains(QLatin1String("first and second run into each other")), qPrintable(found));
    QVERIFY2(found.contains(QLatin1String("fixedBox is cut")), qPrintable(found));

    // Fixed, each of them passes.
    cut->resize(cut->sizeHint().width(), 20);
    second->move(first->geometry().right() + 20, 60);
    fixedBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Pending events are processed before the probe runs again, so the new geometry and scroll bar
    // are in place.
    QCoreApplication::processEvents();
    QCOMPARE(TextFitProbe::problems(window), QStringList());
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(tst_ReadingTextFit)
#include "tst_readingtextfit.moc"
