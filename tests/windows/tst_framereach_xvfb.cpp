#include "AppContext.h"
#include "ContextProbe.h"
#include "RecordingUiServices.h"
#include "RequiredTool.h"
#include "WindowTestSupport.h"
#include "WindowTextFitProbe.h"
#include "frmDisplay.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>

#include <memory>

// The frame in a real window on an X server of the size and scale CTest
// chose (1920x1080, and runs at 1024x600, 1366x768 and 1920x1080 scaled by
// 1.25, 1.5 and 2): its menu and its Print, Back and Exit buttons are on the
// screen and answer a click where they are, and scrolling the workspace
// brings every part of the reading window into sight.

namespace {

struct Fixture {
    RecordingUiServices services;
    AppContext context { services, [](UiServices&) {} };
};

QRect onScreen(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

// True when a click at the widget's global point reaches `widget` or a control inside it.
bool reachableAt(const QWidget& widget, const QPoint& global)
{
    const QWidget* found = QApplication::widgetAt(global);
    return found && (found == &widget || widget.isAncestorOf(found));
}

} // namespace

class tst_FrameReachXvfb final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuBarsAndButtonsAreOnTheScreen();
    void buttonsAnswerAClickWhereTheyAre_data();
    void buttonsAnswerAClickWhereTheyAre();
    void workspaceScrollsToEveryPartOfTheReadingWindow();

private:
    frmMdi& frame() { return *m_frame; }
    QPushButton& button(const QString& name) { return *frame().findChild<QPushButton*>(name); }

    std::unique_ptr<Fixture> m_fixture;
    QPointer<frmMdi> m_frame;
};

void tst_FrameReachXvfb::initTestCase()
{
    if (qEnvironmentVariableIsSet("ORVALITH_NO_XVFB"))
        ORVALITH_SKIP_WITHOUT_TOOL("needs an X server (Xvfb)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QStandardPaths::setTestModeEnabled(true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    qInfo("screen %dx%d logical pixels at scale %g", screen->geometry().width(), screen->geometry().height(),
        screen->devicePixelRatio());
}

void tst_FrameReachXvfb::init()
{
    m_fixture = std::make_unique<Fixture>();
    frmMain& main = m_fixture->context.mainWindow();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    WindowTest::proceedWith(
        main, QStringLiteral("ANNA MARIA"), QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980"));
    m_frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(m_frame);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    // The X server places and sizes the window in its own time.
    QTRY_COMPARE(m_frame->frameGeometry(), m_frame->screen()->availableGeometry());
}

void tst_FrameReachXvfb::cleanup()
{
    m_fixture.reset();
    WindowTest::deletePostedWindows();
}

void tst_FrameReachXvfb::menuBarsAndButtonsAreOnTheScreen()
{
    const QRect screen = frame().screen()->geometry();
    QVERIFY(screen.contains(frame().frameGeometry()));
    QVERIFY2(screen.contains(onScreen(*frame().menuBar())), qPrintable(frame().menuBar()->objectName()));
    for (const char* name : { "cmdPrint", "cmdBack", "cmdMdiExit" }) {
        const QPushButton& shown = button(QString::fromLatin1(name));
        QVERIFY2(shown.isVisible(), name);
        QVERIFY2(screen.contains(onScreen(shown)), name);
        QVERIFY2(reachableAt(shown, onScreen(shown).center()), name);
    }
    // Maximized on a 1920-pixel screen at scale 1 (28800 twips), the buttons
    // keep their places from the right edge: Exit at 28800 - (1335 + 20),
    // Back at 28800 - (1260 + 1400), Print at 28800 - (1260 + 2700) twips.
    if (screen.width() == 1920 && frame().devicePixelRatio() == 1.0) {
        QCOMPARE(frame().centralWidget()->width(), 1920);
        QCOMPARE(button(QStringLiteral("cmdMdiExit")).x(), 1830); // 27445 twips
        QCOMPARE(button(QStringLiteral("cmdBack")).x(), 1743); // 26140 twips
        QCOMPARE(button(QStringLiteral("cmdPrint")).x(), 1656); // 24840 twips
    }
    // The bars' texts show whole at this screen's size and scale.
    const WindowTextFitProbe::Result texts = WindowTextFitProbe::check(
        frame(), [](const QWidget& widget) { return qobject_cast<const QMdiArea*>(&widget) != nullptr; });
    QVERIFY2(texts.problems.isEmpty(), qPrintable(texts.problems.join(QLatin1Char('\n'))));
}

void tst_FrameReachXvfb::buttonsAnswerAClickWhereTheyAre_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Print") << "cmdPrint";
    QTest::newRow("Back") << "cmdBack";
    QTest::newRow("Exit") << "cmdMdiExit";
}

