/*
 * Makes a Latin-1 captioned action owned by the menu, names it, and appends it.
 */
#include "MenuItems.h"

QAction* addMenuItem(QWidget& menu, const char* objectName, const char* caption)
{
    auto* item = new QAction(QString::fromLatin1(caption), &menu);
    item->setObjectName(QString::fromLatin1(objectName));
    menu.addAction(item);
    return item;
}
