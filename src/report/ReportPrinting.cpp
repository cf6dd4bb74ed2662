#include "ReportPrinting.h"

#include "TreePictureFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>

namespace {

// The margins a printer gets when it brings none of its own.
constexpr QMarginsF kDefaultMarginsMillimetres { 20, 20, 20, 20 };

} // namespace

QString readingDocumentTitle(const QString& personName)
{
    return QStringLiteral("Orvalith reading \u2013 %1").arg(personName);
}

QByteArray readingTreeSvg(const Reading& reading)
{
    return treeSvg(readingPicture(reading.highlight), readingDocumentTitle(QString::fromStdString(reading.personName)),
        treePictureDescription(reading));
}

QString proposedPdfPath(const QString& personName, const QString& documentsFolder, const QString& homeFolder)
{
    QString fileName = readingDocumentTitle(personName).trimmed();
    for (QChar& character : fileName) {
        if (character == QLatin1Char('/') || character == QLatin1Char('\\')
            || character.category() == QChar::Other_Control)
            character = QLatin1Char('-');
    }
    const QString folder
        = !documentsFolder.isEmpty() && QFileInfo(documentsFolder).isDir() ? documentsFolder : homeFolder;
    return QDir(folder).filePath(fileName + QStringLiteral(".pdf"));
}

// Lays a copy of the document out on the printer's pages and paints them one
// by one. Unlike QTextDocument::print, nothing is added to the text: no page
// numbers, no margins beyond the printer's.
bool printDocument(const QTextDocument& source, QPagedPaintDevice& printer, const PictureAbove* above)
{
    if (printer.pageLayout().margins(QPageLayout::Millimeter).isNull())
        printer.setPageMargins(kDefaultMarginsMillimetres, QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    const std::unique_ptr<QTextDocument> pages(source.clone());
    // The picture keeps its size on paper, unless the page is too small for
    // it; the first block's top margin makes room for it and a gap of a sixth
    // of an inch, so the text runs on below it as it would from the page top.
    qreal pictureScale = 1;
    if (above && !above->size.isEmpty()) {
        pictureScale = std::min({ printer.logicalDpiX() / 96.0, printer.width() / above->size.width(),
            printer.height() / above->size.height() });
        // Lengths in a document's formats are logical pixels, whatever the
        // device it is laid out for.
        QTextCursor first(pages.get());
        first.insertBlock(first.blockFormat(), first.charFormat());
        first.movePosition(QTextCursor::Start);
        QTextBlockFormat room;
        room.setLineHeight(
            (above->size.height() * pictureScale + printer.logicalDpiY() / 6.0) * 96.0 / printer.logicalDpiY(),
            QTextBlockFormat::FixedHeight);
        first.setBlockFormat(room);
    }

    // Laid out with the printer's own metrics, point sizes come out true on paper.
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDocumentMargin(0);
    const QSizeF pageSize(printer.width(), printer.height());
    pages->setPageSize(pageSize);

    // Each line goes on the page where it starts, and on no other. The layout
    // moves a line that would cross a page boundary to the next page, so a
    // line that starts on a page ends on it. Painting the page area through a
    // clip would not do: Qt also paints the line just above the area when its
    // paragraph runs on into the area, and a clipped line is out of sight but
    // still in the file, for anyone who searches or copies its text.
    const int pageCount = pages->pageCount();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            printer.newPage();
        if (page == 0 && above && !above->size.isEmpty()) {
            painter.save();
            painter.translate((pageSize.width() - above->size.width() * pictureScale) / 2, 0);
            painter.scale(pictureScale, pictureScale);
            above->paint(painter);
            painter.restore();
        }
        const qreal pageTop = page * pageSize.height();
        const qreal pageBottom = pageTop + pageSize.height();
        painter.save();
        painter.translate(0, -pageTop);
        for (QTextBlock block = pages->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            const QPointF origin = layout->position();
            for (int index = 0; index < layout->lineCount(); ++index) {
                const QTextLine line = layout->lineAt(index);
                const qreal top = origin.y() + line.y();
                if (top >= pageTop && top < pageBottom)
                    line.draw(&painter, origin);
            }
        }
        painter.restore();
    }
    return painter.end();
}

std::unique_ptr<QTextDocument> selectionDocument(const QTextCursor& selection)
{
    if (!selection.hasSelection() || !selection.document())
        return nullptr;
    const QTextDocument& source = *selection.document();
    auto fragment = std::make_unique<QTextDocument>();
    // Text without a font of its own prints in the source's font, as it shows.
    fragment->setDefaultFont(source.defaultFont());
    fragment->setDefaultStyleSheet(source.defaultStyleSheet());
    fragment->setDefaultTextOption(source.defaultTextOption());
    fragment->setUseDesignMetrics(source.useDesignMetrics());
    QTextCursor(fragment.get()).insertFragment(selection.selection());
    return fragment;
}

bool printSelectionOrDocument(const QTextCursor& cursor, QPagedPaintDevice& printer)
{
    if (const std::unique_ptr<QTextDocument> selection = selectionDocument(cursor))
        return printDocument(*selection, printer);
    return cursor.document() && printDocument(*cursor.document(), printer);
}
