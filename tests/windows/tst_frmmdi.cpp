/*
 * Drives the application frame window through Qt Test as the birth-details window opens it. Each
 * test gets a fresh Fixture whose AppContext supplies the birth-details window. init fills in MARY
 * ANN, 5 March 1980 and proceeds, so every test starts from a shown, exposed frmMdi holding one
 * reading subwindow, and cleanup tears the fixture down again. Layout checks convert between
 * pixels and twips and compare against FrameLayout placements. Modal windows are caught and closed
 * by ModalWindowCloser, while opened pages and messages are read back from RecordingUiServices.
 */
#include "AppContext.h"
#include "FrameLayout.h"
#include "RecordingUiServices.h"
#include "Twips.h"
#include "WebAddresses.h"
#include "WindowTestSupport.h"
#include "frmDisplay.h"
#include "frmMain.h"
#include "frmMdi.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Members are built in declaration order, so services exists before context is built from it and
// is destroyed after it.
struct Fixture {
    RecordingUiServices services;
    // The second argument is a callback on the services; here it does nothing.
    AppContext context { services, [](UiServices&) {} };
};

} // namespace

// The application frame as Proceed opens it.
class tst_frmMdi final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frameIsMaximizedWithItsBars();
    void barContentsArePlacedFromTheFrameWidth_data();
    void barContentsArePlacedFromTheFrameWidth();
    void barContentsFollowTheFrameWhenItIsResized_data();
    void barContentsFollowTheFrameWhenItIsResized();
    void readingOpensWithItsTopShowing();
    void workspaceScrollsToEveryEdgeOfTheReadingWindow();
    void focusInTheReadingWindowScrollsItIntoSight();
    void tabGoesRoundTheBarsAndThroughTheReadingWindow_data();
    void tabGoesRoundTheBarsAndThroughTheReadingWindow();
    void readingWindowIsABorderlessChild();
    void readingWindowShowsTheReadingItWasOpenedFor();
    void menusHaveTheirCaptionsInOrder();
    void printShowsTheReportModally_data();
    void printShowsTheReportModally();
    void aboutIsModalOverTheFrame();
    void frameTakesNoInputWhileTheReportIsOpen();
    void reportAfterBackAndANewProceedShowsTheNewReading();
    void linksOpenTheirPages_data();
    void linksOpenTheirPages();
    void f1OpensHelpWhereverTheFocusIs_data();
    void f1OpensHelpWhereverTheFocusIs();
    void frameOnlySaysWhatWasAsked_data();
    void frameOnlySaysWhatWasAsked();

private:
    // Dereferences without a check, relying on init having verified that a shown frmMdi exists.
    frmMdi& frame() { return *WindowTest::shownWindow<frmMdi>(); }
    // Searches all descendants of the frame by object name; findChild gives null when no child has
    // that name and type.
    template <typename Widget> Widget* control(const char* name)
    {
        return frame().findChild<Widget*>(QString::fromLatin1(name));
    }

    // Held by pointer so each test can build a new fixture in init and destroy it in cleanup.
    std::unique_ptr<Fixture> m_fixture;
};

