/*
 * Drives the About window as a user would: keys, mouse clicks and Tab, both modally and while it
 * is shown. Each test builds a fresh frmAbout over a RecordingUiServices and then reads back which
 * addresses it asked to open and which messages it showed. execAndPress runs exec() and queues the
 * key press to land once the event loop is running. A guard timer ends the dialog with kStillOpen,
 * so a key that does nothing yields a wrong result instead of a hang.
 */
#include "RecordingUiServices.h"
#include "WebAddresses.h"
#include "frmAbout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// exec() result when nothing closed the window in time.
constexpr int kStillOpen = 99;

// Runs the window modally, as the menus do, and presses `key` on whatever
// has the keyboard once it is up. A guard closes it regardless, so a key
// that does nothing fails the test instead of hanging it.
int execAndPress(frmAbout& about, Qt::Key key)
{
    // A zero timer fires only after exec() has started its event loop and shown the window, so the
    // key reaches a visible dialog.
    QTimer::singleShot(0, &about, [&about, key] {
        // When nothing in the dialog has focus, the key goes to the dialog itself.
        QWidget* target = about.focusWidget() ? about.focusWidget() : &about;
        QTest::keyClick(target, key);
    });
    QTimer guard;
    guard.setSingleShot(true);
    // done() ends exec() with 99, which differs from Accepted (1) and Rejected (0), so a stalled
    // dialog shows up as a wrong result.
    QObject::connect(&guard, &QTimer::timeout, &about, [&about] { about.done(kStillOpen); });
    // Five seconds leaves time for a slow window manager; the guard is stopped when it goes out of
    // scope after exec() returns.
    guard.start(5000);
    return about.exec();
}

} // namespace

// Each slot builds its own window, so no state passes from one test to the next.
class tst_frmAbout : public QObject {
    Q_OBJECT

private slots:
    void isAFixedModalWindowCentredOnTheScreen();
    void namedControls_data();
    void namedControls();
    void linkOpensItsPageAndKeepsTheWindowOpen_data();
    void linkOpensItsPageAndKeepsTheWindowOpen();
    void linkIgnoresWhatIsNotAClick_data();
    void linkIgnoresWhatIsNotAClick();
    void keyCloses_data();
    void keyCloses();
    void keyClosesAfterALinkWasClicked();
    void okClosesAndLeadsTheKeyboardOrder();
    void showsTheProgramIcon();
};

void tst_frmAbout::isAFixedModalWindowCentredOnTheScreen()
{
    RecordingUiServices services;
    frmAbout about(services);

    QCOMPARE(about.windowTitle(), QStringLiteral("Orvalith v1.75"));
    // The menus run it with exec(), so it must block the windows behind it.
    QVERIFY(about.isModal());
    // 6060 x 5130 twips at 15 twips a pixel.
    QCOMPARE(about.size(), QSize(404, 342));
    // Equal minimum, maximum and current sizes keep the user from resizing the window.
    QCOMPARE(about.minimumSize(), about.size());
    QCOMPARE(about.maximumSize(), about.size());
    // Only a close button is offered; minimise and maximise are both absent.
    QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(about.palette().color(QPalette::Window), QColor(0, 0, 64));

    about.show();
    // Frame geometry is only known once the window manager has shown the window.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QPoint screenCentre = about.screen()->availableGeometry().center();
    // The window as the user sees it, its frame included, is centred.
    const QPoint offset = about.frameGeometry().center() - screenCentre;
    // A tolerance of one pixel allows for rounding when halving an odd size.
    QVERIFY2(offset.manhattanLength() <= 1,
        qPrintable(QStringLiteral("%1 pixels off centre").arg(offset.manhattanLength())));
}

