/*
 * Drives the four windows by keyboard and checks what QAccessible reports about their controls.
 * OpenWindow builds one window from its name, each with its own RecordingUiServices, so opened
 * links, file and printer requests and message boxes are read from the services instead of
 * reaching a browser or a dialog. tabTo moves focus with Tab until a given widget has it, and the
 * data functions give each test its window, control and expected result. Each test builds its
 * window afresh, and cleanup removes any window queued for deletion before the next one starts.
 */
#include "LinkLabel.h"
#include "RecordingUiServices.h"
#include "WebAddresses.h"
#include "WindowTestSupport.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The birth-details, frame, report and About windows without a mouse and
// through a screen reader's eyes: Tab reaches every web link, Enter and Space
// open it, and every control tells assistive technology what it is.

namespace {

// One of the four windows, shown and active, with services that record what
// it asks for.
struct OpenWindow {
    explicit OpenWindow(const QString& which)
    {
        // The same birth details feed the frame and the report, so those windows always show the
        // same reading.
        const BirthDetails details { "MARY ANN", 5, "March", 1980 };
        // Any name other than the first three builds the About window, which is how the rows that
        // say "About" reach it.
        if (which == QLatin1String("birth details")) {
            window = std::make_unique<frmMain>(services);
        } else if (which == QLatin1String("frame")) {
            auto frame = std::make_unique<frmMdi>(services, ComputeReading(details).value());
            // The frame is shown along with its reading window, so its controls exist in the state
            // a user sees.
            frame->showWithReadingWindow();
            window = std::move(frame);
        } else if (which == QLatin1String("report")) {
            window = std::make_unique<frmSave>(services, ComputeReading(details).value(), details);
        } else {
            window = std::make_unique<frmAbout>(services);
        }
        // Shown and activated here so a widget has focus; tests that move focus still wait with
        // qWaitForWindowActive before doing so.
        window->show();
        window->activateWindow();
    }

    // Looks the control up by object name among all of the window's descendants; gives null when
    // no child has that name and type, which the callers check with QVERIFY.
    template <typename Widget = QWidget> Widget* control(const QString& name) const
    {
        return window->findChild<Widget*>(name);
    }

    RecordingUiServices services;
    // Declared after services, so it is destroyed first and the window never outlives the services
    // it was given.
    std::unique_ptr<QWidget> window;
};

// Presses Tab until `target` has the focus; the names of the stops on the way.
QStringList tabTo(const QWidget* target, int patience = 40)
{
    QStringList stops;
    // Stops when the target has focus, after patience presses, or when nothing has focus, since
    // keyClick needs a widget to send Tab to. With the default of 40, a target Tab never reaches
    // yields 40 stops.
    for (int step = 0; step < patience && QApplication::focusWidget() != target; ++step) {
        QWidget* from = QApplication::focusWidget();
        if (!from)
            break;
        QTest::keyClick(from, Qt::Key_Tab);
        const QWidget* now = QApplication::focusWidget();
        // Each stop is named by its object name, or its class name when unnamed, or "nothing"; the
        // list is used only in failure messages to show where focus went.
        stops << (!now                        ? QStringLiteral("nothing")
                : now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className())
                                              : now->objectName());
    }
    return stops;
}

void addLinkRows()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("page");

    // Each row names a window, the object name of one LinkLabel in it, and the page that link must
    // open.
    const QString portal = QString::fromLatin1(WebAddresses::kPortalPage);
    const QString home = QString::fromLatin1(WebAddresses::kHomePage);
    const QString branded = QString::fromLatin1(WebAddresses::kBrandedPage);
    QTest::newRow("birth details: portal banner") << "birth details"
                                                  << "Label5_0" << portal;
    QTest::newRow("birth details: Visit Our Web Site") << "birth details"
                                                       << "Label61" << home;
    QTest::newRow("birth details: home business") << "birth details"
                                                  << "Label8" << branded;
    QTest::newRow("frame: portal banner") << "frame"
                                          << "lblQuellmarkBanner" << portal;
    QTest::newRow("frame: home business") << "frame"
                                          << "Label8" << branded;
    QTest::newRow("report: maker's site") << "report"
                                          << "Label1" << home;
    QTest::newRow("report: home business") << "report"
                                           << "Label8" << branded;
    QTest::newRow("report: portal promotion") << "report"
                                              << "Label14" << portal;
    QTest::newRow("About: home page") << "About"
                                      << "lblHomePage" << home;
    QTest::newRow("About: portal invitation") << "About"
                                              << "Label5_0" << portal;
    QTest::newRow("About: portal address") << "About"
                                           << "Label5_1" << portal;
    QTest::newRow("About: more details") << "About"
                                         << "lblCoBrand" << branded;
}

} // namespace

