#include "AppContext.h"
#include "ContextProbe.h"
#include "ReadingFile.h"
#include "RecordingUiServices.h"
#include "WindowTestSupport.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The main road of the program walked with the keyboard alone: a name typed,
// a date chosen in the lists, Proceed, the three detail panels opened, the
// spheres browsed in the diagram, Print, the report printed to a file and
// saved, the report closed, Back and Exit, every step by a key on the
// control that has the focus and not one mouse event. The dialogs are
// answered through the services seam.

namespace {

// Counts every mouse button event the application delivers.
class MouseWatch final : public QObject {
public:
    MouseWatch() { qApp->installEventFilter(this); }
    ~MouseWatch() override { qApp->removeEventFilter(this); }

    int buttonEvents = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++buttonEvents;
            break;
        default:
            break;
        }
        return false;
    }
};

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "nothing has the keyboard");
    QTest::keyClick(focused, key, modifiers);
}

// Tab until the control of that name in `window` has the keyboard.
void tabTo(const QWidget& window, const char* name)
{
    const QWidget* target = window.findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY2(target, name);
    for (int step = 0; step < 60 && QApplication::focusWidget() != target; ++step)
        press(Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() == target, name);
}

} // namespace

class tst_KeyboardRoad final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void aReadingWithoutAMouse();
};

void tst_KeyboardRoad::aReadingWithoutAMouse()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdfPath = folder.filePath(QStringLiteral("report.pdf"));
    const QString readingPath = folder.filePath(QStringLiteral("anna.kab"));
    RecordingUiServices services;
    services.printerAnswer = [&](QPrinter& printer, PrintRange) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    };
    services.fileAnswers.enqueue(readingPath);
    WindowTest::ModalDeadline lastResort(20000); // only ever acts if a step below failed
    MouseWatch mouse;
    AppContext context(services, [](UiServices&) {});

    // The name box has the keyboard when the window opens.
    frmMain& main = context.mainWindow();
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtName"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("anna maria"));

    // Day, month and year: Tab to each list and move along it with the arrows,
    // or type the entry.
    press(Qt::Key_Tab);
    for (int step = 0; step < 4; ++step)
        press(Qt::Key_Down);
    press(Qt::Key_Tab);
    press(Qt::Key_End);
    for (int step = 0; step < 9; ++step)
        press(Qt::Key_Up);
    press(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1980"));
    QCOMPARE(main.findChild<QLineEdit*>(QStringLiteral("txtName"))->text(), QStringLiteral("ANNA MARIA"));
    QCOMPARE(main.findChild<QComboBox*>(QStringLiteral("cboDate"))->currentText(), QStringLiteral("5"));
    QCOMPARE(main.findChild<QComboBox*>(QStringLiteral("cboMonth"))->currentText(), QStringLiteral("March"));
    QCOMPARE(main.findChild<QComboBox*>(QStringLiteral("cboYear"))->currentText(), QStringLiteral("1980"));

    // Proceed, by Enter on the button.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdProceed"));
    press(Qt::Key_Return);
    QPointer<frmMdi> frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(frame);
    QVERIFY(!main.isVisible());
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));

    // Each panel opens from its button, by Enter or Space; opening one closes
    // the others. The panels grow on their own timers.
    const auto panelHeight
        = [&frame](const char* panel) { return frame->findChild<QWidget*>(QLatin1String(panel))->height(); };
    const struct {
        const char* button;
        const char* panel;
        Qt::Key key;
    } panels[] = {
        { "picDown", "picSplit", Qt::Key_Return },
        { "picDownTwo", "picSplitTwo", Qt::Key_Space },
        { "picDownThree", "picSplitThree", Qt::Key_Enter },
    };
    for (const auto& panel : panels) {
        tabTo(*frame, panel.button);
        press(panel.key);
        // Open: over 7000 twips for the first two panels, 4500 for the third.
        QTRY_VERIFY2_WITH_TIMEOUT(panelHeight(panel.panel) >= 4500 / 15,
            qPrintable(QStringLiteral("%1 is %2 high").arg(QLatin1String(panel.panel)).arg(panelHeight(panel.panel))),
            5000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(panelHeight("picSplit"), 420 / 15, 5000);

    // The diagram takes the keyboard; Home goes to Keter and the arrows move
    // from sphere to sphere, showing each in the sphere browser.
    const auto browsed = [&frame] { return frame->findChild<QLabel*>(QStringLiteral("lblSphereName"))->text(); };
    tabTo(*frame, "Frame2");
    press(Qt::Key_Home);
    QCOMPARE(browsed(), QStringLiteral("Keter"));
    press(Qt::Key_End);
    QCOMPARE(browsed(), QStringLiteral("Malkhuth"));

    // Print opens the report; there Print prints to the file, Save saves the
    // reading, and Ctrl+W closes the window.
    bool printed = false;
    bool saved = false;
    WindowTest::WhenModal<frmSave> report([&](frmSave& window) {
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The report view takes the keyboard as the window becomes active.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget()->objectName(), QStringLiteral("RTB"), 5000);
        tabTo(window, "cmdPrint");
        press(Qt::Key_Return);
        printed = QFile::exists(pdfPath);
        tabTo(window, "cmdSave");
        press(Qt::Key_Space);
        saved = QFile::exists(readingPath);
        press(Qt::Key_W, Qt::ControlModifier);
    });
    tabTo(*frame, "cmdPrint");
    press(Qt::Key_Return);
    QVERIFY(report.ran());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(lastResort.closedWindows(), QStringList());
    QVERIFY(printed);
    QVERIFY(saved);
    QFile pdf(pdfPath);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QCOMPARE(readReadingFile(readingPath),
        (ReadingFileLines {
            QStringLiteral("ANNA MARIA"), QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980") }));
    QCOMPARE(services.printerRequests, QList<PrintRange> { PrintRange::All });

    // Back, by Space, to the birth details as they were left.
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    tabTo(*frame, "cmdBack");
    press(Qt::Key_Space);
    WindowTest::deletePostedWindows();
    QVERIFY(!frame);
    QVERIFY(main.isVisible());
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // Exit ends the program.
    tabTo(main, "cmdExit");
    const int ending = WindowTest::runEventLoop([] { press(Qt::Key_Return); }, 5000);
    QCOMPARE(ending, 0);
    QVERIFY(ContextProbe::hasEnded(context, services));

    QCOMPARE(mouse.buttonEvents, 0);
    QVERIFY(services.messages.isEmpty());
    QVERIFY(services.openedUrls.isEmpty());
}

QTEST_MAIN(tst_KeyboardRoad)
#include "tst_keyboardroad.moc"
