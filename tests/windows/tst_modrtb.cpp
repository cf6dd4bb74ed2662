/*
 * Tests modRTB's link detection on a QTextEdit. After EnableLinkDetection attaches to a view, its
 * owner window and a RecordingUiServices, addresses in the text are expected to show underlined,
 * to turn the pointer into a hand, and to open on a left press; each opened address is recorded in
 * openedUrls. ViewFixture builds a shown window so that character positions map to pixels. The
 * helpers send timed mouse events and read formats in two places: the document's own character
 * formats and the layout's formats. The tests expect underlines only in the layout while the
 * document keeps the formats it was composed with. Only one attachment is allowed at a time, so
 * cleanup detaches after every test, and LinkDetectionProbe reports the handler count and the
 * attached view.
 */
#include "LinkDetectionProbe.h"
#include "RecordingUiServices.h"
#include "modRTB.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace {

// An owner window with a text view filling it, shown so that the view has a
// layout to hit-test against.
class ViewFixture {
public:
    // The view is a child of the owner, so resetting owner deletes the view too;
    // destroyingTheOwnerDetaches depends on this.
    ViewFixture()
        : owner(std::make_unique<QWidget>())
        , view(new QTextEdit(owner.get()))
    {
        owner->resize(640, 400);
        view->setGeometry(0, 0, 640, 400);
        // The window must be exposed before cursorRect gives real geometry; otherwise pointInside
        // would return meaningless points.
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
    }

    // setPlainText replaces the whole document, so each test starts from text with no formats of
    // its own.
    void setText(const QString& text) { view->setPlainText(text); }

    // A point in the middle of the character `offset` characters into the
    // first occurrence of `text`, scrolled into view.
    QPoint pointInside(const QString& text, int offset = 2) const
    {
        const int start = int(view->toPlainText().indexOf(text));
        // A point of (-1, -1) lies outside the viewport, so a missing text makes the click land on
        // nothing instead of crashing.
        if (start < 0)
            return { -1, -1 };
        QTextCursor cursor(view->document());
        // The cursor is placed and scrolled into view first, so both cursorRect calls below
        // describe visible text in viewport coordinates.
        cursor.setPosition(start + offset);
        view->setTextCursor(cursor);
        view->ensureCursorVisible();
        const QRect before = view->cursorRect(cursor);
        cursor.setPosition(start + offset + 1);
        const QRect after = view->cursorRect(cursor);
        // cursorRect is the thin caret before a character, so averaging the caret before and after
        // the character gives its middle: carets at x 100 and 108 give 104. The y comes from the
        // first caret only, so the character and the next must share a line.
        return { (before.center().x() + after.center().x()) / 2, before.center().y() };
    }

    // In a QTextEdit the viewport widget receives the mouse events, so every gesture is sent there
    // rather than to the view.
    QWidget* viewport() const { return view->viewport(); }

    std::unique_ptr<QWidget> owner;
    // A plain pointer, because the owner deletes the view.
    QTextEdit* view;
    RecordingUiServices services;
};

struct PointerStep {
    QEvent::Type type;
    Qt::MouseButton button;
    // Added to the gesture's start time to form the event timestamp, so the gaps between steps are
    // exact and do not depend on real time.
    int milliseconds; // time since the start of the gesture
};

void sendMouse(QWidget* target, const PointerStep& step, QPoint position, quint64 gestureStart)
{
    // Press and double-click events carry their own button as held; release and move events carry
    // no held buttons.
    const Qt::MouseButtons held = step.type == QEvent::MouseButtonRelease || step.type == QEvent::MouseMove
        ? Qt::MouseButtons(Qt::NoButton)
        : Qt::MouseButtons(step.button);
    QMouseEvent event(step.type, position, target->mapToGlobal(position), step.button, held, Qt::NoModifier);
    // Explicit timestamps let the handler tell a second press inside the double-click interval
    // from one that comes after it.
    event.setTimestamp(gestureStart + quint64(step.milliseconds));
    // sendEvent delivers the event synchronously, so a check made after the last step sees the
    // effect of every step.
    QApplication::sendEvent(target, &event);
}

QList<QUrl> urls(std::initializer_list<const char*> addresses)
{
    QList<QUrl> list;
    for (const char* address : addresses)
        list.append(QUrl(QString::fromLatin1(address)));
    return list;
}