class tst_WindowAccess final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { WindowTest::deletePostedWindows(); }

    void tabReachesEachLinkAndEnterOrSpaceOpensIt_data() { addLinkRows(); }
    void tabReachesEachLinkAndEnterOrSpaceOpensIt();
    void linksTellScreenReadersTheirPage_data() { addLinkRows(); }
    void linksTellScreenReadersTheirPage();
    void everyControlSaysWhatItIs_data();
    void everyControlSaysWhatItIs();
    void enterOrSpacePressesTheFocusedButton_data();
    void enterOrSpacePressesTheFocusedButton();
    void enterInTheNameBoxPressesNoButton();
};

void tst_WindowAccess::tabReachesEachLinkAndEnterOrSpaceOpensIt()
{
    QFETCH(QString, window);
    QFETCH(QString, link);
    QFETCH(QString, page);
    OpenWindow opened(window);
    QVERIFY(QTest::qWaitForWindowActive(opened.window.get()));
    auto* label = opened.control<LinkLabel>(link);
    QVERIFY(label);
    QVERIFY(QApplication::focusWidget());

    const QStringList stops = tabTo(label);
    QVERIFY2(label->hasFocus(), qPrintable(stops.join(QLatin1String(", "))));

    // Return and Space each open the page once, hence the two equal addresses expected below.
    QTest::keyClick(label, Qt::Key_Return);
    QTest::keyClick(label, Qt::Key_Space);
    QCOMPARE(opened.services.openedUrls, (QList<QUrl> { QUrl(page), QUrl(page) }));
    // The window stays as it was: no default button took the Enter.
    QVERIFY(opened.window->isVisible());
    QVERIFY(label->hasFocus());
    // A dialog's result starts at 0; accepting it would make it 1, so 0 shows that Enter accepted
    // nothing.
    if (auto* dialog = qobject_cast<QDialog*>(opened.window.get()))
        QCOMPARE(dialog->result(), 0);
    QVERIFY(opened.services.messages.isEmpty());
}

void tst_WindowAccess::linksTellScreenReadersTheirPage()
{
    QFETCH(QString, window);
    QFETCH(QString, link);
    QFETCH(QString, page);
    OpenWindow opened(window);
    auto* label = opened.control<LinkLabel>(link);
    QVERIFY(label);

    // A link must present itself as a Link whose name is its visible, non-empty text and whose
    // description is the page address, and must be focusable so keyboard users reach it.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(label);
    QVERIFY(interface);
    QCOMPARE(interface->role(), QAccessible::Link);
    QCOMPARE(interface->text(QAccessible::Name), label->text());
    QVERIFY(!label->text().isEmpty());
    QCOMPARE(interface->text(QAccessible::Description), page);
    QVERIFY(interface->state().focusable);
    // The press action opens the very page the description names.
    interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened.services.openedUrls, QList<QUrl> { QUrl(page) });
}

void tst_WindowAccess::everyControlSaysWhatItIs_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    // Each row is named "window: control"; the role is stored as int because the column is
    // declared int, and the test compares it as int.
    const auto row = [](const char* window, const char* control, QAccessible::Role role, const char* name) {
        QTest::addRow("%s: %s", window, control) << window << control << int(role) << QString::fromUtf8(name);
    };
    row("birth details", "txtName", QAccessible::EditableText, "Name");
    row("birth details", "cboDate", QAccessible::ComboBox, "Day of birth");
    row("birth details", "cboMonth", QAccessible::ComboBox, "Month of birth");
    row("birth details", "cboYear", QAccessible::ComboBox, "Year of birth");
    row("birth details", "cmdProceed", QAccessible::Button, "Get My Kabbalah Astrology (Mazal) Reading");
    row("birth details", "cmdOpen", QAccessible::Button,
        "Click Here To Open Previously Saved Kabbalah Astrology Reading");
    row("birth details", "cmdExit", QAccessible::Button, "Exit");
    row("birth details", "Label5_1", QAccessible::StaticText, "Date");
    row("frame", "cmdPrint", QAccessible::Button, "Print");
    row("frame", "cmdBack", QAccessible::Button, "Back");
    row("frame", "cmdMdiExit", QAccessible::Button, "Exit");
    row("report", "RTB", QAccessible::EditableText, "Report");
    row("report", "cmdSave", QAccessible::Button, "Save");
    row("report", "cmdPrint", QAccessible::Button, "Print");
    row("About", "cmdOK", QAccessible::Button, "OK");
}

void tst_WindowAccess::everyControlSaysWhatItIs()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    OpenWindow opened(window);
    QWidget* widget = opened.control(control);
    QVERIFY(widget);

    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(interface);
    // The role is converted to int to match the type of the data column.
    QCOMPARE(int(interface->role()), role);
    QCOMPARE(interface->text(QAccessible::Name), name);
}

