#include "KeyboardOrder.h"
#include "MenuItems.h"
#include "WindowFit.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <array>

namespace {

// What a window's File menu runs, counted.
class MenuOwner final : public QObject {
public:
    void proceed() { ++proceeded; }
    void exit() { ++exited; }

    int proceeded = 0;
    int exited = 0;
};

} // namespace

class tst_WindowHelpers final : public QObject {
    Q_OBJECT
private slots:
    void keyboardOrderIsTheChainGiven();
    void fileMenuHoldsItsItemsInOrder();
    void centredTopLeft_data();
    void centredTopLeft();
    void aWindowTallerThanTheScreenKeepsRoomForItsTitleBar();
};

void tst_WindowHelpers::keyboardOrderIsTheChainGiven()
{
    QWidget window;
    // Made in the order a, b, c, d: that is their chain until it is set.
    std::array<QLineEdit*, 4> boxes {};
    for (QLineEdit*& box : boxes)
        box = new QLineEdit(&window);
    const auto [a, b, c, d] = boxes;

    setKeyboardOrder(std::to_array<QWidget*>({ c, a, d }));
    QCOMPARE(c->nextInFocusChain(), a);
    QCOMPARE(a->nextInFocusChain(), d);
    QCOMPARE(d->previousInFocusChain(), a);
    // The one not named keeps its place before c.
    QCOMPARE(b->nextInFocusChain(), c);

    // One control, or none, is no order to set.
    setKeyboardOrder(std::to_array<QWidget*>({ b }));
    setKeyboardOrder({});
    QCOMPARE(b->nextInFocusChain(), c);
    QCOMPARE(c->nextInFocusChain(), a);
    QCOMPARE(a->nextInFocusChain(), d);
}

void tst_WindowHelpers::fileMenuHoldsItsItemsInOrder()
{
    QMainWindow window;
    MenuOwner owner;
    QMenu* file = addFileMenu<MenuOwner>(*window.menuBar(), owner,
        {
            { "mnuProceed", "&Proceed", &MenuOwner::proceed },
            { "mnuExit", "E&xit", &MenuOwner::exit },
        });

    QCOMPARE(file->objectName(), QStringLiteral("mnuFile"));
    QCOMPARE(file->title(), QStringLiteral("&File"));
    QCOMPARE(window.menuBar()->actions(), QList<QAction*> { file->menuAction() });
    const QList<QAction*> items = file->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QStringLiteral("mnuProceed"));
    QCOMPARE(items[0]->text(), QStringLiteral("&Proceed"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("mnuExit"));
    QCOMPARE(items[1]->text(), QStringLiteral("E&xit"));

    items[1]->trigger();
    QCOMPARE(owner.exited, 1);
    QCOMPARE(owner.proceeded, 0);
    items[0]->trigger();
    QCOMPARE(owner.proceeded, 1);
    QCOMPARE(owner.exited, 1);
}

void tst_WindowHelpers::centredTopLeft_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("whole screen") << QSize(400, 300) << QRect(0, 0, 1920, 1080) << QPoint(760, 390);
    // A panel at the top and one at the left take part of the screen.
    QTest::newRow("panels") << QSize(200, 100) << QRect(100, 30, 800, 600) << QPoint(400, 280);
    QTest::newRow("as big as the area") << QSize(800, 600) << QRect(100, 30, 800, 600) << QPoint(100, 30);
    // Too big: the title bar and the left edge stay on the screen.
    QTest::newRow("too big") << QSize(1000, 700) << QRect(100, 30, 800, 600) << QPoint(100, 30);
    QTest::newRow("too tall only") << QSize(200, 700) << QRect(100, 30, 800, 600) << QPoint(400, 30);
}

void tst_WindowHelpers::centredTopLeft()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(windowFit::centredTopLeft(frame, available), topLeft);
}

void tst_WindowHelpers::aWindowTallerThanTheScreenKeepsRoomForItsTitleBar()
{
    // Before the window manager frames it, the window is its client area
    // alone; placed at the very top, its title bar would be off the screen.
    QWidget window;
    const QRect available = window.screen()->availableGeometry();
    window.resize(200, available.height());
    windowFit::centreOnScreen(window);
    QCOMPARE(window.y(), available.top() + windowFit::kFrameAllowance.height() / 2);
    QCOMPARE(window.size(), QSize(200, available.height()));
    // Across, it is centred all the same.
    QCOMPARE(window.x(), available.left() + (available.width() - 200) / 2);
}

QTEST_MAIN(tst_WindowHelpers)
#include "tst_windowhelpers.moc"
