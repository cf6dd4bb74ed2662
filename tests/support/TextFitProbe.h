#pragma once

#include "DisplayStyle.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <vector>

// Whether every text a shown window puts on screen can be read whole, at the
// fonts actually in use: each label's text fits its contents rectangle (the
// word-wrapped height included), each text box shows its text or can scroll
// to the rest, nothing is clipped by a container or covered by a panel above
// it, and no two texts overlap or run into each other on a line. The
// diagram's painted captions count as texts too: they must lie inside the
// diagram and clear of each other.
namespace TextFitProbe {

struct ShownText {
    QString name;
    QRect rect; // in the window's coordinates
    int gap; // the room it needs beside another text on its line: a blank
};

inline QString nameOf(const QWidget& widget, const QString& text)
{
    return widget.objectName().isEmpty() ? QLatin1Char('"') + text + QLatin1Char('"') : widget.objectName();
}

inline QString size(const QRect& rect) { return QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height()); }

// True when every pixel of `rect` (in the widget's coordinates) is on screen:
// inside every container and under no opaque widget stacked above.
inline bool wholeOnScreen(const QWidget& widget, const QRect& rect)
{
    return QRegion(rect).subtracted(widget.visibleRegion()).isEmpty();
}

// The rows a single line of text inks, its underline included, across the
// width it advances, when its line box is `line`. (Line boxes leave room
// above the capitals that a bar may cover, and a glyph may overhang its
// advance by a pixel at a side, as any label's does.) A wrapped text is
// judged by its lines' boxes.
inline QRect inkOf(const QFontMetrics& metrics, const QFont& font, const QRect& line, const QString& text)
{
    const int baseline = line.top() + metrics.ascent();
    const QRect glyphs = metrics.tightBoundingRect(text).translated(0, baseline);
    int bottom = glyphs.bottom();
    if (font.underline())
        bottom = std::max(bottom, baseline + metrics.underlinePos() + metrics.lineWidth() - 1);
    return QRect(QPoint(line.left(), glyphs.top()), QPoint(line.right(), bottom));
}

inline void checkLabel(const QWidget& window, const QLabel& label, std::vector<ShownText>& texts, QStringList& problems)
{
    const QString text = label.text();
    if (text.isEmpty() || label.visibleRegion().isEmpty())
        return;
    const int margin = label.margin();
    const QRect box = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QFontMetrics metrics(label.font());
    const QRect needed = metrics.boundingRect(box, flags, text);
    const QString name = nameOf(label, text);
    const QRect shown = label.wordWrap() ? needed : inkOf(metrics, label.font(), needed, text);
    if (!box.contains(needed))
        problems << QStringLiteral("%1 is cut: its text needs %2, its box is %3").arg(name, size(needed), size(box));
    else if (!wholeOnScreen(label, shown))
        problems << QStringLiteral("%1 is clipped or covered").arg(name);
    texts.push_back({ name, shown.translated(label.mapTo(&window, QPoint(0, 0))), metrics.horizontalAdvance(u' ') });
}

inline QString textOf(const QAbstractScrollArea& box)
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&box))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&box))
        return rich->toPlainText();
    return {};
}