// Qt's test mode points the standard locations at test directories, so the tests keep away from
// the user's real files.
void tst_frmMdi::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void tst_frmMdi::init()
{
    m_fixture = std::make_unique<Fixture>();
    frmMain& main = m_fixture->context.mainWindow();
    main.show();
    // These birth details are the ones the reading, print and report tests look for in their
    // results.
    WindowTest::proceedWith(
        main, QStringLiteral("MARY ANN"), QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980"));
    QVERIFY(WindowTest::shownWindow<frmMdi>());
    // Waiting for exposure lets the geometry checks see the laid-out sizes rather than sizes from
    // before showing.
    QVERIFY(QTest::qWaitForWindowExposed(WindowTest::shownWindow<frmMdi>()));
    // The closed panels' contents come once the reading window is painted.
    QCoreApplication::processEvents();
}

void tst_frmMdi::cleanup()
{
    // The fixture goes first; windows whose deletion was only posted are then deleted, so none of
    // them outlives the test.
    m_fixture.reset();
    WindowTest::deletePostedWindows();
}

void tst_frmMdi::frameIsMaximizedWithItsBars()
{
    QCOMPARE(frame().windowTitle(), QStringLiteral("Orvalith v1.75"));
    QVERIFY(frame().windowState() & Qt::WindowMaximized);
    // The outer frame of a maximized window should fill the screen's available area exactly.
    QCOMPARE(frame().frameGeometry(), frame().screen()->availableGeometry());

    // Top to bottom: banner bar, product bar, the reading area, command bar;
    // each bar as wide as the frame.
    QWidget* bannerBar = control<QWidget>("Picture1");
    QWidget* productBar = control<QWidget>("Picture3");
    auto* area = control<QMdiArea>("mdiArea");
    QWidget* commandBar = control<QWidget>("Picture2");
    QCOMPARE(bannerBar->height(), 41); // 615 twips
    QCOMPARE(productBar->height(), 24); // 360 twips
    QCOMPARE(commandBar->height(), 57); // 855 twips
    QCOMPARE(bannerBar->y(), 0);
    // QRect::bottom() is y + height - 1, so the +1 means no gap between bars: a banner at y 0 that
    // is 41 high has bottom 40, so the product bar starts at 41.
    QCOMPARE(productBar->y(), bannerBar->geometry().bottom() + 1);
    QCOMPARE(area->y(), productBar->geometry().bottom() + 1);
    QCOMPARE(commandBar->y(), area->geometry().bottom() + 1);
    // The command bar must end on the central widget's last pixel row, leaving the reading area
    // everything in between.
    QCOMPARE(commandBar->geometry().bottom(), frame().centralWidget()->height() - 1);
    for (QWidget* bar : { bannerBar, productBar, commandBar })
        QCOMPARE(bar->width(), frame().centralWidget()->width());

    const QColor darkBlue(0, 0, 64);
    QCOMPARE(bannerBar->palette().color(QPalette::Window), darkBlue);
    QCOMPARE(commandBar->palette().color(QPalette::Window), darkBlue);
    QCOMPARE(area->background().color(), darkBlue);
    // Only the product bar keeps the application's default window colour.
    QCOMPARE(productBar->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));

    auto* productName = control<QLabel>("lblSoftwareName");
    QCOMPARE(productName->text(), QStringLiteral("Orvalith"));
    QCOMPARE(productName->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(productName->font().pointSizeF(), 14.25);
    QVERIFY(productName->font().bold());
    QCOMPARE(productName->palette().color(QPalette::WindowText), QColor(255, 0, 255));
    QCOMPARE(productName->size(), QSize(303, 23)); // 4545 x 345 twips

    auto* homeBusiness = control<QLabel>("Label8");
    QCOMPARE(homeBusiness->parentWidget(), commandBar);
    // Label8 sits at a fixed twips rectangle inside the command bar, unlike the buttons, whose
    // positions depend on the frame width.
    QCOMPARE(homeBusiness->geometry(), toPixels({ 120, 120, 5775, 615 }));
    QCOMPARE(homeBusiness->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(control<QLabel>("lblQuellmarkBanner")->cursor().shape(), Qt::PointingHandCursor);
}

void tst_frmMdi::barContentsArePlacedFromTheFrameWidth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");

    // Sizes are fixed per row; the expected positions come from the placement for the current
    // width. Captions are checked only for buttons, so the labels' captions are not compared.
    QTest::newRow("Print") << "cmdPrint"
                           << "Picture2"
                           << "&Print" << QSize(84, 31);
    QTest::newRow("Back") << "cmdBack"
                          << "Picture2"
                          << "&Back" << QSize(84, 31);
    QTest::newRow("Exit") << "cmdMdiExit"
                          << "Picture2"
                          << "&Exit" << QSize(89, 33);
    QTest::newRow("portal banner") << "lblQuellmarkBanner"
                                   << "Picture1"
                                   << "" << QSize(632, 31);
    QTest::newRow("product name") << "lblSoftwareName"
                                  << "Picture3"
                                  << "Orvalith" << QSize(303, 23);
}

void tst_frmMdi::barContentsArePlacedFromTheFrameWidth()
{
    QFETCH(QString, name);
    QFETCH(QString, bar);
    QFETCH(QString, caption);
    QFETCH(QSize, size);

    // The maximized frame's bars span its client area.
    const FrameLayout::Placement placement
        = FrameLayout::placeForWidth(pixelsToTwips(frame().centralWidget()->width()));
    // Positions are in twips from FrameLayout and are converted to pixels. Buttons sit 16 pixels
    // down the command bar, and the labels sit at the top of their bars.
    const QHash<QString, QPoint> expectedTopLeft = {
        { "cmdPrint", { twipsToPixels(placement.printLeft), 16 } },
        { "cmdBack", { twipsToPixels(placement.backLeft), 16 } },
        { "cmdMdiExit", { twipsToPixels(placement.exitLeft), 16 } },
        { "lblQuellmarkBanner", { twipsToPixels(placement.bannerLeft), 0 } },
        { "lblSoftwareName", { twipsToPixels(placement.productNameLeft), 0 } },
    };

    QWidget* widget = frame().findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), bar);
    // QHash::value gives QPoint(0, 0) for a name missing from the table, so every data row needs
    // an entry.
    QCOMPARE(widget->geometry(), QRect(expectedTopLeft.value(name), size));
    // Only push buttons get the caption, font and colour checks.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->font().family(), QStringLiteral("Verdana"));
        QVERIFY(button->font().bold());
        QCOMPARE(button->palette().color(QPalette::Button), QColor(Qt::white));
        QVERIFY(!button->autoDefault());
    }
}