// Reads the format stored in the document by walking the fragments of the block that holds the
// position; it returns a default format when no fragment contains the position.
QTextCharFormat charFormatAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    }
    return {};
}

// True when the view shows the character at `position` underlined as a link.
bool shownAsLink(const QTextEdit& view, int position)
{
    const QTextBlock block = view.document()->findBlock(position);
    // Layout ranges are counted from the block start: a block at 20 and a position of 28 give an
    // offset of 8.
    const int offset = position - block.position();
    const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
    return std::any_of(ranges.begin(), ranges.end(), [offset](const QTextLayout::FormatRange& range) {
        // A character counts as a link when an underlined layout range covers it, with the range
        // holding start up to but not including start + length.
        return range.start <= offset && offset < range.start + range.length && range.format.fontUnderline();
    });
}

} // namespace

// Registers PointerStep with the meta-type system, which QList<PointerStep> needs as a test data
// column.
Q_DECLARE_METATYPE(PointerStep)

class tst_modRTB : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after every test function and row, so an attachment left by a failed test cannot
        // make the next EnableLinkDetection refuse.
        modRTB::DisableLinkDetection();
        QCOMPARE(LinkDetectionProbe::attachedHandlerCount(), 0);
    }

    // Only a left button press opens a link, once per click; everything
    // else over the address opens nothing.
    void pointerGestures_data()
    {
        QTest::addColumn<QList<PointerStep>>("steps");
        QTest::addColumn<bool>("onAddress");
        QTest::addColumn<int>("pagesOpened");

        // A gap beyond the system double-click interval: an interval of 400 ms gives 500.
        const int later = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
        const PointerStep leftPress { QEvent::MouseButtonPress, Qt::LeftButton, 0 };
        const PointerStep leftRelease { QEvent::MouseButtonRelease, Qt::LeftButton, 10 };
        using Steps = QList<PointerStep>;

        // One press alone opens the page, so opening happens on the press and not on the release.
        QTest::newRow("left press") << Steps { leftPress } << true << 1;
        QTest::newRow("left click") << Steps { leftPress, leftRelease } << true << 1;
        QTest::newRow("left release alone") << Steps { leftRelease } << true << 0;
        QTest::newRow("move") << Steps { { QEvent::MouseMove, Qt::NoButton, 0 } } << true << 0;
        QTest::newRow("right click") << Steps { { QEvent::MouseButtonPress, Qt::RightButton, 0 },
            { QEvent::MouseButtonRelease, Qt::RightButton, 10 } }
                                     << true << 0;
        QTest::newRow("middle press") << Steps { { QEvent::MouseButtonPress, Qt::MiddleButton, 0 } } << true << 0;
        // The second press at 80 ms falls inside the interval and comes with a double-click event,
        // yet the expected count stays 1.
        QTest::newRow("double click") << Steps { leftPress, leftRelease,
            { QEvent::MouseButtonPress, Qt::LeftButton, 80 }, { QEvent::MouseButtonDblClick, Qt::LeftButton, 80 },
            { QEvent::MouseButtonRelease, Qt::LeftButton, 90 } }
                                      << true << 1;
        QTest::newRow("two clicks apart")
            << Steps { leftPress, leftRelease, { QEvent::MouseButtonPress, Qt::LeftButton, later },
                   { QEvent::MouseButtonRelease, Qt::LeftButton, later + 10 } }
            << true << 2;
        // The third press at 160 ms opens the page again, giving 2.
        QTest::newRow("triple click") << Steps { leftPress, leftRelease,
            { QEvent::MouseButtonPress, Qt::LeftButton, 80 }, { QEvent::MouseButtonDblClick, Qt::LeftButton, 80 },
            { QEvent::MouseButtonRelease, Qt::LeftButton, 90 }, { QEvent::MouseButtonPress, Qt::LeftButton, 160 } }
                                      << true << 2;
        // The right click between them breaks the pairing, so the left press at 80 ms counts as a
        // new click.
        QTest::newRow("right press between two left presses") << Steps { leftPress, leftRelease,
            { QEvent::MouseButtonPress, Qt::RightButton, 40 }, { QEvent::MouseButtonRelease, Qt::RightButton, 50 },
            { QEvent::MouseButtonPress, Qt::LeftButton, 80 } } << true
                                                              << 2;
        QTest::newRow("left press on plain text") << Steps { leftPress } << false << 0;
    }

    void pointerGestures()
    {
        QFETCH(QList<PointerStep>, steps);
        QFETCH(bool, onAddress);
        QFETCH(int, pagesOpened);
        ViewFixture fixture;
        fixture.setText(QStringLiteral("Report Generated By https://www.orvalith.example.com/\n\nName :- ADA"));
        QVERIFY(modRTB::EnableLinkDetection(*fixture.view, *fixture.owner, fixture.services));

        const QPoint position
            = fixture.pointInside(onAddress ? QStringLiteral("orvalith.example") : QStringLiteral("Generated"));
        // The clock is static and advances 100 seconds for each row, so no press in one row can
        // pair with a press from the row before.
        static quint64 clock = 1'000'000;
        clock += 100'000; // every gesture well apart from the one before
        for (const PointerStep& step : steps)
            sendMouse(fixture.viewport(), step, position, clock);

        QCOMPARE(fixture.services.openedUrls.size(), pagesOpened);
        for (const QUrl& opened : std::as_const(fixture.services.openedUrls))
            QCOMPARE(opened, QUrl(QStringLiteral("https://www.orvalith.example.com/")));
    }

    // The filter only watches: the view still gets the press and puts its
    // cursor where the user clicked.
    void pressStillReachesTheView()
    {
        ViewFixture fixture;
        fixture.setText(QStringLiteral("Report Generated By https://www.orvalith.example.com/"));
        QVERIFY(modRTB::EnableLinkDetection(*fixture.view, *fixture.owner, fixture.services));
        const QPoint position = fixture.pointInside(QStringLiteral("example"), 3);
        // The cursor starts at the beginning, so a cursor near the clicked character afterwards
        // can only come from the view handling the press.
        fixture.view->moveCursor(QTextCursor::Start);

        QTest::mousePress(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, position);
        QTest::mouseRelease(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, position);

        QCOMPARE(fixture.services.openedUrls, urls({ "https://www.orvalith.example.com/" }));
        const int expected = int(fixture.view->toPlainText().indexOf(QStringLiteral("example")));
        // One character of slack, because the press may land on either side of the character's
        // middle.
        QVERIFY2(qAbs(fixture.view->textCursor().position() - (expected + 3)) <= 1,
            qPrintable(QString::number(fixture.view->textCursor().position())));
    }

    // What counts as the address under the pointer.
    void addressUnderThePointer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("expected"); // empty: nothing opens

        const QString twoAddresses = QStringLiteral("See https://a.example.org/x and www.b.example.net. Thanks");
        QTest::newRow("first of two") << twoAddresses << QStringLiteral("a.example.org")
                                      << QStringLiteral("https://a.example.org/x");
        QTest::newRow("bare www host") << twoAddresses << QStringLiteral("b.example.net")
                                       << QStringLiteral("http://www.b.example.net");
        QTest::newRow("full stop after the address") << twoAddresses << QStringLiteral(". Thanks") << QString();
        QTest::newRow("word between the addresses") << twoAddresses << QStringLiteral("and ") << QString();
        // Parentheses that enclose the address are left out of it.
        QTest::newRow("parentheses around it")
            << QStringLiteral("(see https://c.example.org/page)") << QStringLiteral("c.example.org")
            << QStringLiteral("https://c.example.org/page");
        // A parenthesised part inside the path stays in the address.
        QTest::newRow("parentheses inside it")
            << QStringLiteral("https://en.example.org/wiki/Tree_(Kabbalah) today") << QStringLiteral("wiki")
            << QStringLiteral("https://en.example.org/wiki/Tree_(Kabbalah)");
        QTest::newRow("scheme without host")
            << QStringLiteral("just https:// here") << QStringLiteral("https") << QString();
        // A www that follows a letter does not start an address.
        QTest::newRow("www inside a word")
            << QStringLiteral("awww.example.com") << QStringLiteral("example") << QString();
    }

    void addressUnderThePointer()
    {
        QFETCH(QString, text);
        QFETCH(QString, clicked);
        QFETCH(QString, expected);
        ViewFixture fixture;
        fixture.setText(text);
        QVERIFY(modRTB::EnableLinkDetection(*fixture.view, *fixture.owner, fixture.services));

        QTest::mousePress(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.pointInside(clicked, 1));

        if (expected.isEmpty())
            QCOMPARE(fixture.services.openedUrls, QList<QUrl>());
        else
            QCOMPARE(fixture.services.openedUrls, QList<QUrl> { QUrl(expected) });
    }

    void linkLengthLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("opens");

        // An address exactly kLinkTextLimit characters long opens; one character more opens
        // nothing.
        QTest::newRow("at the limit") << modRTB::kLinkTextLimit << true;
        QTest::newRow("one beyond") << modRTB::kLinkTextLimit + 1 << false;
        QTest::newRow("far beyond") << 5000 << false;
    }

    void linkLengthLimit()
    {
        QFETCH(int, length);
        QFETCH(bool, opens);
        const QString start = QStringLiteral("https://long.example.org/");
        // The 25-character prefix is padded with 'a' up to the full length: 5000 gives the prefix
        // followed by 4975 letters.
        const QString address = start + QString(length - start.size(), QLatin1Char('a'));
        ViewFixture fixture;
        fixture.setText(QStringLiteral("Go ") + address + QStringLiteral(" now"));
        QVERIFY(modRTB::EnableLinkDetection(*fixture.view, *fixture.owner, fixture.services));

        // The click lands 10 characters into the prefix, near the start of the address, whatever
        // its length.
        QTest::mousePress(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.pointInside(start, 10));

        QCOMPARE(fixture.services.openedUrls, opens ? QList<QUrl> { QUrl(address) } : QList<QUrl>());
    }

    // Text arrives after attaching, run by run, as the report is composed.
    void textInsertedAfterAttachingBecomesLinks()
    {
        ViewFixture fixture;
        QVERIFY(modRTB::EnableLinkDetection(*fixture.view, *fixture.owner, fixture.services));
        QTextCharFormat purple;
        purple.setForeground(QColor(128, 0, 128));
        QTextCursor cursor(fixture.view->document());
        // Text arrives after attaching, in three runs, with the address split across the first two
        // runs and the second run purple.
        cursor.insertText(QStringLiteral("Report Generated By https://www.orv"));
        cursor.insertText(QStringLiteral("alith.example.com/"), purple);
        cursor.insertText(QStringLiteral("\n\nthe end"));

        QTest::mousePress(
            fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.pointInside(QStringLiteral("www.orv"), 3));
        // A press on either run opens the whole address, so detection must read across the run
        // boundary.
        QTest::mousePress(
            fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.pointInside(QStringLiteral("alith"), 1));

        QCOMPARE(fixture.services.openedUrls,
            urls({ "https://www.orvalith.example.com/", "https://www.orvalith.example.com/" }));
        // The whole address shows as a link and keeps its colours; the words
        // before it and the next paragraph do not.
        const QString text = fixture.view->toPlainText();
        const int address = int(text.indexOf(QStringLiteral("https")));
        // Adding 5, the length of ".com/", gives the first position after the address.
        const int addressEnd = int(text.indexOf(QStringLiteral(".com/")) + 5);
        for (int position = address; position < addressEnd; ++position)
            QVERIFY2(shownAsLink(*fixture.view, position), qPrintable(QString::number(position)));
        QVERIFY(!shownAsLink(*fixture.view, address - 1));
        QVERIFY(!shownAsLink(*fixture.view, int(text.indexOf(QStringLiteral("the end")))));
        // The first run is 15 characters from "https", so address + 25 falls inside the
        // 18-character purple run, whose colour must survive.
        QCOMPARE(charFormatAt(*fixture.view->document(), address + 25).foreground().color(), QColor(128, 0, 128));
    }

    // Editing follows the text: a changed address opens as it reads now, and
    // text that is no longer an address opens nothing.
    void editedAddressesAreDetectedAgain_data()
    {
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("expected");

        QTest::newRow("host changed") << QStringLiteral("old") << QStringLiteral("new") << QStringLiteral("new.example")
                                      << QStringLiteral("http://www.new.example.com");
        // A blank after "www" leaves no address to open.
        QTest::newRow("address broken by a blank")
            << QStringLiteral("www.") << QStringLiteral("www ") << QStringLiteral("old.example") << QString();
        // Typing over plain text creates an address; a scheme other than http is kept as written.
        QTest::newRow("address typed into plain text")
            << QStringLiteral("Go to") << QStringLiteral("ftp://go.example.org") << QStringLiteral("go.example")
            << QStringLiteral("ftp://go.example.org");
    }

    void editedAddressesAreDetectedAgain()
    {
        QFETCH(QString, replaced);
        QFETCH(QString, replacement);
        QFETCH(QString, clicked);
        QFETCH(QString, expected);
        ViewFixture fixture;
        fixture.setText(QStringLiteral("Go to www.old.example.com now"));
        QVERIFY(modRTB::EnableLinkDetection(*fixture.view, *fixture.owner, fixture.services));

        QTextCursor cursor(fixture.view->document());
        const int start = int(fixture.view->toPlainText().indexOf(replaced));
        cursor.setPosition(start);
        cursor.setPosition(start + int(replaced.size()), QTextCursor::KeepAnchor);
        // insertText replaces the selection made by the two setPosition calls, so the edit runs
        // through the document's normal change path.
        cursor.insertText(replacement);
        QTest::mousePress(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.pointInside(clicked, 1));

        QCOMPARE(fixture.services.openedUrls, expected.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(expected) });
    }

    void pointerTurnsToHandOverLinks()
    {
        ViewFixture fixture;
        fixture.setText(QStringLiteral("Report Generated By https://www.orvalith.example.com/"));
        QVERIFY(modRTB::EnableLinkDetection(*fixture.view, *fixture.owner, fixture.services));
        const PointerStep move { QEvent::MouseMove, Qt::NoButton, 0 };

        // Timestamps 1, 2 and 3 only need to rise from move to move.
        sendMouse(fixture.viewport(), move, fixture.pointInside(QStringLiteral("orvalith")), 1);
        QCOMPARE(fixture.viewport()->cursor().shape(), Qt::PointingHandCursor);
        sendMouse(fixture.viewport(), move, fixture.pointInside(QStringLiteral("Generated")), 2);
        QCOMPARE(fixture.viewport()->cursor().shape(), Qt::IBeamCursor);
        sendMouse(fixture.viewport(), move, fixture.pointInside(QStringLiteral("orvalith")), 3);
        modRTB::DisableLinkDetection();
        // The last move left the hand over the link, so detaching must put the I-beam pointer back
        // itself.
        QCOMPARE(fixture.viewport()->cursor().shape(), Qt::IBeamCursor);
    }

    // One view at a time: a second attach, to another view or the same one,
    // is refused and leaves the first attachment working, once per click.
    void secondAttachIsRefused()
    {
        ViewFixture first;
        ViewFixture second;
        const QString text = QStringLiteral("Visit https://www.orvalith.example.com/ today");
        first.setText(text);
        second.setText(text);

        QVERIFY(modRTB::EnableLinkDetection(*first.view, *first.owner, first.services));
        QVERIFY(!modRTB::EnableLinkDetection(*second.view, *second.owner, second.services));
        // A second attach is refused for the same view too, not only for another view.
        QVERIFY(!modRTB::EnableLinkDetection(*first.view, *first.owner, first.services));
        QCOMPARE(LinkDetectionProbe::attachedHandlerCount(), 1);
        QCOMPARE(LinkDetectionProbe::attachedView(), first.view);

        QTest::mousePress(
            second.viewport(), Qt::LeftButton, Qt::NoModifier, second.pointInside(QStringLiteral("orvalith")));
        QTest::mousePress(
            first.viewport(), Qt::LeftButton, Qt::NoModifier, first.pointInside(QStringLiteral("orvalith")));

        QCOMPARE(second.services.openedUrls, QList<QUrl>());
        QCOMPARE(first.services.openedUrls, urls({ "https://www.orvalith.example.com/" }));
        // "Visit " is 6 characters, so position 8 falls inside the second view's "https"; a
        // refused attach must not underline it.
        QVERIFY(!shownAsLink(*second.view, 8));
    }

    // The links never touch the document: every character keeps the format
    // it was composed with, while attached and after. Detaching ends the
    // underlines and the clicks.
    void documentFormatsStayAsComposed()
    {
        ViewFixture fixture;
        QTextCursor cursor(fixture.view->document());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat underlinedPurple;
        underlinedPurple.setFontUnderline(true);
        underlinedPurple.setForeground(QColor(128, 0, 128));
        cursor.insertText(QStringLiteral("Title https://www."), bold);
        cursor.insertText(QStringLiteral("orvalith.example"), underlinedPurple);
        cursor.insertText(QStringLiteral(".com/ end"));
        const QTextDocument& document = *fixture.view->document();
        QList<QTextCharFormat> before;
        // characterCount includes the final paragraph separator, so subtracting 1 keeps every
        // position on real text.
        for (int position = 0; position < document.characterCount() - 1; ++position)
            before.append(charFormatAt(document, position));

        const auto formatsUnchanged = [&] {
            for (int position = 0; position < document.characterCount() - 1; ++position) {
                if (charFormatAt(document, position) != before.at(position))
                    return false;
            }
            return true;
        };

        QVERIFY(modRTB::EnableLinkDetection(*fixture.view, *fixture.owner, fixture.services));
        // "Title " is 6 characters, so position 8 lies in the bold part of the address and must
        // show as a link even though the document has no underline there.
        QVERIFY(shownAsLink(*fixture.view, 8));
        QVERIFY(formatsUnchanged());
        modRTB::DisableLinkDetection();
        QCOMPARE(LinkDetectionProbe::attachedHandlerCount(), 0);
        QCOMPARE(LinkDetectionProbe::attachedView(), nullptr);

        QVERIFY(formatsUnchanged());
        QVERIFY(!shownAsLink(*fixture.view, 8));
        QTest::mousePress(
            fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.pointInside(QStringLiteral("orvalith")));
        QCOMPARE(fixture.services.openedUrls, QList<QUrl>());
        // Detaching twice, or without attaching, does nothing.
        modRTB::DisableLinkDetection();
        QCOMPARE(LinkDetectionProbe::attachedHandlerCount(), 0);
    }

    // An owner destroyed while attached takes its handler along, and the
    // module is free for the next view.
    void destroyingTheOwnerDetaches()
    {
        auto gone = std::make_unique<ViewFixture>();
        QVERIFY(modRTB::EnableLinkDetection(*gone->view, *gone->owner, gone->services));
        // Resetting owner deletes the window and its child view; the handler must go with them
        // without any DisableLinkDetection call.
        gone->owner.reset();
        QCOMPARE(LinkDetectionProbe::attachedHandlerCount(), 0);
        QCOMPARE(LinkDetectionProbe::attachedView(), nullptr);

        ViewFixture next;
        next.setText(QStringLiteral("https://www.orvalith.example.com/"));
        // The module must be free again, so attaching to a new view succeeds.
        QVERIFY(modRTB::EnableLinkDetection(*next.view, *next.owner, next.services));
        QTest::mousePress(
            next.viewport(), Qt::LeftButton, Qt::NoModifier, next.pointInside(QStringLiteral("orvalith")));
        QCOMPARE(next.services.openedUrls, urls({ "https://www.orvalith.example.com/" }));
    }

    // Undo and redo work on the text alone; the links follow it.
    void undoTakesBackTheLink()
    {
        ViewFixture fixture;
        fixture.setText(QStringLiteral("Go now"));
        QVERIFY(modRTB::EnableLinkDetection(*fixture.view, *fixture.owner, fixture.services));
        QTextCursor cursor(fixture.view->document());
        cursor.setPosition(3);
        // Inserting at 3 puts the address after "Go " with a trailing blank, so position 5 is
        // inside "www".
        cursor.insertText(QStringLiteral("www.orvalith.example.com "));
        QVERIFY(shownAsLink(*fixture.view, 5));

        fixture.view->undo();
        QCOMPARE(fixture.view->toPlainText(), QStringLiteral("Go now"));
        // After undo, position 3 is the "n" of "now" and must not show as a link.
        QVERIFY(!shownAsLink(*fixture.view, 3));
        fixture.view->redo();
        QCOMPARE(fixture.view->toPlainText(), QStringLiteral("Go www.orvalith.example.com now"));
        QVERIFY(shownAsLink(*fixture.view, 5));
        QTest::mousePress(
            fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.pointInside(QStringLiteral("orvalith")));
        QCOMPARE(fixture.services.openedUrls, urls({ "http://www.orvalith.example.com" }));
    }
};

// QTEST_MAIN creates the application object that the shown widgets and style hints need.
QTEST_MAIN(tst_modRTB)
#include "tst_modrtb.moc"