inline void checkTextBox(
    const QWidget& window, const QAbstractScrollArea& box, std::vector<ShownText>& texts, QStringList& problems)
{
    // The box's own region is only its frame: the page it shows is its viewport.
    const QString text = textOf(box);
    if (text.isEmpty() || box.viewport()->visibleRegion().isEmpty())
        return;
    const QString name = nameOf(box, text.left(20));
    const QWidget* viewport = box.viewport();
    if (!wholeOnScreen(*viewport, viewport->rect()))
        problems << QStringLiteral("%1 is clipped or covered").arg(name);
    // Text past the box's edge is readable only through a scroll bar on
    // show. The wrapped text's height says so by itself, whatever the box
    // has laid out yet; the scroll bars' ranges say so as the box lays out.
    const auto* plain = qobject_cast<const QPlainTextEdit*>(&box);
    const int margin = plain ? qRound(plain->document()->documentMargin()) : 0;
    const QRect page = viewport->rect().adjusted(margin, margin, -margin, -margin);
    const int height
        = QFontMetrics(box.font()).boundingRect(QRect(0, 0, page.width(), 1 << 20), Qt::TextWordWrap, text).height();
    const bool taller = height > page.height() || box.verticalScrollBar()->maximum() > 0;
    // A wrapping box has no text past its right edge, whatever its range says.
    const auto* rich = qobject_cast<const QTextEdit*>(&box);
    const bool wraps
        = plain ? plain->lineWrapMode() != QPlainTextEdit::NoWrap : rich && rich->lineWrapMode() != QTextEdit::NoWrap;
    const bool wider = !wraps && box.horizontalScrollBar()->maximum() > 0;
    if ((taller && !box.verticalScrollBar()->isVisible()) || (wider && !box.horizontalScrollBar()->isVisible()))
        problems << QStringLiteral("%1 is cut: its text is larger than the box, which shows no scroll bar to reach it")
                        .arg(name);
    texts.push_back({ name, QRect(box.mapTo(&window, QPoint(0, 0)), box.size()),
        QFontMetrics(box.font()).horizontalAdvance(u' ') });
}

// The lines of a painted caption, as the diagram draws them.
inline QRect paintedTextRect(const TreeDiagramProbe::Item& item, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const bool wrapped
        = item.kind == TreeDiagramProbe::ItemKind::SphereLabel || item.kind == TreeDiagramProbe::ItemKind::HintCaption;
    if (!wrapped)
        return QRectF(item.box.topLeft(), QSizeF(metrics.horizontalAdvance(item.caption), metrics.height()))
            .toAlignedRect();
    QRectF all;
    qreal top = item.box.top();
    for (const QString& line : wrapLabelCaption(item.caption, metrics, item.box.width())) {
        const qreal width = metrics.horizontalAdvance(line);
        if (width > 0) {
            const QRectF lineRect(item.box.center().x() - width / 2, top, width, metrics.height());
            all = all.isNull() ? lineRect : all.united(lineRect);
        }
        top += metrics.height();
    }
    return all.toAlignedRect();
}

inline void checkDiagram(
    const QWidget& window, const TreeDiagram& diagram, std::vector<ShownText>& texts, QStringList& problems)
{
    if (diagram.visibleRegion().isEmpty())
        return;
    using TreeDiagramProbe::ItemKind;
    for (const TreeDiagramProbe::Item& item : TreeDiagramProbe::items(diagram)) {
        if (item.caption.isEmpty() || !item.visible)
            continue;
        const QFont font = display::displayFont(display::kNormalPoints,
            item.kind == ItemKind::PathNameLabel ? display::Underline::Yes : display::Underline::No);
        const QRect rect = paintedTextRect(item, font);
        if (!wholeOnScreen(diagram, rect))
            problems << QStringLiteral("%1 (\"%2\") runs past the diagram's edge").arg(item.name, item.caption);
        texts.push_back({ item.name, rect.translated(diagram.mapTo(&window, QPoint(0, 0))),
            QFontMetrics(font).horizontalAdvance(u' ') });
    }
}

// Two texts collide when they overlap, or when they share a line and less
// than a blank lies between them, so that they read as one.
inline bool collide(const ShownText& one, const ShownText& two)
{
    const int gap = std::max(one.gap, two.gap);
    return one.rect.adjusted(-gap, 0, gap, 0).intersects(two.rect);
}

// What is wrong with the texts the shown window shows now; empty when all is well.
inline QStringList problems(const QWidget& window)
{
    // Boxes show or hide their scroll bars as they lay out, in the event loop.
    QCoreApplication::processEvents();
    QStringList found;
    std::vector<ShownText> texts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(window, *label, texts, found);
        else if (const auto* box = qobject_cast<const QAbstractScrollArea*>(widget))
            checkTextBox(window, *box, texts, found);
        else if (const auto* diagram = qobject_cast<const TreeDiagram*>(widget))
            checkDiagram(window, *diagram, texts, found);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (collide(texts[i], texts[j]))
                found << QStringLiteral("%1 and %2 run into each other").arg(texts[i].name, texts[j].name);
        }
    }
    return found;
}

} // namespace TextFitProbe