void tst_frmMdi::barContentsFollowTheFrameWhenItIsResized_data()
{
    QTest::addColumn<QSize>("size");
    // The sizes run from roomy to the narrowest the frame is tested at; at 600 and 440 wide the
    // links must narrow and wrap.
    QTest::newRow("1000x650") << QSize(1000, 650);
    QTest::newRow("half of 1920") << QSize(960, 1040);
    QTest::newRow("narrower than the banner") << QSize(600, 400);
    QTest::newRow("the narrowest") << QSize(440, 400);
}

// Resized, tiled or un-maximized, the frame keeps its buttons at its own
// right edge and the links inside it, clear of each other; a link narrowed
// to fit wraps onto more lines, and its bar grows to show them all.
void tst_frmMdi::barContentsFollowTheFrameWhenItIsResized()
{
    QFETCH(QSize, size);
    // The frame is restored before resizing, because a maximized window keeps its maximized size.
    frame().showNormal();
    frame().resize(size);
    QCoreApplication::processEvents();
    // Confirms the window system granted the requested width before positions are judged against
    // it.
    QCOMPARE(frame().width(), size.width());

    const int width = frame().centralWidget()->width();
    auto* exitButton = control<QPushButton>("cmdMdiExit");
    auto* backButton = control<QPushButton>("cmdBack");
    auto* printButton = control<QPushButton>("cmdPrint");
    auto* homeBusiness = control<QLabel>("Label8");
    auto* banner = control<QLabel>("lblQuellmarkBanner");
    // Exit ends 20 twips (one pixel) from the right edge; Back and Print
    // before it in their order.
    QCOMPARE(exitButton->geometry().right() + 1, width - 1);
    // Strict less-than means each button ends left of the next one's first pixel, so none
    // overlaps.
    QVERIFY(backButton->geometry().right() < exitButton->x());
    QVERIFY(printButton->geometry().right() < backButton->x());
    // The message reports both edges when the link runs into Print.
    QVERIFY2(homeBusiness->geometry().right() < printButton->x(),
        qPrintable(QStringLiteral("Label8 ends at %1, Print starts at %2")
                       .arg(homeBusiness->geometry().right())
                       .arg(printButton->x())));
    QVERIFY(banner->x() >= 0 && banner->geometry().right() < width);
    for (QLabel* link : { homeBusiness, banner }) {
        // heightForWidth gives the height the wrapped text needs at the label's current width, so
        // a shorter label would cut lines off.
        QVERIFY2(link->height() >= link->heightForWidth(link->width()), qPrintable(link->objectName()));
        // The link must also stay wholly inside its bar, which means the bar has grown to hold it.
        QVERIFY2(link->parentWidget()->rect().contains(link->geometry()), qPrintable(link->objectName()));
    }
    for (QPushButton* button : { exitButton, backButton, printButton })
        QVERIFY(button->parentWidget()->rect().contains(button->geometry()));

    // Maximized again, everything is back where it was.
    frame().showMaximized();
    QCoreApplication::processEvents();
    const FrameLayout::Placement placement
        = FrameLayout::placeForWidth(pixelsToTwips(frame().centralWidget()->width()));
    // Back at full width, Exit returns to the position FrameLayout gives for that width.
    QCOMPARE(exitButton->x(), twipsToPixels(placement.exitLeft));
    QCOMPARE(homeBusiness->geometry(), toPixels({ 120, 120, 5775, 615 }));
    // The command bar's height returns to the maximized value of 57 pixels.
    QCOMPARE(control<QWidget>("Picture2")->height(), 57);
}

