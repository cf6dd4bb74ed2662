#pragma once

#include "WrappingPushButton.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

#include <functional>

// The birth-details, frame, report and About windows and the message boxes.
// (TextFitProbe.h reads the reading window's own contents, panels and
// diagram captions, which this walk leaves out.)
// Reads a window as a person reads it: every visible text of its labels,
// links, buttons, group captions, lists, text boxes and menu bar, laid out at
// the font the widget really has (whatever face stood in for the one asked
// for), and says where a text does not fit its widget, runs out of sight
// (past a container's edge or under another control), or overlaps another
// text. Text boxes and views that scroll fit by scrolling.
namespace WindowTextFitProbe {

struct PlacedText {
    const QWidget* widget;
    QString text;
    QRect inWindow; // where the text's ink lies, in the window's coordinates
};

struct Result {
    QStringList problems;
    QList<PlacedText> texts;
    QStringList faces; // the font faces the texts were laid out in
};

namespace detail {

    inline QString nameOf(const QWidget& widget)
    {
        const QString name = widget.objectName();
        return name.isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : name;
    }

    inline QString describe(const QRect& rect)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }

    // The part of the window where `widget` can be seen: its rectangle cut
    // by each of its containers'.
    inline QRect visibleArea(const QWidget& widget, const QWidget& window)
    {
        QRect area(widget.mapTo(&window, QPoint(0, 0)), widget.size());
        for (const QWidget* container = widget.parentWidget(); container && container != &window;
             container = container->parentWidget())
            area &= QRect(container->mapTo(&window, QPoint(0, 0)), container->size());
        return area & window.rect();
    }

    // The scrolled contents `widget` lies in, if any: what lies there is
    // reached by scrolling, so it is seen against the contents, not against
    // the part the window shows at the moment.
    inline const QWidget* scrolledContents(const QWidget& widget, const QWidget& window)
    {
        for (const QWidget* inner = &widget; inner && inner != &window; inner = inner->parentWidget()) {
            const QWidget* viewport = inner->parentWidget();
            const auto* area = viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
            if (area && area->viewport() == viewport)
                return inner;
        }
        return nullptr;
    }

    // True when the topmost control at the window point is `widget` or lies inside it.
    inline bool showsAt(const QWidget& widget, const QWidget& window, const QPoint& point)
    {
        const QWidget* found = window.childAt(point);
        if (!found)
            return &widget == &window;
        return found == &widget || widget.isAncestorOf(found);
    }

    inline bool laidOutAsDocument(const QLabel& label)
    {
        const bool selectable
            = label.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        const bool rich = label.textFormat() == Qt::RichText
            || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
        return selectable || rich;
    }

    class Walker {
    public:
        Walker(const QWidget& window, Result& result)
            : m_window(window)
            , m_result(result)
        {
        }

        // `inWidget` is where the text's ink lies in the widget; `room` is
        // where it may lie.
        void place(const QWidget& widget, const QString& text, const QRect& inWidget, const QRect& room)
        {
            const QString what = nameOf(widget) + QStringLiteral(" \"") + text.left(40) + QLatin1Char('"');
            const QFontInfo face(widget.font());
            if (!m_result.faces.contains(face.family()))
                m_result.faces.append(face.family());
            if (!room.contains(inWidget)) {
                m_result.problems.append(QStringLiteral("%1 needs %2 but has %3 (%4 %5 pt)")
                                             .arg(what, describe(inWidget), describe(room), face.family())
                                             .arg(face.pointSizeF()));
            }
            const QRect inWindow(widget.mapTo(&m_window, inWidget.topLeft()), inWidget.size());
            const QWidget* contents = scrolledContents(widget, m_window);
            const QWidget& seenIn = contents ? *contents : m_window;
            const QRect inView(widget.mapTo(&seenIn, inWidget.topLeft()), inWidget.size());
            const QRect visible = visibleArea(widget, seenIn);
            if (!visible.contains(inView)) {
                m_result.problems.append(
                    QStringLiteral("%1 at %2 runs out of sight of %3").arg(what, describe(inView), describe(visible)));
            } else {
                const QRect inner = inView.adjusted(1, 1, -1, -1).isValid() ? inView.adjusted(1, 1, -1, -1) : inView;
                for (const QPoint& point :
                    { inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(), inner.center() }) {
                    if (!showsAt(widget, seenIn, point)) {
                        const QWidget* above = seenIn.childAt(point);
                        m_result.problems.append(QStringLiteral("%1 is hidden at %2,%3 by %4")
                                                     .arg(what)
                                                     .arg(point.x())
                                                     .arg(point.y())
                                                     .arg(above ? nameOf(*above) : QStringLiteral("nothing")));
                        break;
                    }
                }
            }
            for (const PlacedText& other : std::as_const(m_result.texts)) {
                if (other.widget != &widget && other.inWindow.intersects(inWindow)) {
                    m_result.problems.append(QStringLiteral("%1 at %2 overlaps %3 \"%4\" at %5")
                                                 .arg(what, describe(inWindow), nameOf(*other.widget),
                                                     other.text.left(40), describe(other.inWindow)));
                }
            }
            m_result.texts.append({ &widget, text, inWindow });
        }

