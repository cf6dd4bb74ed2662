/*
 * Drives the report window through Qt Test: its fixed size and centring, each control's twip-based
 * geometry and font, Tab order and key handling, the link labels, the composed report text, the
 * link handler's attach and detach cycle, printing to PDF, and saving the shifted reading file.
 * Each test builds a ReportFixture whose RecordingUiServices stands in for every dialog, recording
 * printer, file and message requests and answering them from queued paths or a printer lambda. PDF
 * checks read the output back through PdfProbe and skip when its tools are absent. cleanup runs
 * after each test so link detection held in modRTB never carries over.
 */
#include "../report/PdfProbe.h"
#include "LinkDetectionProbe.h"
#include "RecordingUiServices.h"
#include "RequiredTool.h"
#include "Twips.h"
#include "WebAddresses.h"
#include "WriteTargets.h"
#include "frmSave.h"
#include "modRTB.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// Held as a QString once because the link label row and the report's first and last lines are both
// checked against this same address.
const QString kHomePage = QString::fromLatin1(WebAddresses::kHomePage);

// The birth details of one accepted Proceed, its reading and the texts of the
// date lists, with services that answer every dialog.
struct ReportFixture {
    // ComputeReading returns an optional; when it is empty, reading stays default-constructed and
    // computed stays false, so a test that depends on a real reading must check computed first.
    explicit ReportFixture(
        const char* name = "JOHN SMITH", std::int16_t day = 5, const char* month = "March", std::int16_t year = 1980)
        : details { name, day, month, year }
    {
        if (const std::optional<Reading> computedReading = ComputeReading(details)) {
            reading = *computedReading;
            computed = true;
        }
    }

    // Every call builds a new window over the same services object, so recorded requests and
    // opened URLs accumulate across openings of one fixture. The caller owns the window through
    // the unique_ptr.
    std::unique_ptr<frmSave> open(QWidget* parent = nullptr)
    {
        return std::make_unique<frmSave>(services, reading, details, parent);
    }

    // Shared by every window this fixture opens; tests set its answers before clicking a button
    // and read its request lists afterwards.
    RecordingUiServices services;
    BirthDetails details;
    Reading reading;
    // Set only when ComputeReading produced a value.
    bool computed = false;
};

// Returns null when no child has that object name; callers dereference the result without
// checking.
QTextEdit* reportView(QWidget& window) { return window.findChild<QTextEdit*>(QStringLiteral("RTB")); }