// On a workspace too small for the reading window, the focus the frame
// gives the reading window as it opens and whenever it is activated leaves
// the reading scrolled to its top left, captions and all.
void tst_frmMdi::readingOpensWithItsTopShowing()
{
    frame().showNormal();
    frame().resize(600, 400);
    QCoreApplication::processEvents();
    auto* area = control<QMdiArea>("mdiArea");
    // At 600 by 400 the reading window must overflow vertically, or the scroll checks below would
    // prove nothing.
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(area->verticalScrollBar()->value(), 0);

    frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame()));
    QWidget* focused = QApplication::focusWidget();
    // Activation must put the keyboard focus somewhere inside the reading window.
    QVERIFY(focused && control<frmDisplay>("frmDisplay")->isAncestorOf(focused));
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    QCOMPARE(area->horizontalScrollBar()->value(), 0);

    // Another window, then the frame again: still at the top.
    frmMain& birthDetails = m_fixture->context.mainWindow();
    // Showing and activating the birth-details window takes activation away from the frame, so
    // reactivating the frame runs the focus handling again.
    birthDetails.show();
    birthDetails.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&birthDetails));
    birthDetails.hide();
    frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame()));
    QCOMPARE(area->verticalScrollBar()->value(), 0);
}

// A frame smaller than the reading window shows scroll bars, and scrolling
// them to their ends brings each edge of the reading window into the workspace.
void tst_frmMdi::workspaceScrollsToEveryEdgeOfTheReadingWindow()
{
    frame().showNormal();
    frame().resize(600, 400);
    QCoreApplication::processEvents();
    // Confirms the frame really took the small size before the scroll bars are checked.
    QCOMPARE(frame().size(), QSize(600, 400));

    auto* area = control<QMdiArea>("mdiArea");
    QMdiSubWindow* child = area->subWindowList().constFirst();
    // Preconditions: the reading window is larger than the viewport in both directions, so both
    // bars are needed.
    QVERIFY(child->width() > area->viewport()->width());
    QVERIFY(child->height() > area->viewport()->height());
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    QVERIFY(across->isVisible());
    QVERIFY(down->isVisible());
    // The bars stay in the frame, below the workspace.
    QWidget* commandBar = control<QWidget>("Picture2");
    QCOMPARE(commandBar->geometry().bottom(), frame().centralWidget()->height() - 1);
    // The frame's bars must stay inside the 400-pixel window rather than being pushed below it.
    QVERIFY(frame().centralWidget()->height() <= 400);

    // At the minimum scroll, the subwindow's top-left lies on the viewport origin.
    across->setValue(across->minimum());
    down->setValue(down->minimum());
    QCOMPARE(child->geometry().topLeft(), QPoint(0, 0));
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    // At the maximum scroll, its bottom-right lies on the viewport's last pixel; for example, a
    // viewport 580 wide puts it at x 579.
    QCOMPARE(child->geometry().bottomRight(), QPoint(area->viewport()->width() - 1, area->viewport()->height() - 1));
}

