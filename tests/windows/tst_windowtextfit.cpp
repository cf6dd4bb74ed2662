/*
 * Tests that every text in the program's windows and message boxes shows whole, using
 * WindowTextFitProbe to find texts and report problems. The probe is first checked on small
 * hand-built windows that each hide one text, so a probe that finds nothing cannot pass the real
 * checks. The birth-details, frame, report and About windows are then shown and probed through
 * checkWindow. Each message box is raised by the user action that causes it. A
 * WindowTest::ModalWindowCloser probes the open box, while MessageBoxServices records the text
 * that was asked for.
 */
#include "AppContext.h"
#include "Look.h"
#include "QtUiServices.h"
#include "RecordingUiServices.h"
#include "RefusalMessages.h"
#include "Startup.h"
#include "UpdateReminder.h"
#include "WindowTestSupport.h"
#include "WindowTextFitProbe.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Every text of the birth-details, frame, report and About windows and of
// the message boxes shows whole, at the fonts this machine has, without
// running into another text. The reading window inside the frame is checked
// by its own tests; here the frame's bars and menus are.

namespace {

// The program's message boxes, with each message noted; browser and dialogs
// are answered without a person.
class MessageBoxServices final : public UiServices {
public:
    // Records the text, then hands it to the real platform services, so a real QMessageBox opens
    // for the modal closer to probe.
    MessageAnswer showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override
    {
        messages.append(text);
        return m_platform.showMessage(parent, text, icon, buttons);
    }
    // Returns whatever path the test stored beforehand, standing in for the user's choice in a
    // file dialog.
    QString chooseFile(QWidget*, const FileDialogRequest&) override { return fileAnswer; }
    // Declines every printer dialog.
    bool choosePrinter(QWidget*, QPrinter&, PrintRange) override { return false; }
    void openUrl(const QUrl&) override { }

    // Set before the click that opens a file dialog, as the open and save cases do.
    QString fileAnswer;
    // One entry per showMessage call; the test requires exactly one per row.
    QStringList messages;

private:
    QtUiServices m_platform;
};

// The leaveOut predicate goes to the probe unchanged, to exclude widgets from the check.
void checkWindow(const QWidget& window, const std::function<bool(const QWidget&)>& leaveOut = {})
{
    const WindowTextFitProbe::Result result = WindowTextFitProbe::check(window, leaveOut);
    // Requires that at least one text was found, so a window whose texts the probe missed cannot
    // pass with no problems.
    QVERIFY2(!result.texts.isEmpty(), "no text was found to check");
    QVERIFY2(result.problems.isEmpty(), qPrintable(result.problems.join(QLatin1Char('\n'))));
}

// One value per messageBoxes row, naming the situation that raises the box.
enum class Message {
    EmptyName,
    NotALetter,
    ImpossibleDate,
    CheckTheFile,
    UnstorableName,
    SaveFailed,
    UpdateQuestion,
    AlreadyRunning,
};

} // namespace

// Lets Message be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Message)

class tst_WindowTextFit final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void probeFindsWhatDoesNotShow_data();
    void probeFindsWhatDoesNotShow();

    void birthDetailsWindow();
    void frameBarsAndMenus();
    void reportWindow();
    void aboutWindow();
    void messageBoxes_data();
    void messageBoxes();
};

void tst_WindowTextFit::initTestCase()
{
    // Keeps QStandardPaths away from the real user's folders while these tests run.
    QStandardPaths::setTestModeEnabled(true);
    // Which face stands in for Verdana here: the checks hold for whichever it is.
    qInfo("Verdana is drawn in %s; scale %g",
        qPrintable(QFontInfo(look::verdana(8.25, look::FontStyle::Regular)).family()), qApp->devicePixelRatio());
}

void tst_WindowTextFit::cleanup() { WindowTest::deletePostedWindows(); }

// The probe itself, on small windows that each hide one text in one way.
void tst_WindowTextFit::probeFindsWhatDoesNotShow_data()
{
    // fault picks which broken widget is built. found is a word expected in the probe's problem
    // text; an empty value means no problem may be reported.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("found");

    QTest::newRow("label too narrow") << "narrow"
                                      << "needs";
    QTest::newRow("wrapped label one line short") << "short"
                                                  << "needs";
    QTest::newRow("label past the window's edge") << "past edge"
                                                  << "out of sight";
    QTest::newRow("label under a panel") << "covered"
                                         << "hidden";
    QTest::newRow("two labels on one spot") << "overlap"
                                            << "overlaps";
    QTest::newRow("button caption too long") << "button"
                                             << "needs";
    QTest::newRow("text view that cannot scroll") << "fixed view"
                                                  << "cannot scroll";
    QTest::newRow("nothing wrong") << "none"
                                   << "";
}