// Each row gives a control's name, its exact class and the object name of its parent widget.
void tst_frmAbout::namedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("container");

    QTest::newRow("picIcon") << "picIcon"
                             << "QLabel"
                             << "frmAbout";
    QTest::newRow("Label2") << "Label2"
                            << "QLabel"
                            << "frmAbout";
    QTest::newRow("Label1") << "Label1"
                            << "QLabel"
                            << "frmAbout";
    // LinkLabel must report itself by name, so it has to declare its own meta-object rather than
    // appear as a plain QLabel.
    QTest::newRow("lblHomePage") << "lblHomePage"
                                 << "LinkLabel"
                                 << "frmAbout";
    QTest::newRow("Frame1") << "Frame1"
                            << "QGroupBox"
                            << "frmAbout";
    // The two Label5 links are children of Frame1, not of the window.
    QTest::newRow("Label5_0") << "Label5_0"
                              << "LinkLabel"
                              << "Frame1";
    QTest::newRow("Label5_1") << "Label5_1"
                              << "LinkLabel"
                              << "Frame1";
    QTest::newRow("Label3") << "Label3"
                            << "QLabel"
                            << "frmAbout";
    QTest::newRow("lblCoBrand") << "lblCoBrand"
                                << "LinkLabel"
                                << "frmAbout";
    QTest::newRow("Line2") << "Line2"
                           << "QFrame"
                           << "frmAbout";
    QTest::newRow("cmdOK") << "cmdOK"
                           << "QPushButton"
                           << "frmAbout";
}

void tst_frmAbout::namedControls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, container);
    RecordingUiServices services;
    frmAbout about(services);

    // Searching the whole tree and expecting one match proves the name is unique within the
    // window.
    const QList<QWidget*> found = about.findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    // metaObject()->className() gives the most derived class that declares Q_OBJECT.
    QCOMPARE(QString::fromLatin1(found.constFirst()->metaObject()->className()), className);
    // The window's own object name is frmAbout, which is what top-level controls report as their
    // container.
    QCOMPARE(found.constFirst()->parentWidget()->objectName(), container);
}

void tst_frmAbout::linkOpensItsPageAndKeepsTheWindowOpen_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QUrl>("address");

    // Both Label5 links lead to the portal; the other two each have a page of their own.
    const QUrl home(QString::fromLatin1(WebAddresses::kHomePage));
    const QUrl portal(QString::fromLatin1(WebAddresses::kPortalPage));
    const QUrl branded(QString::fromLatin1(WebAddresses::kBrandedPage));
    QTest::newRow("lblHomePage") << "lblHomePage" << home;
    QTest::newRow("Label5_0, portal invitation") << "Label5_0" << portal;
    QTest::newRow("Label5_1, portal address") << "Label5_1" << portal;
    QTest::newRow("lblCoBrand") << "lblCoBrand" << branded;
}

void tst_frmAbout::linkOpensItsPageAndKeepsTheWindowOpen()
{
    QFETCH(QString, control);
    QFETCH(QUrl, address);
    RecordingUiServices services;
    frmAbout about(services);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* link = about.findChild<QLabel*>(control);
    QVERIFY(link);
    // The hand cursor is how the labels show that they are links.
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    // Without a position, QTest clicks the centre of the label.
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(services.openedUrls, QList<QUrl> { address });
    QVERIFY(about.isVisible());
    // Result 0 means done() has not been called: the link opens a page but does not close the
    // window.
    QCOMPARE(about.result(), 0);

    // A second click, near the top-left corner, opens the page again rather than being dropped as
    // a repeat.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(services.openedUrls, (QList<QUrl> { address, address }));
    QVERIFY(about.isVisible());
    // A link opens its page without showing any message.
    QVERIFY(services.messages.isEmpty());
}

void tst_frmAbout::linkIgnoresWhatIsNotAClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releaseOffset");

    // Only a left press released over the label counts as a click; each of these rows breaks one
    // part of that.
    QTest::newRow("right button") << Qt::RightButton << QPoint(0, 0);
    QTest::newRow("middle button") << Qt::MiddleButton << QPoint(0, 0);
    // 5000 pixels to the right is far outside the label, as if the mouse had been dragged away
    // before release.
    QTest::newRow("dragged off to the right") << Qt::LeftButton << QPoint(5000, 0);
    QTest::newRow("dragged off upwards") << Qt::LeftButton << QPoint(0, -200);
}