// Tab, or a click, into a control of the reading window that lies out of
// sight scrolls the workspace just far enough to show it.
void tst_frmMdi::focusInTheReadingWindowScrollsItIntoSight()
{
    frame().showNormal();
    frame().resize(600, 400);
    QCoreApplication::processEvents();
    auto* area = control<QMdiArea>("mdiArea");
    auto* display = control<frmDisplay>("frmDisplay");
    QVERIFY(display);
    const QRect shown = area->viewport()->rect();
    // The controls nearest the reading window's far corner and its near one.
    QWidget* farthest = nullptr;
    QWidget* nearest = nullptr;
    for (QWidget* widget : display->findChildren<QWidget*>()) {
        // Hidden widgets are skipped, and so are those more than half the viewport wide or tall,
        // which leaves only controls that fit wholly in sight.
        if (!widget->isVisible() || widget->width() > shown.width() / 2 || widget->height() > shown.height() / 2)
            continue;
        // The Manhattan length of each top-left, in reading-window coordinates, ranks the
        // controls: (500, 300) scores 800. Strict comparisons keep the first of any tie.
        const QPoint at = widget->mapTo(display, QPoint(0, 0));
        if (!farthest || at.manhattanLength() > farthest->mapTo(display, QPoint(0, 0)).manhattanLength())
            farthest = widget;
        if (!nearest || at.manhattanLength() < nearest->mapTo(display, QPoint(0, 0)).manhattanLength())
            nearest = widget;
    }
    QVERIFY(farthest && nearest);
    const auto inSight = [&](QWidget* widget) {
        // A control counts as in sight only if its whole rectangle lies within the viewport.
        return shown.contains(QRect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size()));
    };
    // Precondition: the far control must start out of sight, or scrolling it into view would go
    // untested.
    QVERIFY(!inSight(farthest));

    // The focus reasons mimic Tab and Shift+Tab, as keyboard navigation would set them.
    farthest->setFocus(Qt::TabFocusReason);
    QVERIFY(inSight(farthest));
    nearest->setFocus(Qt::BacktabFocusReason);
    QVERIFY(inSight(nearest));
}

void tst_frmMdi::tabGoesRoundTheBarsAndThroughTheReadingWindow_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << true;
    QTest::newRow("Shift+Tab") << false;
}

// From the reading window, where the frame puts the keyboard when it opens,
// Tab goes on to the frame's bars in their order, then through the reading
// window's own controls, if any, and round again: the keyboard never stays
// shut in the reading window.
void tst_frmMdi::tabGoesRoundTheBarsAndThroughTheReadingWindow()
{
    QFETCH(bool, forward);
    frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame()));
    QMdiSubWindow* holder = control<QMdiArea>("mdiArea")->subWindowList().constFirst();
    QWidget* start = QApplication::focusWidget();
    // The keyboard starts inside the reading subwindow, as the frame puts it there on activation.
    QVERIFY(start == holder || holder->isAncestorOf(start));

    QStringList visited;
    // Sixty steps bound the walk in case focus never comes back to the first bar control.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now);
        if (now == holder || holder->isAncestorOf(now))
            continue; // the reading window's controls are its own to order
        // Reaching the first recorded name again means one full round is done. If focus never
        // leaves the reading window, visited stays empty and the comparison fails.
        if (!visited.isEmpty() && now->objectName() == visited.constFirst())
            break;
        visited << now->objectName();
    }
    QStringList expected { "cmdPrint", "cmdBack", "cmdMdiExit", "lblQuellmarkBanner", "Label8" };
    if (!forward)
        std::reverse(expected.begin(), expected.end());
    QCOMPARE(visited, expected);
}

