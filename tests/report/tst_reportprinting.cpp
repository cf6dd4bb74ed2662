/*
 * Tests selectionDocument and printSelectionOrDocument on a QTextEdit fixture of 200 paragraphs,
 * each a bold black heading run followed by a normal purple value run. The copy test checks three
 * things against the view: the selected text, the default font, and each character's weight and
 * colour. The print tests write to a PDF in a temporary folder and read it back through PdfProbe's
 * text, page count and first-word height. Each print test skips when PdfProbe reports its tools
 * missing. One print test also checks that printing leaves the view's text and cursor as they
 * were.
 */
#include "PdfProbe.h"
#include "ReportPrinting.h"
#include "RequiredTool.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Two hundred paragraphs at 9.75 points spill over several pages, and the print test checks each
// of them by number.
constexpr int kLineCount = 200;

// Zero-pads to three digits, so 7 becomes "007". Unpadded, "value 1" would also match "value 10"
// and "value 100", and the per-paragraph counts in the print test could not be exactly one.
QString lineNumber(int line) { return QStringLiteral("%1").arg(line, 3, 10, QLatin1Char('0')); }

// A view holding a document far longer than one page: each paragraph is a
// bold black heading run "Line 007 :- " followed by a purple value run
// "value 007", the way a report alternates its formats.
class LongDocumentView {
public:
    // The font is set on the view, so the document's default font is what selectionDocument is
    // expected to carry over. printedTextKeepsItsPointSize passes 24 instead of 9.75.
    explicit LongDocumentView(qreal pointSize = 9.75)
    {
        QFont font(QStringLiteral("Verdana"));
        font.setPointSizeF(pointSize);
        view.setFont(font);
        QTextCharFormat heading;
        heading.setFontWeight(QFont::Bold);
        heading.setForeground(QColor(0, 0, 0));
        QTextCharFormat value;
        value.setFontWeight(QFont::Normal);
        value.setForeground(QColor(128, 0, 128));
        QTextCursor cursor(view.document());
        for (int line = 1; line <= kLineCount; ++line) {
            // Only paragraphs after the first open a new block. Block number n-1 therefore holds
            // line n, and the document has exactly kLineCount blocks with no empty block at the
            // end.
            if (line > 1)
                cursor.insertBlock();
            cursor.insertText(QStringLiteral("Line %1 :- ").arg(lineNumber(line)), heading);
            cursor.insertText(QStringLiteral("value %1").arg(lineNumber(line)), value);
        }
    }

    // Selects from the start of paragraph `first` to the end of paragraph
    // `last` (both counted from 1).
    void selectLines(int first, int last)
    {
        // findBlockByNumber counts from 0, hence the minus one on both ends.
        const QTextBlock from = view.document()->findBlockByNumber(first - 1);
        const QTextBlock to = view.document()->findBlockByNumber(last - 1);
        select(from.position(), to.position() + to.length() - 1);
    }

    void selectText(const QString& text)
    {
        // Takes the first occurrence in the plain text. Its offsets equal cursor positions here
        // because the document holds only text and one-character block separators.
        const int start = int(view.toPlainText().indexOf(text));
        QVERIFY(start >= 0);
        select(start, start + int(text.size()));
    }

    // Anchors at start and moves to end, so the selection runs forward. The print test later
    // compares both anchor and position with these values.
    void select(int start, int end)
    {
        QTextCursor cursor(view.document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
    }

    QTextEdit view;
};

// Walks the fragments of the block that holds position and returns the format of the fragment
// containing it. It returns a default format when none does, as at a block separator.
QTextCharFormat charFormatAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return fragment.charFormat();
    }
    return {};
}

} // namespace

class tst_ReportPrinting : public QObject {
    Q_OBJECT

private slots:
    // With nothing selected, selectionDocument must return no document at all rather than a copy
    // of the whole view.
    void selectionDocumentIsNullWithoutSelection()
    {
        LongDocumentView fixture;
        QVERIFY(!selectionDocument(fixture.view.textCursor()));
    }

    void selectionDocumentKeepsTextAndFormatting_data()
    {
        QTest::addColumn<QString>("firstWords");
        QTest::addColumn<QString>("lastWords");

        // Each row selects from firstWords to the end of lastWords, both searched from paragraph
        // 12 onward. The first row stays inside one purple run, the second starts in a bold
        // heading and ends in a value, and the third spans paragraphs 12 to 15 with their breaks.
        QTest::newRow("inside one value run") << QStringLiteral("value 0") << QStringLiteral("value 012");
        QTest::newRow("heading into value") << QStringLiteral("ne 012 :- ") << QStringLiteral("ne 012 :- val");
        QTest::newRow("across paragraphs") << QStringLiteral("012 :- value 012") << QStringLiteral("Line 015 :- va");
    }