void tst_frmAbout::linkIgnoresWhatIsNotAClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releaseOffset);
    RecordingUiServices services;
    frmAbout about(services);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* link = about.findChild<QLabel*>(QStringLiteral("lblCoBrand"));
    QVERIFY(link);
    // The press always lands on the label's centre; only the release point changes.
    const QPoint pressAt = link->rect().center();

    QTest::mousePress(link, button, {}, pressAt);
    // Press and release are sent separately so that the release can fall somewhere else.
    QTest::mouseRelease(link, button, {}, pressAt + releaseOffset);

    QCOMPARE(services.openedUrls, QList<QUrl>());
    // A release on the label without a press on it is no click either.
    QTest::mouseRelease(link, Qt::LeftButton, {}, pressAt);
    QCOMPARE(services.openedUrls, QList<QUrl>());
}

void tst_frmAbout::keyCloses_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("result");

    // Both Enter keys press the default OK button and accept; Esc rejects.
    QTest::newRow("Enter") << Qt::Key_Return << int(QDialog::Accepted);
    QTest::newRow("keypad Enter") << Qt::Key_Enter << int(QDialog::Accepted);
    QTest::newRow("Esc") << Qt::Key_Escape << int(QDialog::Rejected);
}

void tst_frmAbout::keyCloses()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, result);
    RecordingUiServices services;
    frmAbout about(services);

    // A key that failed to close the window would leave exec() returning 99 from the guard.
    QCOMPARE(execAndPress(about, key), result);
    QVERIFY(!about.isVisible());
    // Closing from the keyboard opens no page.
    QCOMPARE(services.openedUrls, QList<QUrl>());
}

void tst_frmAbout::keyClosesAfterALinkWasClicked()
{
    RecordingUiServices services;
    frmAbout about(services);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("lblHomePage")), Qt::LeftButton);
    // Hidden first so that exec() shows it again, as the menus would.
    about.hide();

    // The link took nothing from OK: Enter still presses it.
    QCOMPARE(execAndPress(about, Qt::Key_Return), int(QDialog::Accepted));
    // Still one address, from the earlier click: Enter closed the window and opened nothing.
    QCOMPARE(services.openedUrls.size(), 1);
}

void tst_frmAbout::okClosesAndLeadsTheKeyboardOrder()
{
    RecordingUiServices services;
    frmAbout about(services);
    auto* cmdOK = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(cmdOK);
    QCOMPARE(cmdOK->text(), QStringLiteral("&OK"));
    // Being the default button is what lets Enter press OK even while another control has focus.
    QVERIFY(cmdOK->isDefault());

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // OK holds the keyboard as soon as the window appears.
    QCOMPARE(about.focusWidget(), cmdOK);
    // Besides OK only the four links take the keyboard; Tab visits them in
    // their order on the window and comes back to OK.
    const QStringList links { "lblHomePage", "Label5_0", "Label5_1", "lblCoBrand" };
    // Every descendant is checked, including those inside Frame1.
    for (QWidget* widget : about.findChildren<QWidget*>()) {
        if (widget != cmdOK && !links.contains(widget->objectName()))
            QVERIFY2(!(widget->focusPolicy() & Qt::TabFocus), qPrintable(widget->objectName()));
    }
    // Tab presses are only routed through the focus chain of the active window.
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QStringList visited;
    // Five presses: one for each of the four links, then one more that wraps round to OK.
    for (int step = 0; step < 5; ++step) {
        // The press goes to whichever widget has focus now, so each step follows on from the last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, links + QStringList { "cmdOK" });

    // A mouse click on OK closes the window and accepts, the same as Enter.
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void tst_frmAbout::showsTheProgramIcon()
{
    RecordingUiServices services;
    frmAbout about(services);
    auto* picIcon = about.findChild<QLabel*>(QStringLiteral("picIcon"));
    QVERIFY(picIcon);

    const QPixmap shown = picIcon->pixmap();
    QVERIFY(!shown.isNull());
    // The pixmap's size in device-independent pixels matches the label, so it is drawn at 34 x 34
    // without scaling.
    QCOMPARE(shown.deviceIndependentSize().toSize(), picIcon->size());
    // 510 twips square at 150, 150.
    QCOMPARE(picIcon->geometry(), QRect(10, 10, 34, 34));
}

// Widgets need a full application, hence QTEST_MAIN rather than the GUI-less form.
QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