void tst_frmMdi::readingWindowIsABorderlessChild()
{
    auto* area = control<QMdiArea>("mdiArea");
    const QList<QMdiSubWindow*> children = area->subWindowList();
    // Exactly one subwindow, and it holds the frmDisplay.
    QCOMPARE(children.size(), 1);
    QMdiSubWindow* child = children.constFirst();
    auto* display = qobject_cast<frmDisplay*>(child->widget());
    QVERIFY(display);
    QVERIFY(child->isVisible());
    QVERIFY(display->isVisible());
    QVERIFY(child->windowFlags() & Qt::FramelessWindowHint);
    // With no frame hint and no system menu, the subwindow offers no title bar or window menu of
    // its own.
    QVERIFY(!child->systemMenu());
    QCOMPARE(child->size(), display->size());

    // FrameLayout works in twips, so both widths are converted before the left offset is computed
    // and converted back.
    const int workspaceWidth = pixelsToTwips(area->viewport()->width());
    const int displayWidth = pixelsToTwips(display->width());
    // Centred in the workspace; a workspace scrolled to show the focused
    // control shows it shifted by the scroll.
    const QPoint scrolled(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    // QMdiArea shows subwindows shifted by the scroll offset, so the offset is added back before
    // comparing with the layout's position.
    QCOMPARE(child->pos() + scrolled,
        QPoint(twipsToPixels(FrameLayout::readingWindowLeft(workspaceWidth, displayWidth)), 0));
}

// MARY ANN, 5 March 1980: Pisces, the path of Qoph from Netzach to Malkhuth,
// in the window as soon as the frame shows it.
void tst_frmMdi::readingWindowShowsTheReadingItWasOpenedFor()
{
    // Reads a label's text by object name; a missing label would be dereferenced as null.
    const auto shown = [this](const char* name) { return control<QLabel>(name)->text(); };
    QCOMPARE(shown("lblOneSphereHead"), QStringLiteral("Netzach"));
    QCOMPARE(shown("lblTwoSphereHead"), QStringLiteral("Malkhuth"));
    QCOMPARE(shown("lblPathName"), QStringLiteral("Path Of Qoph"));
}

void tst_frmMdi::menusHaveTheirCaptionsInOrder()
{
    const auto items = [](const QList<QAction*>& actions) {
        QStringList described;
        for (const QAction* action : actions)
            described << action->objectName() + QLatin1Char('=') + (action->isSeparator() ? "-" : action->text());
        return described;
    };
    QStringList topLevel;
    for (const QAction* action : frame().menuBar()->actions())
        topLevel << action->text();
    // The brace lists are parenthesised because their commas would otherwise split the QCOMPARE
    // macro's arguments.
    QCOMPARE(topLevel, (QStringList { "&File", "&Help", "&Donate", "Make Money &Online" }));
    QCOMPARE(items(control<QMenu>("mnuFile")->actions()),
        (QStringList { "mnuPrint=&Print", "mnuBack=&Back", "mnuExit=E&xit" }));
    QCOMPARE(items(control<QMenu>("mnuHelp")->actions()),
        (QStringList { "mnuOnline=&Online Help", "mnuVisit=&Visit Us Online", "mnuSep1=-",
            "mnuUpdate=Check for Software &Update", "mnuSep2=-", "mnuAbout=&About Software" }));
}

void tst_frmMdi::printShowsTheReportModally_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("Print button") << "cmdPrint";
    QTest::newRow("File > Print") << "mnuPrint";
}

void tst_frmMdi::printShowsTheReportModally()
{
    QFETCH(QString, trigger);

    QString report;
    // The callback runs on each modal window the closer sees and keeps the plain text of the
    // report view found in it, so the last opening's text wins.
    WindowTest::ModalWindowCloser closer([&report](QWidget& window) {
        if (auto* view = window.findChild<QTextEdit*>(QStringLiteral("RTB")))
            report = view->toPlainText();
    });
    // The report is opened twice from the same trigger, to show it can be opened again after being
    // closed.
    for (int opening = 0; opening < 2; ++opening) {
        // The row names either a button or a menu action; a name matching neither would be
        // dereferenced as null.
        if (auto* button = frame().findChild<QPushButton*>(trigger))
            button->click();
        else
            frame().findChild<QAction*>(trigger)->trigger();
    }

    QCOMPARE(closer.seen.size(), 2);
    for (const WindowTest::ModalWindowCloser::Seen& seen : closer.seen) {
        QCOMPARE(seen.objectName, QStringLiteral("frmSave"));
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        // The report is parented to the frame, so it is modal over it.
        QCOMPARE(seen.parent.data(), &frame());
    }
    // The report takes the date as the birth-details window's lists show it.
    QVERIFY2(report.contains(QStringLiteral("March/5/1980")), qPrintable(report.left(400)));
    QVERIFY2(report.contains(QStringLiteral("MARY ANN")), qPrintable(report.left(400)));
    QVERIFY(frame().isVisible());
    // Printing shows no message through the services.
    QVERIFY(m_fixture->services.messages.isEmpty());
}

void tst_frmMdi::aboutIsModalOverTheFrame()
{
    // With no callback, the closer only records and closes what it sees.
    WindowTest::ModalWindowCloser closer;
    control<QAction>("mnuAbout")->trigger();

    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen.constFirst().objectName, QStringLiteral("frmAbout"));
    QCOMPARE(closer.seen.constFirst().modality, Qt::ApplicationModal);
    QCOMPARE(closer.seen.constFirst().parent.data(), &frame());
    QVERIFY(frame().isVisible());
}