void tst_WindowTextFit::probeFindsWhatDoesNotShow()
{
    QFETCH(QString, fault);
    QFETCH(QString, found);

    QWidget window;
    // The window is 300 by 200. The past-edge label spans x 270 to 370, which runs 70 pixels past
    // the right edge.
    window.resize(300, 200);
    const QString sentence = QStringLiteral("A sentence of several words that needs more than one line here");
    // Present in every row. In the overlap row a second label at 0,5 sized 100 by 30 shares rows 5
    // to 30 with it.
    auto* fine = new QLabel(QStringLiteral("Fine"), &window);
    fine->setGeometry(0, 0, 100, 30);
    // A box 40 pixels wide cannot hold that caption on one line.
    if (fault == QLatin1String("narrow")) {
        (new QLabel(QStringLiteral("Far too long for its box"), &window))->setGeometry(0, 100, 40, 30);
    } else if (fault == QLatin1String("short")) {
        // The box is one text line plus 2 pixels high, while this sentence needs more than one
        // line when wrapped at 150 pixels.
        auto* label = new QLabel(sentence, &window);
        label->setWordWrap(true);
        label->setGeometry(0, 100, 150, label->fontMetrics().height() + 2);
    } else if (fault == QLatin1String("past edge")) {
        (new QLabel(QStringLiteral("Runs off"), &window))->setGeometry(270, 100, 100, 30);
    } else if (fault == QLatin1String("covered")) {
        (new QLabel(QStringLiteral("Underneath"), &window))->setGeometry(0, 100, 100, 30);
        // Created after the label, so it stacks above it. It covers x 20 to 100 and all of the
        // label's rows from 100 to 130.
        auto* panel = new QFrame(&window);
        panel->setGeometry(20, 90, 200, 60);
    } else if (fault == QLatin1String("overlap")) {
        (new QLabel(QStringLiteral("One"), &window))->setGeometry(0, 5, 100, 30);
    } else if (fault == QLatin1String("button")) {
        (new QPushButton(QStringLiteral("A caption far longer than the button"), &window))->setGeometry(0, 100, 60, 25);
    } else if (fault == QLatin1String("fixed view")) {
        // Forty copies of the sentence in a 200 by 60 view with the vertical scroll bar off leave
        // most of the text unreachable.
        auto* view = new QTextEdit(&window);
        view->setPlainText(sentence.repeated(40));
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setGeometry(0, 100, 200, 60);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Called with no leaveOut, so every widget is checked.
    const WindowTextFitProbe::Result result = WindowTextFitProbe::check(window);
    if (found.isEmpty()) {
        QVERIFY2(result.problems.isEmpty(), qPrintable(result.problems.join(QLatin1Char('\n'))));
        return;
    }
    // The problem list must be non-empty and must name the expected kind, so a problem of the
    // wrong kind fails the row.
    QVERIFY2(!result.problems.isEmpty(), "the probe found nothing");
    QVERIFY2(result.problems.join(QLatin1Char('\n')).contains(found), qPrintable(result.problems.join('\n')));
}

void tst_WindowTextFit::birthDetailsWindow()
{
    RecordingUiServices services;
    // Built directly here, without an AppContext, since no other window is opened.
    frmMain window(services);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    checkWindow(window);
}

void tst_WindowTextFit::frameBarsAndMenus()
{
    RecordingUiServices services;
    // The frame is reached only by proceeding from the main window, so the context owns the main
    // window. WindowTest::shownWindow then fetches the frame.
    AppContext context(services, [](UiServices&) {});
    frmMain& main = context.mainWindow();
    main.show();
    main.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("ANNA"));
    main.findChild<QPushButton*>(QStringLiteral("cmdProceed"))->click();
    frmMdi* frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(frame);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // The predicate skips any QMdiArea, leaving the frame's bars and menus.
    checkWindow(*frame, [](const QWidget& widget) { return qobject_cast<const QMdiArea*>(&widget) != nullptr; });
}

void tst_WindowTextFit::reportWindow()
{
    RecordingUiServices services;
    const BirthDetails details { "MARY ANN", 5, "March", 1980 };
    // value() throws if ComputeReading returns no reading for these details.
    frmSave window(services, ComputeReading(details).value(), details);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    checkWindow(window);
}