        void label(const QLabel& label)
        {
            if (label.text().isEmpty() || !label.pixmap().isNull())
                return;
            const int margin = label.margin();
            const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
            const Qt::Alignment alignment = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
            if (laidOutAsDocument(label)) {
                // Selectable or rich text is laid out as a text document, as the label lays it out.
                QTextDocument document;
                document.setDefaultFont(label.font());
                document.setDocumentMargin(0);
                if (label.textFormat() == Qt::PlainText || !Qt::mightBeRichText(label.text()))
                    document.setPlainText(label.text());
                else
                    document.setHtml(label.text());
                document.setTextWidth(label.wordWrap() ? room.width() : -1);
                const QSize needed(qCeil(document.idealWidth()), qCeil(document.size().height()));
                place(label, label.text(), QStyle::alignedRect(label.layoutDirection(), alignment, needed, room), room);
                return;
            }
            int flags = int(alignment);
            if (label.wordWrap())
                flags |= Qt::TextWordWrap;
            flags |= label.buddy() ? Qt::TextShowMnemonic : 0;
            place(label, label.text(), label.fontMetrics().boundingRect(room, flags, label.text()), room);
        }

        void button(const QPushButton& button)
        {
            if (button.text().isEmpty())
                return;
            QStyleOptionButton option;
            option.initFrom(&button);
            option.text = button.text();
            option.features = button.isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
            const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
            int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
            if (qobject_cast<const WrappingPushButton*>(&button))
                flags |= Qt::TextWordWrap;
            place(button, button.text(), button.fontMetrics().boundingRect(room, flags, button.text()), room);
        }

        void group(const QGroupBox& group)
        {
            if (group.title().isEmpty())
                return;
            QStyleOptionGroupBox option;
            option.initFrom(&group);
            option.text = group.title();
            option.textAlignment = group.alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.lineWidth = 1;
            const QRect title
                = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
            const QRect ink
                = group.fontMetrics().boundingRect(title, Qt::AlignCenter | Qt::TextShowMnemonic, group.title());
            place(group, group.title(), ink, group.rect());
        }

        void list(const QComboBox& list)
        {
            QStyleOptionComboBox option;
            option.initFrom(&list);
            option.editable = list.isEditable();
            option.frame = list.hasFrame();
            const QRect field
                = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
            // Each entry is shown in the closed list once chosen.
            QString widest;
            for (int index = 0; index < list.count(); ++index) {
                if (list.fontMetrics().horizontalAdvance(list.itemText(index))
                    > list.fontMetrics().horizontalAdvance(widest))
                    widest = list.itemText(index);
            }
            if (widest.isEmpty())
                return;
            const QRect ink
                = list.fontMetrics().boundingRect(field, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, widest);
            place(list, widest, ink, field);
        }

        void textBox(const QLineEdit& box)
        {
            // A line of text scrolls sideways; its height must fit.
            const QRect room = box.contentsRect();
            const QRect ink = box.fontMetrics().boundingRect(
                room, Qt::AlignLeft | Qt::AlignVCenter, box.text().isEmpty() ? QStringLiteral("Xg") : box.text());
            place(box, box.text(), QRect(room.left(), ink.top(), qMin(ink.width(), room.width()), ink.height()), room);
        }

        void scrollArea(const QAbstractScrollArea& area)
        {
            const auto* view = qobject_cast<const QTextEdit*>(&area);
            if (!view)
                return;
            const bool scrolls = view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            const qreal height = view->document()->size().height();
            if (!scrolls && height > view->viewport()->height()) {
                m_result.problems.append(QStringLiteral("%1 holds %2 pixels of text in %3 and cannot scroll")
                                             .arg(nameOf(*view))
                                             .arg(height)
                                             .arg(view->viewport()->height()));
            }
        }

        void menuBar(const QMenuBar& bar)
        {
            for (QAction* action : bar.actions()) {
                if (!action->isVisible())
                    continue;
                const QRect item = bar.actionGeometry(action);
                const QRect ink
                    = bar.fontMetrics().boundingRect(item, Qt::AlignCenter | Qt::TextShowMnemonic, action->text());
                if (item.isEmpty() || !bar.rect().contains(item))
                    m_result.problems.append(QStringLiteral("menu %1 is out of the menu bar").arg(action->text()));
                else
                    place(bar, action->text(), ink, item);
            }
        }

    private:
        const QWidget& m_window;
        Result& m_result;
    };

} // namespace detail

// Checks every visible text of `window`; controls inside any widget for
// which `leaveOut` is true are someone else's to check.
inline Result check(const QWidget& window, const std::function<bool(const QWidget&)>& leaveOut = {})
{
    Result result;
    detail::Walker walker(window, result);
    const auto isLeftOut = [&](const QWidget& widget) {
        for (const QWidget* step = &widget; step && step != &window; step = step->parentWidget()) {
            if (leaveOut && leaveOut(*step))
                return true;
        }
        return false;
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || isLeftOut(*widget))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            walker.label(*label);
        else if (const auto* button = qobject_cast<const QPushButton*>(widget))
            walker.button(*button);
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            walker.group(*group);
        else if (const auto* list = qobject_cast<const QComboBox*>(widget))
            walker.list(*list);
        else if (const auto* box = qobject_cast<const QLineEdit*>(widget))
            walker.textBox(*box);
        else if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget))
            walker.scrollArea(*area);
        else if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
            walker.menuBar(*bar);
    }
    return result;
}

} // namespace WindowTextFitProbe