void tst_frmMdi::frameTakesNoInputWhileTheReportIsOpen()
{
    // QPointer turns null if the frame is deleted, which is how Back or Exit getting through would
    // show up.
    QPointer<frmMdi> frameBefore = WindowTest::shownWindow<frmMdi>();
    bool clicked = false;
    WindowTest::ModalWindowCloser closer([&](QWidget& report) {
        // The flag makes the input attempts happen only once, for the first modal window seen.
        if (clicked)
            return;
        clicked = true;
        // Clicks and keys as the window system delivers them: Back, Exit and the
        // File menu's accelerator must all be held off by the report window.
        for (const char* name : { "cmdBack", "cmdMdiExit", "cmdPrint" }) {
            auto* button = frameBefore->findChild<QPushButton*>(QString::fromLatin1(name));
            // Button centres are mapped into frame coordinates, because the clicks go to the
            // frame's window handle as the window system would deliver them.
            const QPoint centre = button->mapTo(frameBefore, button->rect().center());
            QTest::mouseClick(frameBefore->windowHandle(), Qt::LeftButton, {}, centre);
        }
        QTest::keyClick(frameBefore->windowHandle(), Qt::Key_F, Qt::AltModifier);
        // After all the input, the report must still be the active modal widget.
        QCOMPARE(QApplication::activeModalWidget(), &report);
    });

    control<QPushButton>("cmdPrint")->click();

    QVERIFY(clicked);
    QCOMPARE(closer.seen.size(), 1);
    QVERIFY2(frameBefore, "Back or Exit reached the frame while the report was open");
    QCOMPARE(WindowTest::shownWindow<frmMdi>(), frameBefore.data());
    QVERIFY(frameBefore->isVisible());
    // The birth-details window stays hidden, so Back never ran.
    QVERIFY(!m_fixture->context.mainWindow().isVisible());
}

void tst_frmMdi::reportAfterBackAndANewProceedShowsTheNewReading()
{
    QStringList reports;
    WindowTest::ModalWindowCloser closer([&reports](QWidget& window) {
        if (auto* view = window.findChild<QTextEdit*>(QStringLiteral("RTB")))
            reports.append(view->toPlainText());
    });
    control<QPushButton>("cmdPrint")->click();

    control<QPushButton>("cmdBack")->click();
    // Deletions that Back posted are carried out before the birth details are changed.
    WindowTest::deletePostedWindows();
    frmMain& main = m_fixture->context.mainWindow();
    QVERIFY(main.isVisible());
    // The year list is left as it was, so the new report keeps 1980.
    main.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("JOHN"));
    main.findChild<QComboBox*>(QStringLiteral("cboDate"))->setCurrentText(QStringLiteral("21"));
    main.findChild<QComboBox*>(QStringLiteral("cboMonth"))->setCurrentText(QStringLiteral("April"));
    main.findChild<QPushButton*>(QStringLiteral("cmdProceed"))->click();
    QVERIFY(WindowTest::shownWindow<frmMdi>());
    WindowTest::shownWindow<frmMdi>()->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();

    QCOMPARE(reports.size(), 2);
    QVERIFY(reports[0].contains(QStringLiteral("Path Of Qoph")));
    // The second report must carry the new name, date and path, and none of the first reading.
    QVERIFY(reports[1].contains(QStringLiteral("Name :- JOHN")));
    QVERIFY(reports[1].contains(QStringLiteral("Date Of Birth :- April/21/1980")));
    QVERIFY(reports[1].contains(QStringLiteral("Path Of Vau")));
    QVERIFY(!reports[1].contains(QStringLiteral("Path Of Qoph")));
}

void tst_frmMdi::linksOpenTheirPages_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QUrl>("page");

    // Builds a QUrl from a Latin-1 address constant.
    const auto url = [](const char* address) { return QUrl(QString::fromLatin1(address)); };
    QTest::newRow("portal banner") << "lblQuellmarkBanner" << url(WebAddresses::kPortalPage);
    QTest::newRow("home business banner") << "Label8" << url(WebAddresses::kBrandedPage);
    // Appends the rows for menu links to the same trigger and page columns.
    WindowTest::addSharedMenuLinkRows();
}

void tst_frmMdi::linksOpenTheirPages()
{
    QFETCH(QString, trigger);
    QFETCH(QUrl, page);

    WindowTest::activateLink(frame(), trigger);
    // Exactly one page is opened, and the frame stays shown.
    QCOMPARE(m_fixture->services.openedUrls, QList<QUrl> { page });
    QVERIFY(frame().isVisible());
}

