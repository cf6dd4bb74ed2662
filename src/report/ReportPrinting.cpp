#include "ReportPrinting.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// The margins a printer gets when it brings none of its own.
constexpr QMarginsF kDefaultMarginsMillimetres { 20, 20, 20, 20 };

// Lays a copy of the document out on the printer's pages and paints them one
// by one. Unlike QTextDocument::print, nothing is added to the text: no page
// numbers, no margins beyond the printer's.
void printDocument(const QTextDocument& source, QPrinter& printer)
{
    if (printer.pageLayout().margins(QPageLayout::Millimeter).isNull())
        printer.setPageMargins(kDefaultMarginsMillimetres, QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return; // a printer that cannot start prints nothing, and says nothing

    const std::unique_ptr<QTextDocument> pages(source.clone());
    // Laid out with the printer's own metrics, point sizes come out true on paper.
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDocumentMargin(0);
    const QSizeF pageSize(printer.width(), printer.height());
    pages->setPageSize(pageSize);

    const int pageCount = pages->pageCount();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            printer.newPage();
        const QRectF area(QPointF(0, page * pageSize.height()), pageSize);
        painter.save();
        painter.translate(0, -area.top());
        // A line that the layout moves to the next page starts exactly on the
        // page boundary, and a line may end exactly on it. Painting stops one
        // device pixel short of each boundary, or such a line would also be
        // painted on the neighbouring page: clipped out of sight, yet present
        // in the file for anyone who searches or copies its text.
        pages->drawContents(&painter, area.adjusted(0, 1, 0, -1));
        painter.restore();
    }
}

} // namespace

std::unique_ptr<QTextDocument> SelectionDocument(const QTextEdit& view)
{
    const QTextCursor selection = view.textCursor();
    if (!selection.hasSelection())
        return nullptr;
    const QTextDocument& source = *view.document();
    auto fragment = std::make_unique<QTextDocument>();
    // Text without a font of its own prints in the view's font, as it shows.
    fragment->setDefaultFont(source.defaultFont());
    fragment->setDefaultStyleSheet(source.defaultStyleSheet());
    fragment->setDefaultTextOption(source.defaultTextOption());
    fragment->setUseDesignMetrics(source.useDesignMetrics());
    QTextCursor(fragment.get()).insertFragment(selection.selection());
    return fragment;
}

void PrintTextView(const QTextEdit& view, QPrinter& printer)
{
    if (const std::unique_ptr<QTextDocument> selection = SelectionDocument(view))
        printDocument(*selection, printer);
    else
        printDocument(*view.document(), printer);
}
