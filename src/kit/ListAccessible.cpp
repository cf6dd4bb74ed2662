/*
 * Supplies an accessibility interface for a QComboBox and a function that registers it for one
 * list. The interface reads its name and value from the wrapped combo box, reports the popup view
 * as its one child, and toggles that popup for its show-menu and press actions.
 */
#include "ListAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    // The name comes from the widget's accessible name, not its current entry; every other kind
    // falls back to Qt's widget defaults.
    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return list()->accessibleName();
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    // The open list, as Qt's interface has it.
    int childCount() const override { return 1; }
    // Index 0 is the popup view and any other index has no child; indexOfChild mirrors this,
    // giving -1 for a null or any other interface.
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList { showMenuAction(), pressAction() } + QAccessibleWidget::actionNames();
    }

    // Both of its own actions toggle: a showing popup is hidden, a hidden one opened. Any other
    // name goes to QAccessibleWidget.
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }

private:
    // The cast holds because the constructor takes only a QComboBox.
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

} // namespace

void nameListForScreenReaders(QComboBox& list)
{
    // The cache hands this interface out for the list from now on and deletes
    // it with the list.
    QAccessible::registerAccessibleInterface(new ListAccessible(&list));
}