void tst_frmMdi::f1OpensHelpWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("Print button") << "cmdPrint";
    // The rows cover a bar button and controls inside the reading window.
    QTest::newRow("Tree diagram") << "Frame2";
    QTest::newRow("first panel's button") << "picDown";
    QTest::newRow("sphere description") << "txtOneSphereDesc";
}

void tst_frmMdi::f1OpensHelpWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame()));
    auto* widget = frame().findChild<QWidget*>(focus);
    QVERIFY(widget);
    widget->setFocus(Qt::OtherFocusReason);
    // QTRY_COMPARE keeps processing events until the focus arrives or it times out.
    QTRY_COMPARE(QApplication::focusWidget(), widget);

    QTest::keyClick(widget, Qt::Key_F1);

    // The test program has no guide installed beside it: the web page.
    QCOMPARE(m_fixture->services.openedUrls, QList<QUrl> { QUrl(QString::fromLatin1(WebAddresses::kHelpPage)) });
    QVERIFY(frame().isVisible());
}

void tst_frmMdi::frameOnlySaysWhatWasAsked_data()
{
    QTest::addColumn<QString>("trigger"); // a button, a menu item, or "close box"
    QTest::addColumn<QString>("request");

    QTest::newRow("Print button") << "cmdPrint"
                                  << "printRequested";
    QTest::newRow("File > Print") << "mnuPrint"
                                  << "printRequested";
    QTest::newRow("Back button") << "cmdBack"
                                 << "backRequested";
    QTest::newRow("File > Back") << "mnuBack"
                                 << "backRequested";
    QTest::newRow("Exit button") << "cmdMdiExit"
                                 << "exitRequested";
    QTest::newRow("File > Exit") << "mnuExit"
                                 << "exitRequested";
    // The close box is asked for as Exit.
    QTest::newRow("close box") << "close box"
                               << "exitRequested";
    QTest::newRow("Help > About Software") << "mnuAbout"
                                           << "aboutRequested";
}

// A frame with nobody to answer it asks, and does nothing more: no report
// window, no About window, no Back and no end of the program by itself.
void tst_frmMdi::frameOnlySaysWhatWasAsked()
{
    QFETCH(QString, trigger);
    QFETCH(QString, request);

    // These services are separate from the fixture's, and only this frame uses them.
    RecordingUiServices services;
    const BirthDetails details { "MARY ANN", 5, "March", 1980 };
    // Built directly rather than through the AppContext, so nothing but this test is connected to
    // its signals. ComputeReading's result must hold a value.
    frmMdi lone(services, ComputeReading(details).value());
    QStringList requests;
    // Pairs each request signal with its name. The init-capture copies the name because a
    // structured binding cannot be captured directly before C++20.
    for (const auto& [signal, name] : { std::pair { &frmMdi::printRequested, "printRequested" },
             std::pair { &frmMdi::backRequested, "backRequested" },
             std::pair { &frmMdi::exitRequested, "exitRequested" },
             std::pair { &frmMdi::aboutRequested, "aboutRequested" } })
        connect(&lone, signal, this, [&requests, name = name] { requests << QString::fromLatin1(name); });
    lone.showWithReadingWindow();
    // The closer is made after showing the frame, so it records any modal window the trigger
    // opens.
    WindowTest::ModalWindowCloser closer;

    // Runs the trigger inside an event loop limited by 300; the result tells whether something
    // ended the loop.
    const int ending = WindowTest::runEventLoop([&] { WindowTest::pullTrigger(lone, trigger); }, 300);

    // Exactly one request, the expected one, is emitted.
    QCOMPARE(requests, QStringList { request });
    QCOMPARE(ending, WindowTest::kStillRunning);
    // Only the close box hides the frame; every other trigger leaves it shown.
    QCOMPARE(lone.isVisible(), trigger != QLatin1String("close box"));
    QVERIFY(closer.seen.isEmpty());
    QVERIFY(services.messages.isEmpty());
}

// QTEST_MAIN provides main. The moc output is included because this file defines a Q_OBJECT class.
QTEST_MAIN(tst_frmMdi)
#include "tst_frmmdi.moc"
