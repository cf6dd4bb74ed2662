#pragma once

#include <QApplication>
#include <QString>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

// What modRTB has attached, seen from outside: its link handler lives as a
// child of the owner widget, named "modRTBLinkHandler", and the underlines
// come from a highlighter on the view's document, named
// "modRTBAddressHighlighter"; both go when the module detaches.
namespace LinkDetectionProbe {

// The link handlers alive: 1 while attached, 0 otherwise.
inline int attachedHandlerCount()
{
    int count = 0;
    const QWidgetList widgets = QApplication::allWidgets();
    for (const QWidget* widget : widgets) {
        count += int(
            widget->findChildren<QObject*>(QStringLiteral("modRTBLinkHandler"), Qt::FindDirectChildrenOnly).size());
    }
    return count;
}

// The view whose text shows the links; nullptr when detached.
inline const QTextEdit* attachedView()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (const QWidget* widget : widgets) {
        const auto* view = qobject_cast<const QTextEdit*>(widget);
        if (view
            && view->document()->findChild<QObject*>(
                QStringLiteral("modRTBAddressHighlighter"), Qt::FindDirectChildrenOnly))
            return view;
    }
    return nullptr;
}

} // namespace LinkDetectionProbe