// The click goes through the window, as the X server delivers it, to
// whatever lies at the button's place.
void tst_FrameReachXvfb::buttonsAnswerAClickWhereTheyAre()
{
    QFETCH(QString, name);
    const QPoint centre = button(name).mapTo(&frame(), button(name).rect().center());
    QWindow* window = frame().windowHandle();
    frmMain& main = m_fixture->context.mainWindow();

    if (name == QLatin1String("cmdPrint")) {
        WindowTest::ModalDeadline deadline(20000);
        WindowTest::WhenModal<frmSave> report([](frmSave& window) { window.close(); });
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        QTRY_VERIFY(report.ran());
        QCOMPARE(deadline.closedWindows(), QStringList());
        QVERIFY(m_frame && m_frame->isVisible());
    } else if (name == QLatin1String("cmdBack")) {
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        WindowTest::deletePostedWindows();
        QVERIFY(!m_frame);
        QVERIFY(main.isVisible());
    } else {
        const int ending
            = WindowTest::runEventLoop([&] { QTest::mouseClick(window, Qt::LeftButton, {}, centre); }, 5000);
        QCOMPARE(ending, 0);
        QVERIFY(ContextProbe::hasEnded(m_fixture->context, m_fixture->services));
    }
}

void tst_FrameReachXvfb::workspaceScrollsToEveryPartOfTheReadingWindow()
{
    auto* area = frame().findChild<QMdiArea*>(QStringLiteral("mdiArea"));
    QMdiSubWindow* holder = area->subWindowList().constFirst();
    auto* display = qobject_cast<frmDisplay*>(holder->widget());
    QVERIFY(display);
    QWidget* viewport = area->viewport();
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    const QRect screen = frame().screen()->geometry();

    // Scroll bars show exactly when the reading window is wider or taller
    // than the workspace (less the other bar, when that one shows).
    const bool wide = holder->geometry().right() >= viewport->width() || holder->x() < 0;
    const bool tall = holder->height() > viewport->height();
    QCOMPARE(across->isVisible(), wide);
    QCOMPARE(down->isVisible(), tall);
    qInfo("workspace %dx%d, reading window %dx%d, scroll bars across %d, down %d", viewport->width(),
        viewport->height(), display->width(), display->height(), int(wide), int(tall));

    // At each end of the scroll bars a corner of the reading window lies in
    // the workspace, on the screen, under nothing else.
    const QPoint inset(3, 3);
    const struct {
        bool right;
        bool bottom;
    } corners[] = { { false, false }, { true, false }, { false, true }, { true, true } };
    for (const auto& corner : corners) {
        across->setValue(corner.right ? across->maximum() : across->minimum());
        down->setValue(corner.bottom ? down->maximum() : down->minimum());
        QCoreApplication::processEvents();
        const QPoint inDisplay(corner.right ? display->width() - 1 - inset.x() : inset.x(),
            corner.bottom ? display->height() - 1 - inset.y() : inset.y());
        const QPoint inWorkspace = display->mapTo(viewport, inDisplay);
        const QString where
            = QStringLiteral("%1 %2 corner").arg(corner.bottom ? "bottom" : "top", corner.right ? "right" : "left");
        QVERIFY2(viewport->rect().contains(inWorkspace), qPrintable(where));
        const QPoint global = display->mapToGlobal(inDisplay);
        QVERIFY2(screen.contains(global), qPrintable(where));
        QVERIFY2(reachableAt(*display, global), qPrintable(where));
    }

    // Scrolled to the bottom, the lowest part of the reading window that
    // shows (a control cut by its panel shows only in part) comes into the
    // workspace, and the bottom bar is still there below it.
    QRect lowest;
    for (QWidget* widget : display->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QRect shown(widget->mapTo(display, QPoint(0, 0)), widget->size());
        for (QWidget* container = widget->parentWidget(); container != display; container = container->parentWidget())
            shown &= QRect(container->mapTo(display, QPoint(0, 0)), container->size());
        shown &= display->rect();
        if (!shown.isEmpty() && (lowest.isNull() || shown.bottom() > lowest.bottom()))
            lowest = shown;
    }
    QVERIFY(!lowest.isNull());
    down->setValue(down->maximum());
    across->setValue(across->value() + display->mapTo(viewport, lowest.center()).x() - viewport->width() / 2);
    QCoreApplication::processEvents();
    // Its bottom edge, that is: a control may be taller than the workspace.
    QRect lowestInWorkspace(display->mapTo(viewport, lowest.topLeft()), lowest.size());
    lowestInWorkspace.setTop(qMax(lowestInWorkspace.top(), lowestInWorkspace.bottom() - 9));
    QVERIFY2(viewport->rect().contains(lowestInWorkspace),
        qPrintable(QStringLiteral("%1,%2 %3x%4 in a workspace %5x%6")
                       .arg(lowestInWorkspace.x())
                       .arg(lowestInWorkspace.y())
                       .arg(lowestInWorkspace.width())
                       .arg(lowestInWorkspace.height())
                       .arg(viewport->width())
                       .arg(viewport->height())));
    QVERIFY(reachableAt(*display, viewport->mapToGlobal(lowestInWorkspace.center())));
    QVERIFY(screen.contains(onScreen(button(QStringLiteral("cmdMdiExit")))));
}

QTEST_MAIN(tst_FrameReachXvfb)
#include "tst_framereach_xvfb.moc"
