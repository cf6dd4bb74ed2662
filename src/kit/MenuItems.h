#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

// Adds a named item to a menu or to the menu bar and returns it.
QAction* addMenuItem(QWidget& menu, const char* objectName, const char* caption);

// An item of a window's File menu and what it runs in `Owner`.
template <class Owner> struct FileMenuItem {
    const char* objectName;
    const char* caption;
    void (Owner::*handler)();
};

// Adds the File menu, named mnuFile, to `bar` with `items` in order; each
// runs its handler in `owner`.
template <class Owner> QMenu* addFileMenu(QMenuBar& bar, Owner& owner, std::initializer_list<FileMenuItem<Owner>> items)
{
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    for (const FileMenuItem<Owner>& item : items)
        QObject::connect(addMenuItem(*file, item.objectName, item.caption), &QAction::triggered, &owner, item.handler);
    return file;
}