void tst_WindowTextFit::aboutWindow()
{
    RecordingUiServices services;
    frmAbout window(services);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    checkWindow(window);
}

void tst_WindowTextFit::messageBoxes_data()
{
    QTest::addColumn<Message>("message");
    QTest::newRow("empty name") << Message::EmptyName;
    QTest::newRow("not a letter") << Message::NotALetter;
    QTest::newRow("impossible date") << Message::ImpossibleDate;
    QTest::newRow("check the file") << Message::CheckTheFile;
    QTest::newRow("name the file cannot store") << Message::UnstorableName;
    QTest::newRow("save failed, long path") << Message::SaveFailed;
    QTest::newRow("update question") << Message::UpdateQuestion;
    QTest::newRow("already running") << Message::AlreadyRunning;
}

// Each message as the program shows it, checked while its box is open.
void tst_WindowTextFit::messageBoxes()
{
    QFETCH(Message, message);

    MessageBoxServices services;
    QStringList problems;
    int boxes = 0;
    // Called for each modal window; anything that is not a QMessageBox is ignored. Fewer than two
    // texts means the message or its button went unseen. Problems are gathered here and reported
    // after the action, along with the message text.
    WindowTest::ModalWindowCloser closer([&](QWidget& modal) {
        if (!qobject_cast<QMessageBox*>(&modal))
            return;
        ++boxes;
        const WindowTextFitProbe::Result result = WindowTextFitProbe::check(modal);
        if (result.texts.size() < 2)
            problems.append(QStringLiteral("no message or button found"));
        problems += result.problems;
    });
    // Holds the files the open, save and update cases use, and starts empty.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    frmMain main(services);
    main.show();
    auto* nameBox = main.findChild<QLineEdit*>(QStringLiteral("txtName"));
    const auto proceed = [&] { main.findChild<QPushButton*>(QStringLiteral("cmdProceed"))->click(); };
    // The frmSave lives only until the end of the statement that clicks its button.
    const auto report = [&](const char* name) {
        const BirthDetails details { name, 5, "March", 1980 };
        return std::make_unique<frmSave>(services, ComputeReading(details).value(), details);
    };
    switch (message) {
    case Message::EmptyName:
        // The name box is still empty when Proceed is clicked.
        proceed();
        break;
    case Message::NotALetter:
        // A digit typed into the name box is the not-a-letter case.
        QTest::keyClick(nameBox, '7');
        break;
    case Message::ImpossibleDate:
        nameBox->setText(QStringLiteral("ANNA"));
        // The 31st of February, with a valid name, so only the date is at fault.
        main.findChild<QComboBox*>(QStringLiteral("cboDate"))->setCurrentText(QStringLiteral("31"));
        main.findChild<QComboBox*>(QStringLiteral("cboMonth"))->setCurrentText(QStringLiteral("February"));
        proceed();
        break;
    case Message::CheckTheFile:
        // The fresh folder has no notes.txt, and cmdOpen is handed this path.
        services.fileAnswer = folder.filePath(QStringLiteral("notes.txt"));
        main.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        break;
    case Message::UnstorableName:
        report("ŁUKASZ ŻÓŁW")->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        break;
    case Message::SaveFailed:
        // The parent folders do not exist. The path is long, so the box must show a long text
        // whole.
        services.fileAnswer = folder.filePath(QStringLiteral("a-folder-that-is-not-there-with-a-rather-long-name/"
                                                             "and-another-long-folder-name-below-it/reading.kab"));
        report("ANNA")->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        break;
    case Message::UpdateQuestion: {
        QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        // Two calls a year apart share one settings file, and the checks below require that
        // together they show just one box.
        CheckForUpdateReminder(services, settings, QDate(2020, 1, 1));
        CheckForUpdateReminder(services, settings, QDate(2021, 1, 1), &main);
        break;
    }
    case Message::AlreadyRunning:
        // Shown directly through the services, since no window action leads to this message.
        services.showMessage(
            nullptr, QString::fromLatin1(kAlreadyRunningMessage), MessageIcon::Information, MessageButtons::Ok);
        break;
    }

    // Exactly one message asked for and one box probed, so a box that never opened or opened twice
    // fails the row.
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(boxes, 1);
    QVERIFY2(problems.isEmpty(), qPrintable(services.messages.constFirst() + '\n' + problems.join('\n')));
}

QTEST_MAIN(tst_WindowTextFit)
#include "tst_windowtextfit.moc"