    void selectionDocumentKeepsTextAndFormatting()
    {
        QFETCH(QString, firstWords);
        QFETCH(QString, lastWords);
        LongDocumentView fixture;
        const QString plain = fixture.view.toPlainText();
        const int start = int(plain.indexOf(firstWords, plain.indexOf(QStringLiteral("Line 012"))));
        const int end = int(plain.indexOf(lastWords, start) + lastWords.size());
        QVERIFY(start >= 0 && end > start);
        fixture.select(start, end);

        const std::unique_ptr<QTextDocument> fragment = selectionDocument(fixture.view.textCursor());
        QVERIFY(fragment);
        // The copy must hold exactly the selected characters, block breaks included, and nothing
        // more.
        QCOMPARE(fragment->toPlainText(), plain.mid(start, end - start));
        QCOMPARE(fragment->defaultFont(), fixture.view.document()->defaultFont());
        // Every character keeps the weight and colour it has in the view.
        const QTextDocument& source = *fixture.view.document();
        for (int offset = 0; offset < end - start; ++offset) {
            // Block separators have no fragment in charFormatAt, so they are skipped rather than
            // compared as default formats.
            if (plain.at(start + offset) == QLatin1Char('\n'))
                continue;
            const QTextCharFormat original = charFormatAt(source, start + offset);
            const QTextCharFormat copied = charFormatAt(*fragment, offset);
            QCOMPARE(copied.fontWeight(), original.fontWeight());
            QCOMPARE(copied.foreground().color(), original.foreground().color());
        }
    }

    // The rows cover four cases: no selection under both print ranges, a selection inside one
    // paragraph, and whole paragraphs over several pages. Where there is a selection, it alone is
    // printed even though the printer's range is All.
    void printsSelectionAloneOrWholeDocument_data()
    {
        QTest::addColumn<int>("firstLine"); // 0: nothing selected
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<QString>("selectedWords"); // instead of lines, when not empty
        QTest::addColumn<int>("printerRange");
        QTest::addColumn<QStringList>("expectedInOrder");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("severalPages");

        const int all = int(QPrinter::AllPages);
        const int selection = int(QPrinter::Selection);
        const QStringList wholeDocument { QStringLiteral("Line 001 :- value 001"),
            QStringLiteral("Line 100 :- value 100"), QStringLiteral("Line 200 :- value 200") };
        // With nothing selected, the whole document prints on several pages, and the next row
        // shows this holds even when the printer's range is Selection.
        QTest::newRow("nothing selected") << 0 << 0 << QString() << all << wholeDocument << QStringList() << true;
        QTest::newRow("nothing selected, printer set to Selection")
            << 0 << 0 << QString() << selection << wholeDocument << QStringList() << true;
        // Only the selected words may print, on a single page, with neither the heading word
        // "Line" nor the neighbouring numbers 009 and 011.
        QTest::newRow("a few words, printer set to All")
            << 0 << 0 << QStringLiteral("010 :- value") << all << QStringList { QStringLiteral("010 :- value") }
            << QStringList { QStringLiteral("Line"), QStringLiteral("009"), QStringLiteral("011") } << false;
        QTest::newRow("lines over several pages")
            << 20 << 180 << QString() << all
            << QStringList { QStringLiteral("Line 020 :- value 020"), QStringLiteral("Line 180 :- value 180") }
            << QStringList { QStringLiteral("019"), QStringLiteral("181") } << true;
    }