// A failing QVERIFY here returns only from this helper, so the calling test goes on with the
// failure already recorded.
void showAndWait(QWidget& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// A point in the middle of a character of `text`, where `occurrence` is
// "first" or "last", scrolled into view.
QPoint pointInside(QTextEdit& view, const QString& text, const QString& occurrence)
{
    const QString plain = view.toPlainText();
    // Any occurrence other than "last" searches from the front.
    const int start = int(occurrence == QLatin1String("last") ? plain.lastIndexOf(text) : plain.indexOf(text));
    // When the text is absent, the point lands off the viewport and a press there hits nothing.
    if (start < 0)
        return { -1, -1 };
    QTextCursor cursor(view.document());
    // The point lies inside the character between cursor positions start+12 and start+13, so text
    // must be at least 13 characters long for it to fall within the match.
    cursor.setPosition(start + 12);
    view.setTextCursor(cursor);
    // Scrolling first makes cursorRect give viewport coordinates of a visible spot; the last
    // occurrence sits at the report's end and would otherwise be out of view.
    view.ensureCursorVisible();
    const QRect before = view.cursorRect(cursor);
    cursor.setPosition(start + 13);
    const QRect after = view.cursorRect(cursor);
    // x is the midpoint of the two cursor rects, which is the middle of that character. y comes
    // from the first rect because both positions are on the same line.
    return { (before.center().x() + after.center().x()) / 2, before.center().y() };
}

void selectText(QTextEdit& view, const QString& text)
{
    // Only the first occurrence is selected.
    const int start = int(view.toPlainText().indexOf(text));
    QVERIFY(start >= 0);
    QTextCursor cursor(view.document());
    cursor.setPosition(start);
    // KeepAnchor leaves the anchor at start, so the selection spans exactly text.size()
    // characters.
    cursor.setPosition(start + int(text.size()), QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
}

// The file bytes a reading file holds for one line: every character's code
// moved up by 85, then an unshifted CR LF.
QByteArray shiftedLine(const QString& line)
{
    QByteArray bytes;
    // toLatin1 turns characters outside Latin-1 into '?'. The sum wraps modulo 256 when cast to
    // char: a byte of 200 becomes 29.
    for (const char character : line.toLatin1())
        bytes.append(char(static_cast<unsigned char>(character) + 85));
    // For example, "10" gives bytes 134 and 133 ('1' is 49 and '0' is 48, each plus 85), followed
    // by 13 and 10.
    return bytes + "\r\n";
}

} // namespace

// Registers PrintRange with the meta-type system so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(PrintRange)

class tst_frmSave : public QObject {
    Q_OBJECT

private slots:
    // QTest calls cleanup after every test function and after every data row, failed ones
    // included.
    void cleanup()
    {
        // However a test ended, no window is left attached for the next one.
        modRTB::DisableLinkDetection();
    }

    void windowShape()
    {
        ReportFixture fixture;
        const auto window = fixture.open();

        QCOMPARE(window->objectName(), QStringLiteral("frmSave"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Orvalith v1.75"));
        QVERIFY(window->isModal());
        // Equal minimum and maximum sizes fix the window at 7680 twips square, converted with the
        // same helper the window is expected to use.
        const int side = twipsToPixels(7680);
        QCOMPARE(window->minimumSize(), QSize(side, side));
        QCOMPARE(window->maximumSize(), QSize(side, side));
        const Qt::WindowFlags flags = window->windowFlags();
        // Both hint bits are masked together, so either one being set fails the check.
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(window->palette().color(QPalette::Window), QColor(0, 0, 64));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Allows two pixels of combined x and y offset for rounding when centring an even or odd
        // size; on failure it prints the actual centre.
        QVERIFY2((window->geometry().center() - screenCentre).manhattanLength() <= 2,
            qPrintable(
                QStringLiteral("%1,%2").arg(window->geometry().center().x()).arg(window->geometry().center().y())));
    }

    void controlLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");

        QTest::newRow("cmdSave") << "cmdSave" << QRect(5400, 6570, 1125, 345) << "MS Sans Serif" << 8.25 << true
                                 << false;
        QTest::newRow("cmdPrint") << "cmdPrint" << QRect(6540, 6570, 1125, 345) << "Verdana" << 8.25 << true << false;
        QTest::newRow("RTB") << "RTB" << QRect(0, 480, 7665, 6015) << "Verdana" << 9.75 << false << false;
        QTest::newRow("Label8") << "Label8" << QRect(0, 6960, 7665, 615) << "Verdana" << 8.25 << true << true;
        QTest::newRow("Label1") << "Label1" << QRect(120, 6600, 3990, 195) << "Verdana" << 8.25 << true << true;
        // Label14's x is negative, so the expected pixel rectangle starts left of the window edge.
        QTest::newRow("Label14") << "Label14" << QRect(-135, 0, 7620, 435) << "Verdana" << 8.25 << false << true;
    }

    void controlLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        ReportFixture fixture;
        const auto window = fixture.open();

        const auto* control = window->findChild<QWidget*>(name);
        QVERIFY(control);
        // Both sides of the comparison are in pixels; the twip rectangle from the data row goes
        // through toPixels.
        QCOMPARE(control->geometry(), toPixels({ twips.x(), twips.y(), twips.width(), twips.height() }));
        QCOMPARE(control->font().family(), family);
        // QCOMPARE on doubles is a fuzzy comparison, so 8.25 and 9.75 match despite float storage.
        QCOMPARE(control->font().pointSizeF(), points);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().underline(), underline);
        // RTB matches neither branch, so only its geometry and font are checked.
        if (name.startsWith(QLatin1String("Label"))) {
            QCOMPARE(control->palette().color(QPalette::WindowText), QColor(Qt::white));
            QVERIFY(!control->autoFillBackground());
            QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
            // Tab reaches every link; a click gives none the focus.
            QCOMPARE(control->focusPolicy(), Qt::TabFocus);
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            QCOMPARE(button->palette().color(QPalette::Button), QColor(128, 128, 128));
            // With no auto-default and no default button, Enter is not routed to a button behind
            // the focused widget, which the keyboard test relies on.
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->isDefault());
        }
    }

    // Tab walks RTB, cmdPrint, cmdSave, the three links and round again;
    // Enter in the report and Escape press no button; Enter presses the
    // button that has the focus; Alt+P and Alt+S press Print and Save.
    void keyboard()
    {
        ReportFixture fixture;
        const auto window = fixture.open();
        showAndWait(*window);
        // Key clicks go to the focus widget, which only takes keyboard focus once its window is
        // active.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), reportView(*window));

        QStringList visited;
        // Six Tabs pass through all six focusable controls and land back on the report.
        for (int step = 0; step < 6; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, (QStringList { "cmdPrint", "cmdSave", "Label1", "Label8", "Label14", "RTB" }));

        // Focus is back on RTB here, so Return and Escape go to the report view itself; the window
        // must stay open and no request may be recorded.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QCOMPARE(fixture.services.printerRequests.size(), 0);
        QCOMPARE(fixture.services.fileRequests.size(), 0);

        // From RTB, one Tab reaches cmdPrint, following the order checked above.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to cmdPrint
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(fixture.services.printerRequests.size(), 1);
        // Escape sent to a focused button must not close the window either.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(window->isVisible());

        // A mnemonic presses its button the way a mouse click would, a moment later.
        QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
        // QTRY_COMPARE keeps processing events until the count matches or the default timeout
        // passes, which lets the delayed press arrive.
        QTRY_COMPARE(fixture.services.printerRequests.size(), 2);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(fixture.services.fileRequests.size(), 1);
    }

    void linkLabelsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("captionNames");

        // Captions are checked with contains, so the label text may carry markup around these
        // words.
        QTest::newRow("Label8") << "Label8" << QString::fromLatin1(WebAddresses::kBrandedPage)
                                << "Home Business Opportunity. Start your own Internet business and make money "
                                   "online. Get this software fully branded for your website. Click here for more "
                                   "details.";
        QTest::newRow("Label1") << "Label1" << kHomePage << "www.orvalith.example.com";
        QTest::newRow("Label14") << "Label14" << QString::fromLatin1(WebAddresses::kPortalPage)
                                 << "www.starportal.example.net";
    }

    void linkLabelsOpenTheirPages()
    {
        QFETCH(QString, label);
        QFETCH(QString, page);
        QFETCH(QString, captionNames);
        ReportFixture fixture;
        const auto window = fixture.open();
        showAndWait(*window);
        auto* control = window->findChild<QLabel*>(label);
        QVERIFY(control);

        QVERIFY(control->text().contains(captionNames));
        QTest::mouseClick(control, Qt::LeftButton);
        // Exactly one URL must be opened, and it must be this label's page.
        QCOMPARE(fixture.services.openedUrls, QList<QUrl> { QUrl(page) });
    }

    // Each window composes the reading it was opened with, from scratch.
    void composesTheReadingItWasOpenedWith()
    {
        ReportFixture first;
        ReportFixture second("MARY ANN", 1, "November", 2001);
        // Guards the text checks below: without a computed reading, sunSignDesc would be empty and
        // trivially contained.
        QVERIFY(first.computed && second.computed);

        // Opens a window over the same fixture twice; each time the text, the empty selection and
        // the cursor at position 0 must be the same.
        for (int opening = 0; opening < 2; ++opening) {
            const auto firstWindow = first.open();
            const QString firstText = reportView(*firstWindow)->toPlainText();
            QVERIFY(firstText.startsWith(QStringLiteral("Report Generated By ") + kHomePage));
            QVERIFY(firstText.contains(QStringLiteral("Name :- JOHN SMITH")));
            // The date is written month/day/year, with no leading zero on the day.
            QVERIFY(firstText.contains(QStringLiteral("Date Of Birth :- March/5/1980")));
            QVERIFY(firstText.contains(QString::fromStdString(first.reading.sunSignDesc)));
            QVERIFY(!reportView(*firstWindow)->textCursor().hasSelection());
            QCOMPARE(reportView(*firstWindow)->textCursor().position(), 0);
        }
        const auto secondWindow = second.open();
        const QString secondText = reportView(*secondWindow)->toPlainText();
        QVERIFY(secondText.contains(QStringLiteral("Name :- MARY ANN")));
        QVERIFY(secondText.contains(QStringLiteral("Date Of Birth :- November/1/2001")));
        // The second window must not carry over the name from windows opened earlier.
        QVERIFY(!secondText.contains(QStringLiteral("JOHN SMITH")));
        QVERIFY(secondText.contains(QString::fromStdString(second.reading.sunSignDesc)));
    }

    // The maker's address in the report's first and last lines is a link: a
    // left press opens exactly that address once; releasing, moving over it
    // and right-clicking it open nothing more.
    void reportAddressOpensOnce_data()
    {
        QTest::addColumn<QString>("occurrence");
        QTest::newRow("title line") << "first";
        QTest::newRow("closing line") << "last";
    }

    void reportAddressOpensOnce()
    {
        QFETCH(QString, occurrence);
        ReportFixture fixture;
        const auto window = fixture.open();
        showAndWait(*window);
        QTextEdit& view = *reportView(*window);
        // The address must appear at least twice so that the "first" and "last" rows press
        // different places.
        QVERIFY(view.toPlainText().count(kHomePage) >= 2);
        const QPoint address = pointInside(view, kHomePage, occurrence);

        // The URL opens on the press alone, before any release.
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, address);
        QCOMPARE(fixture.services.openedUrls, QList<QUrl> { QUrl(kHomePage) });

        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, address);
        // A plain move with no button held, sent straight to the viewport, stands for hovering
        // over the link.
        QMouseEvent move(QEvent::MouseMove, address, view.viewport()->mapToGlobal(address), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, address);
        // Release, hover and the right click together must leave the count at one.
        QCOMPARE(fixture.services.openedUrls.size(), 1);
    }

    // Open, close, open again: the link handler is attached to the open
    // window's view while it is open, and gone once it closes.
    void linkHandlerFollowsTheWindow()
    {
        ReportFixture fixture;
        // Three cycles show that attaching and detaching repeat cleanly on the same fixture.
        for (int cycle = 1; cycle <= 3; ++cycle) {
            auto window = fixture.open();
            int attachedWhileOpen = -1;
            const QTextEdit* attachedView = nullptr;
            QWidget* modalWidget = nullptr;
            // A zero-delay timer runs inside exec's event loop, after the dialog is up. With the
            // window as context, the timer is dropped if the window goes away first.
            QTimer::singleShot(0, window.get(), [&] {
                attachedWhileOpen = LinkDetectionProbe::attachedHandlerCount();
                attachedView = LinkDetectionProbe::attachedView();
                modalWidget = QApplication::activeModalWidget();
                window->close(); // the close box
            });
            // exec blocks until the close inside the timer ends the dialog's loop.
            window->exec();

            QCOMPARE(attachedWhileOpen, 1);
            QCOMPARE(attachedView, reportView(*window));
            QCOMPARE(modalWidget, window.get());
            // After close and before destruction, no handler remains attached.
            QCOMPARE(LinkDetectionProbe::attachedHandlerCount(), 0);
            window.reset();
            // Destroying an already closed window must not bring the count back to anything but
            // zero.
            QCOMPARE(LinkDetectionProbe::attachedHandlerCount(), 0);
        }
    }

    // A window destroyed without closing detaches as well, and a later
    // window attaches afresh.
    void destroyingWithoutClosingDetaches()
    {
        ReportFixture fixture;
        auto window = fixture.open();
        // Attachment happens when the window is built, before it is shown.
        QCOMPARE(LinkDetectionProbe::attachedHandlerCount(), 1);
        window.reset();
        QCOMPARE(LinkDetectionProbe::attachedHandlerCount(), 0);

        const auto next = fixture.open();
        // The new window's view is attached, not the destroyed one's.
        QCOMPARE(LinkDetectionProbe::attachedView(), reportView(*next));
    }

    void printReport_data()
    {
        QTest::addColumn<QString>("selected"); // empty: nothing selected
        QTest::addColumn<int>("chosenRange");
        QTest::addColumn<PrintRange>("expectedPreselection");

        // chosenRange is what the fake dialog sets on the printer. expectedPreselection is the
        // range the window passes in, which is Selection whenever words are selected.
        QTest::newRow("nothing selected") << QString() << int(QPrinter::AllPages) << PrintRange::All;
        QTest::newRow("words selected, All chosen") << "JOHN SMITH" << int(QPrinter::AllPages) << PrintRange::Selection;
        QTest::newRow("words selected, Selection chosen")
            << "JOHN SMITH" << int(QPrinter::Selection) << PrintRange::Selection;
    }

    void printReport()
    {
        if (!PdfProbe::toolsAvailable())
            ORVALITH_SKIP_WITHOUT_TOOL("pdftotext and pdfinfo (poppler-utils) are needed to read the printed PDF back");
        QFETCH(QString, selected);
        QFETCH(int, chosenRange);
        QFETCH(PrintRange, expectedPreselection);
        ReportFixture fixture;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdfPath = folder.filePath(QStringLiteral("report.pdf"));
        // Stands in for an accepted print dialog and redirects output to a PDF file. It captures
        // pdfPath and chosenRange by reference, and both outlive the click.
        fixture.services.printerAnswer = [&](QPrinter& printer, PrintRange) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath);
            printer.setPrintRange(QPrinter::PrintRange(chosenRange));
            return true;
        };
        const auto window = fixture.open();
        QTextEdit& view = *reportView(*window);
        if (!selected.isEmpty())
            selectText(view, selected);

        window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();

        QCOMPARE(fixture.services.printerRequests, QList<PrintRange> { expectedPreselection });
        const QString printed = PdfProbe::text(pdfPath);
        const int pages = PdfProbe::pageCount(pdfPath);
        // With a selection, the printed text must equal the selected words on one page in both
        // selection rows, whichever range the dialog returned.
        if (selected.isEmpty()) {
            QVERIFY(printed.startsWith(QStringLiteral("Report Generated By ") + kHomePage));
            QVERIFY(printed.contains(QStringLiteral("Name :- JOHN SMITH")));
            QVERIFY(printed.contains(QStringLiteral("More About Your Sun Sign")));
            // The view text is simplified, with runs of whitespace including newlines collapsed to
            // single spaces, before it is compared with the PDF text.
            QCOMPARE(printed, view.toPlainText().simplified());
            // The full report must run past one page.
            QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
        } else {
            QCOMPARE(printed, selected);
            QCOMPARE(pages, 1);
        }
        // A successful print shows no message.
        QCOMPARE(fixture.services.messages.size(), 0);
    }

    // A key pressed with Alt, Ctrl or Meta is a command: none types its
    // letter into the report, which would print so. A plain key still types.
    void commandKeysTypeNothingIntoTheReport_data()
    {
        // Keys and modifiers are stored as int and cast back when used.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Alt+B") << int(Qt::Key_B) << int(Qt::AltModifier) << QString();
        QTest::newRow("Alt+Shift+B") << int(Qt::Key_B) << int(Qt::AltModifier | Qt::ShiftModifier) << QString();
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << QString();
        QTest::newRow("Meta+K") << int(Qt::Key_K) << int(Qt::MetaModifier) << QString();
        QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << QString();
        // A plain key must still type, so the view is shown to accept input.
        QTest::newRow("plain b") << int(Qt::Key_B) << int(Qt::NoModifier) << QStringLiteral("b");
    }

    void commandKeysTypeNothingIntoTheReport()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        ReportFixture fixture;
        const auto window = fixture.open();
        showAndWait(*window);
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTextEdit* view = reportView(*window);
        QCOMPARE(QApplication::focusWidget(), view);
        const QString before = view->toPlainText();
        QVERIFY(before.startsWith(QStringLiteral("Report Generated By")));

        // The cursor starts at position 0, so any typed letter is prepended, which is why the
        // expected text is typed + before.
        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Processes anything posted by the key handling before the text is read.
        QCoreApplication::processEvents();
        QCOMPARE(view->toPlainText(), typed + before);
        QVERIFY(window->isVisible());
    }

    // The printer comes to the dialog with the reading's title, and, with no
    // printer device to print on, a PDF file named after the reading in the
    // user's documents folder, or the home folder when there is none.
    void printingProposesAFileNamedAfterTheReading_data()
    {
        QTest::addColumn<bool>("documentsFolder");
        QTest::newRow("a documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }

    void printingProposesAFileNamedAfterTheReading()
    {
        QFETCH(bool, documentsFolder);
        if (!PdfProbe::toolsAvailable())
            ORVALITH_SKIP_WITHOUT_TOOL("pdfinfo (poppler-utils) is needed to read the PDF's title");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // Only the first row creates Documents; the second leaves the temporary home without it.
        if (documentsFolder)
            QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        // The previous values are saved before redirecting. The scope guard restores them on every
        // exit, including early returns from failed checks.
        const QByteArray homeBefore = qgetenv("HOME");
        const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // Points the config location into the temporary home too, so standard locations resolve
        // inside it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", homeBefore);
            qputenv("XDG_CONFIG_HOME", configBefore);
        });

        ReportFixture fixture("ANNA MARIA");
        QString proposedFile;
        QString title;
        // Records what the printer arrives with and returns true without changing the output, so
        // printing goes to the proposed file.
        fixture.services.printerAnswer = [&](QPrinter& printer, PrintRange) {
            proposedFile = printer.outputFileName();
            title = printer.docName();
            return true; // printed where it was proposed
        };
        const auto window = fixture.open();
        window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();

        // The expected path is the Documents folder, or the home folder itself when the row made
        // none.
        const QString expectedFile = home.filePath((documentsFolder ? QStringLiteral("Documents/") : QString())
            + QStringLiteral("Orvalith reading \u2013 ANNA MARIA.pdf"));
        QCOMPARE(title, QStringLiteral("Orvalith reading \u2013 ANNA MARIA"));
        QCOMPARE(proposedFile, expectedFile);
        // Returning true must actually produce the file at the proposed path.
        QVERIFY(QFileInfo(expectedFile).isFile());
        const QString info = PdfProbe::runTool(QStringLiteral("pdfinfo"), { expectedFile });
        // MultilineOption makes ^ and $ match at each line of the pdfinfo output, so only a whole
        // Title line matches.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title:\\s+Orvalith reading \u2013 ANNA MARIA$"),
                     QRegularExpression::MultilineOption)),
            qPrintable(info));
    }

    void cancelledPrintWritesNothing()
    {
        ReportFixture fixture;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdfPath = folder.filePath(QStringLiteral("report.pdf"));
        // Sets a real output path and then returns false, standing for Cancel; the folder must
        // stay empty even though a path was set.
        fixture.services.printerAnswer = [&](QPrinter& printer, PrintRange) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath);
            return false;
        };
        const auto window = fixture.open();

        window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();

        QCOMPARE(fixture.services.printerRequests.size(), 1);
        QVERIFY(QDir(folder.path()).isEmpty());
        QCOMPARE(fixture.services.messages.size(), 0);
    }

    // Save writes the birth details the window was opened with, each line
    // shifted, whatever the view shows.
    void saveWritesTheReadingFile()
    {
        ReportFixture fixture("ADA KING", 10, "December", 1915);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("ada.kab"));
        // Queued answers are handed to file dialog requests; this one answers Save's request with
        // the target path.
        fixture.services.fileAnswers.enqueue(path);
        const auto window = fixture.open();
        // Replacing the view's text shows that Save writes from the birth details, not from what
        // the view displays.
        reportView(*window)->setPlainText(QStringLiteral("edited by the user"));

        window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();

        QCOMPARE(fixture.services.fileRequests.size(), 1);
        QCOMPARE(fixture.services.fileRequests.first().mode, FileDialogRequest::Mode::Save);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Four lines in the order name, day, month, year. The day is written as plain digits.
        QCOMPARE(file.readAll(),
            shiftedLine(QStringLiteral("ADA KING")) + shiftedLine(QStringLiteral("10"))
                + shiftedLine(QStringLiteral("December")) + shiftedLine(QStringLiteral("1915")));
        QCOMPARE(fixture.services.messages.size(), 0);
    }

    // Save and printing to a PDF write through the one safe writer: whole,
    // or not at all with a message saying why, and nothing else changed.
    void savedFilesAreWholeAndOnlyWhereMeant_data()
    {
        QTest::addColumn<bool>("printing"); // to a PDF, else Save
        QTest::addColumn<writeTargets::Target>("target");
        QTest::addColumn<QString>("reason");
        for (const bool printing : { false, true }) {
            // Input rows are skipped. Every other row appears twice, once for Save and once for
            // PDF, tagged like "Save, " plus the row tag.
            for (const writeTargets::Row& row : writeTargets::kRows) {
                if (!writeTargets::isInputRow(row.target))
                    QTest::addRow("%s, %s", printing ? "PDF" : "Save", row.tag)
                        << printing << row.target << QString::fromLatin1(row.reason);
            }
        }
    }

    void savedFilesAreWholeAndOnlyWhereMeant()
    {
        QFETCH(bool, printing);
        QFETCH(writeTargets::Target, target);
        QFETCH(QString, reason);
        const writeTargets::Scene scene(target, printing ? QStringLiteral("john.pdf") : QStringLiteral("john.kab"));
        WRITE_TARGETS_READY(scene);
        ReportFixture fixture;
        // Both answers are set, so whichever button the row clicks finds its path; the other
        // answer goes unused.
        fixture.services.fileAnswers.enqueue(scene.targetPath());
        fixture.services.printerAnswer = [&scene](QPrinter& printer, PrintRange) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(scene.targetPath());
            return true;
        };
        const auto window = fixture.open();

        window->findChild<QPushButton*>(printing ? QStringLiteral("cmdPrint") : QStringLiteral("cmdSave"))->click();

        // An empty reason means the write is expected to succeed.
        if (reason.isEmpty()) {
            QCOMPARE(fixture.services.messageTexts(), QStringList());
            QCOMPARE(scene.changesBesidesTheWrittenFile(), QStringList());
            const QByteArray written = scene.writtenContent();
            if (printing) {
                // A whole PDF starts with its header and ends with the end-of-file marker. trimmed
                // drops trailing line breaks before the end check.
                QVERIFY(written.startsWith("%PDF-"));
                QVERIFY(written.trimmed().endsWith("%%EOF"));
            } else {
                QCOMPARE(written,
                    shiftedLine(QStringLiteral("JOHN SMITH")) + shiftedLine(QStringLiteral("5"))
                        + shiftedLine(QStringLiteral("March")) + shiftedLine(QStringLiteral("1980")));
            }
            return;
        }
        // On failure, exactly one message names the target path, then gives the row's reason on a
        // new line. It carries the error icon, and the scene must show no change at all.
        const QString what = printing ? QStringLiteral("The report could not be printed to %1.\n%2")
                                      : QStringLiteral("The reading could not be saved to %1.\n%2");
        QCOMPARE(fixture.services.messageTexts(), QStringList { what.arg(scene.targetPath(), reason) });
        QCOMPARE(fixture.services.messages.constFirst().icon, MessageIcon::Error);
        QCOMPARE(scene.changes(), QStringList());
    }

    void cancelledSaveWritesNothing()
    {
        ReportFixture fixture;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Makes the temporary folder current, so a write to a relative path would land there and
        // show in the emptiness check.
        QVERIFY(QDir::setCurrent(folder.path()));
        const auto window = fixture.open();

        window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();

        // No file answer is queued; the test expects the single Save request to write nothing and
        // show no message.
        QCOMPARE(fixture.services.fileRequests.size(), 1);
        QVERIFY(QDir(folder.path()).isEmpty());
        QCOMPARE(fixture.services.messages.size(), 0);
    }
};

// QTEST_MAIN creates the QApplication that the windows need and runs every private slot as a test.
QTEST_MAIN(tst_frmSave)
#include "tst_frmsave.moc"
