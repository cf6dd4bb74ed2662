#include "AppContext.h"
#include "RecordingUiServices.h"
#include "RequiredTool.h"
#include "TreeDiagram.h"
#include "TreePicture.h"
#include "TreePictureFiles.h"
#include "WindowTestSupport.h"
#include "frmMain.h"
#include "frmMdi.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <memory>

// Copy Picture and Save Picture As in a real window on the X server: the
// menu opened by the window's own right click and Menu key, the clipboard
// the X server's.
class tst_ReadingPictureXvfb final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_context = std::make_unique<AppContext>(m_services, [](UiServices&) {});
        frmMain& main = m_context->mainWindow();
        main.show();
        WindowTest::proceedWith(
            main, QStringLiteral("MARY ANN"), QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980"));
        QVERIFY(WindowTest::shownWindow<frmMdi>());
        frmMdi* frame = WindowTest::shownWindow<frmMdi>();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        // No window manager: the frame is made active by hand.
        frame->activateWindow();
        QTRY_VERIFY(frame->isActiveWindow());
    }

    void copyByRightClick()
    {
        QGuiApplication::clipboard()->clear();
        TreeDiagram* tree = WindowTest::shownWindow<frmMdi>()->findChild<TreeDiagram*>();
        int menus = 0;
        whenMenuOpens(menus, [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_C); });
        QWindow* window = tree->window()->windowHandle();
        QTest::mouseClick(window, Qt::RightButton, {}, tree->mapTo(tree->window(), QPoint(190, 250)));
        QTRY_COMPARE(menus, 1);
        QTRY_VERIFY(QGuiApplication::clipboard()->mimeData() && QGuiApplication::clipboard()->mimeData()->hasImage());
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(qvariant_cast<QImage>(copied->imageData()).convertToFormat(QImage::Format_RGB32),
            treeImage(readingPicture(highlight()), 1).convertToFormat(QImage::Format_RGB32));
        QVERIFY(copied->data(QStringLiteral("image/svg+xml")).contains("#ec1cd2"));
    }

    void saveByMenuKeyOpensOneMenu()
    {
        TreeDiagram* tree = WindowTest::shownWindow<frmMdi>()->findChild<TreeDiagram*>();
        tree->setFocus(Qt::TabFocusReason);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        m_services.fileAnswers.enqueue(folder.filePath(QStringLiteral("tree.png")));
        int menus = 0;
        whenMenuOpens(menus, [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_S); });
        QTest::keyClick(tree->window()->windowHandle(), Qt::Key_Menu);
        QTRY_COMPARE(m_services.fileRequests.size(), 1);
        QTest::qWait(200);
        QCOMPARE(menus, 1);
        QVERIFY(!QApplication::activePopupWidget());
        QFile written(folder.filePath(QStringLiteral("tree.png")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), treePng(readingPicture(highlight()), 2));
        QCOMPARE(m_services.messages.size(), 0);
    }

    // The X server's own input, as a user's keyboard and mouse give it
    // (xdotool, through XTest): each way opens exactly one menu, even where
    // the platform also makes a context menu event of the key.
    void realInputOpensOneMenu_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::newRow("right click") << QStringList { "click", "3" };
        QTest::newRow("Menu key") << QStringList { "key", "Menu" };
        QTest::newRow("Shift+F10") << QStringList { "key", "shift+F10" };
    }

    void realInputOpensOneMenu()
    {
        QFETCH(QStringList, input);
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            ORVALITH_SKIP_WITHOUT_TOOL("xdotool is needed to give the window real X input");
        frmMdi* frame = WindowTest::shownWindow<frmMdi>();
        TreeDiagram* tree = frame->findChild<TreeDiagram*>();
        frame->activateWindow();
        QTRY_VERIFY(frame->isActiveWindow());
        tree->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tree->hasFocus());
        const QPoint inTree = tree->mapToGlobal(QPoint(190, 250));
        QCOMPARE(xdotool({ "mousemove", QString::number(inTree.x()), QString::number(inTree.y()) }), 0);

        int menus = 0;
        const int requestsBefore = int(m_services.fileRequests.size());
        // Closed by the real Escape key: nothing chosen.
        whenMenuOpens(menus, [this](QMenu&) { QCOMPARE(xdotool({ "key", "Escape" }), 0); });
        QCOMPARE(xdotool(input), 0);
        QTRY_COMPARE(menus, 1);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Time for a second menu, had the input made two.
        QTest::qWait(300);
        QCOMPARE(menus, 1);
        QCOMPARE(int(m_services.fileRequests.size()), requestsBefore);
        delete m_watch;
    }

private:
    static int xdotool(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments); }

    // Pisces: Netzach and Malkhuth and the path between them.
    static TreeHighlight highlight()
    {
        BirthDetails details;
        details.personName = "MARY ANN";
        details.birthDay = 5;
        details.birthMonth = "March";
        details.birthYear = 1980;
        return ComputeReading(details)->highlight;
    }

    // Counts the menus that open, and chooses in each by `choose`.
    void whenMenuOpens(int& menus, std::function<void(QMenu&)> choose)
    {
        // One watch at a time: the last test's counts no more.
        delete m_watch;
        auto* watch = new QTimer(this);
        m_watch = watch;
        watch->setInterval(10);
        connect(watch, &QTimer::timeout, this, [watch, &menus, choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible() || menu->property("counted").toBool())
                return;
            menu->setProperty("counted", true);
            ++menus;
            QTimer::singleShot(50, menu, [menu, choose] { choose(*menu); });
        });
        watch->start();
    }

    RecordingUiServices m_services;
    QPointer<QTimer> m_watch;
    std::unique_ptr<AppContext> m_context;
};

QTEST_MAIN(tst_ReadingPictureXvfb)
#include "tst_readingpicture_xvfb.moc"