void tst_WindowAccess::enterOrSpacePressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("asked");

    // The last column is the one request the press must make: a signal name for the birth-details
    // and frame windows, or "file dialog" or "printer dialog" for the report, which is seen
    // through its services instead of a signal.
    QTest::newRow("Proceed, Enter") << "birth details"
                                    << "cmdProceed" << int(Qt::Key_Return) << "birthDetailsAccepted";
    QTest::newRow("Exit, Space") << "birth details"
                                 << "cmdExit" << int(Qt::Key_Space) << "exitRequested";
    QTest::newRow("Exit, keypad Enter") << "birth details"
                                        << "cmdExit" << int(Qt::Key_Enter) << "exitRequested";
    QTest::newRow("frame's Print, Enter") << "frame"
                                          << "cmdPrint" << int(Qt::Key_Return) << "printRequested";
    QTest::newRow("frame's Back, Enter") << "frame"
                                         << "cmdBack" << int(Qt::Key_Return) << "backRequested";
    QTest::newRow("frame's Exit, Space") << "frame"
                                         << "cmdMdiExit" << int(Qt::Key_Space) << "exitRequested";
    QTest::newRow("report's Save, Enter") << "report"
                                          << "cmdSave" << int(Qt::Key_Return) << "file dialog";
    QTest::newRow("report's Print, Space") << "report"
                                           << "cmdPrint" << int(Qt::Key_Space) << "printer dialog";
}

void tst_WindowAccess::enterOrSpacePressesTheFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, asked);
    OpenWindow opened(window);
    QVERIFY(QTest::qWaitForWindowActive(opened.window.get()));
    // The birth-details rows get a name typed in first; the other windows have no txtName, so the
    // lookup gives null and this step is skipped.
    if (auto* nameBox = opened.control<QLineEdit>(QStringLiteral("txtName")))
        nameBox->setText(QStringLiteral("ANNA"));
    QStringList requests;
    // The lambdas hold the local list by reference; the connections end when the window is
    // destroyed at the end of this test, so the list is never touched after it goes out of scope.
    if (auto* main = qobject_cast<frmMain*>(opened.window.get())) {
        connect(
            main, &frmMain::birthDetailsAccepted, this, [&] { requests << QStringLiteral("birthDetailsAccepted"); });
        connect(main, &frmMain::exitRequested, this, [&] { requests << QStringLiteral("exitRequested"); });
    } else if (auto* frame = qobject_cast<frmMdi*>(opened.window.get())) {
        connect(frame, &frmMdi::printRequested, this, [&] { requests << QStringLiteral("printRequested"); });
        connect(frame, &frmMdi::backRequested, this, [&] { requests << QStringLiteral("backRequested"); });
        connect(frame, &frmMdi::exitRequested, this, [&] { requests << QStringLiteral("exitRequested"); });
    }
    auto* target = opened.control<QPushButton>(button);
    QVERIFY(target);
    const QStringList stops = tabTo(target);
    QVERIFY2(target->hasFocus(), qPrintable(stops.join(QLatin1String(", "))));

    // Qt::Key_Enter is the keypad key, so it is sent with KeypadModifier; Return and Space are
    // sent without one.
    QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    if (!opened.services.fileRequests.isEmpty())
        requests << QStringLiteral("file dialog");
    if (!opened.services.printerRequests.isEmpty())
        requests << QStringLiteral("printer dialog");
    // Exactly one request: the focused button answered the key, and no default button took it as
    // well.
    QCOMPARE(requests, QStringList { asked });
    QVERIFY(opened.services.messages.isEmpty());
}

// The name box keeps Enter: no button of the birth-details window is its
// default, so Enter typed there presses none of them.
void tst_WindowAccess::enterInTheNameBoxPressesNoButton()
{
    OpenWindow opened(QStringLiteral("birth details"));
    // The name "birth details" always builds a frmMain, as the first branch of OpenWindow's
    // constructor shows.
    auto& main = static_cast<frmMain&>(*opened.window);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QSignalSpy accepted(&main, &frmMain::birthDetailsAccepted);
    QSignalSpy exit(&main, &frmMain::exitRequested);
    auto* nameBox = opened.control<QLineEdit>(QStringLiteral("txtName"));
    QCOMPARE(QApplication::focusWidget(), nameBox);

    QTest::keyClicks(nameBox, QStringLiteral("anna"));
    QTest::keyClick(nameBox, Qt::Key_Return);
    QTest::keyClick(nameBox, Qt::Key_Enter, Qt::KeypadModifier);

    // The typed "anna" reads back as "ANNA", so the box upper-cases its input; neither Return nor
    // keypad Enter reached a button, opened a dialog or moved the focus.
    QCOMPARE(nameBox->text(), QStringLiteral("ANNA"));
    QCOMPARE(accepted.size(), 0);
    QCOMPARE(exit.size(), 0);
    QVERIFY(opened.services.messages.isEmpty());
    QVERIFY(opened.services.fileRequests.isEmpty());
    QCOMPARE(QApplication::focusWidget(), nameBox);
}

QTEST_MAIN(tst_WindowAccess)
#include "tst_windowaccess.moc"