    void printsSelectionAloneOrWholeDocument()
    {
        if (!PdfProbe::toolsAvailable())
            ORVALITH_SKIP_WITHOUT_TOOL("pdftotext and pdfinfo (poppler-utils) are needed to read the printed PDF back");
        QFETCH(int, firstLine);
        QFETCH(int, lastLine);
        QFETCH(QString, selectedWords);
        QFETCH(int, printerRange);
        QFETCH(QStringList, expectedInOrder);
        QFETCH(QStringList, absent);
        QFETCH(bool, severalPages);

        // selectedWords takes precedence over firstLine. With neither set, the view's cursor keeps
        // no selection.
        LongDocumentView fixture;
        if (!selectedWords.isEmpty())
            fixture.selectText(selectedWords);
        else if (firstLine > 0)
            fixture.selectLines(firstLine, lastLine);
        const QString textBefore = fixture.view.toPlainText();
        const QTextCursor selectionBefore = fixture.view.textCursor();

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdfPath = folder.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPrintRange(QPrinter::PrintRange(printerRange));
        printSelectionOrDocument(fixture.view.textCursor(), printer);

        const QString printed = PdfProbe::text(pdfPath);
        // Each expected string is searched after the end of the previous match, so the list checks
        // order as well as presence.
        qsizetype searchFrom = 0;
        for (const QString& expected : expectedInOrder) {
            const qsizetype found = printed.indexOf(expected, searchFrom);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + expected));
            searchFrom = found + expected.size();
        }
        // For a selection inside one paragraph, the text read back must equal the selected words
        // exactly.
        if (!selectedWords.isEmpty())
            QCOMPARE(printed, selectedWords);
        // Each paragraph reaches the paper exactly once, also where a page ends.
        if (selectedWords.isEmpty()) {
            for (int line = 1; line <= kLineCount; ++line) {
                // firstLine 0 stands for the whole document, so every paragraph is expected.
                // Otherwise only paragraphs firstLine to lastLine, inclusive, are expected.
                const bool selected = firstLine == 0 || (line >= firstLine && line <= lastLine);
                const QString value = QStringLiteral("value %1").arg(lineNumber(line));
                // Requiring a count of exactly one catches a paragraph missing as well as one
                // painted twice across a page break.
                QVERIFY2(printed.count(value) == (selected ? 1 : 0), qPrintable(value));
            }
        }
        for (const QString& word : absent)
            QVERIFY2(!printed.contains(word), qPrintable(QStringLiteral("printed beyond the selection: ") + word));
        const int pages = PdfProbe::pageCount(pdfPath);
        if (severalPages)
            QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
        else
            QCOMPARE(pages, 1);

        // Printing leaves the view as it was.
        QCOMPARE(fixture.view.toPlainText(), textBefore);
        // Anchor and position are compared separately, so a selection that printing cleared or
        // reversed fails even when the text is unchanged.
        QCOMPARE(fixture.view.textCursor().anchor(), selectionBefore.anchor());
        QCOMPARE(fixture.view.textCursor().position(), selectionBefore.position());
    }

    // The paper shows the view's point size, whatever the printer's resolution
    // and whether the whole document or a selection is printed.
    void printedTextKeepsItsPointSize_data()
    {
        QTest::addColumn<bool>("selectSomething");
        QTest::addColumn<int>("resolution");

        // Each printer mode is tried both with the whole document and with a selection of one
        // value run.
        QTest::newRow("whole document, high resolution") << false << int(QPrinter::HighResolution);
        QTest::newRow("selection, high resolution") << true << int(QPrinter::HighResolution);
        QTest::newRow("whole document, screen resolution") << false << int(QPrinter::ScreenResolution);
        QTest::newRow("selection, screen resolution") << true << int(QPrinter::ScreenResolution);
    }

    void printedTextKeepsItsPointSize()
    {
        if (!PdfProbe::toolsAvailable())
            ORVALITH_SKIP_WITHOUT_TOOL("pdftotext and pdfinfo (poppler-utils) are needed to read the printed PDF back");
        QFETCH(bool, selectSomething);
        QFETCH(int, resolution);
        // Far from any default size, so a lost font cannot pass for the right one.
        constexpr qreal pointSize = 24;
        LongDocumentView fixture(pointSize);
        if (selectSomething)
            fixture.selectText(QStringLiteral("value 003"));

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdfPath = folder.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer { QPrinter::PrinterMode(resolution) };
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printSelectionOrDocument(fixture.view.textCursor(), printer);

        // A word's box is a little taller than its point size: ascent plus descent.
        const double height = PdfProbe::firstWordHeight(pdfPath);
        // With 24 points the word's box must measure between 24 and 36, allowing half the point
        // size again for ascent and descent together.
        QVERIFY2(height >= pointSize && height <= pointSize * 1.5, qPrintable(QString::number(height)));
    }

    void wrappedParagraphsCrossPagesWithoutRepeating()
    {
        if (!PdfProbe::toolsAvailable())
            ORVALITH_SKIP_WITHOUT_TOOL("pdftotext and pdfinfo (poppler-utils) are needed to read the printed PDF back");
        // Three paragraphs of numbered words, each several pages long, so that
        // page breaks fall inside paragraphs, between two of their lines.
        QTextEdit view;
        QTextCursor cursor(view.document());
        QStringList words;
        for (int paragraph = 0; paragraph < 3; ++paragraph) {
            if (paragraph > 0)
                cursor.insertBlock();
            QStringList paragraphWords;
            for (int word = 0; word < 1500; ++word)
                paragraphWords.append(QStringLiteral("w%1").arg(words.size() + word, 4, 10, QLatin1Char('0')));
            cursor.insertText(paragraphWords.join(QLatin1Char(' ')));
            words += paragraphWords;
        }

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdfPath = folder.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printSelectionOrDocument(view.textCursor(), printer);

        // Four or more pages for three paragraphs means at least three page breaks against two
        // paragraph breaks, so at least one page break falls inside a paragraph.
        QVERIFY2(PdfProbe::pageCount(pdfPath) > 3, qPrintable(QString::number(PdfProbe::pageCount(pdfPath))));
        // Every line reaches the text of the file once, in order: a line
        // painted on two pages would repeat its words.
        QCOMPARE(PdfProbe::text(pdfPath), words.join(QLatin1Char(' ')));
    }
};

QTEST_MAIN(tst_ReportPrinting)
#include "tst_reportprinting.moc"
