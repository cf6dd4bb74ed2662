/*
 * Links each adjacent pair with setTabOrder; with fewer than two controls, nothing changes.
 */
#include "KeyboardOrder.h"

#include <QWidget>

void setKeyboardOrder(std::span<QWidget* const> order)
{
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
