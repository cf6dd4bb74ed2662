/*
 * Builds the Help menu and two top-level link items on a menu bar, and routes each item to a
 * handler that opens a page through the shared services or asks for About. The object is parented
 * to the bar, so it lives and dies with the menus it connects.
 */
#include "LinkMenus.h"

#include "MenuItems.h"
#include "modHelp.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

// Services are held by reference, so they must outlive the bar that owns this object.
LinkMenus::LinkMenus(UiServices& services, QMenuBar& bar, DividerNames dividers)
    : QObject(&bar)
    , m_services(services)
{
    struct Item {
        const char* objectName;
        const char* caption;
        void (LinkMenus::*handler)();
    };

    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    const auto addHelpItem = [&](const Item& item) {
        QAction* action = addMenuItem(*help, item.objectName, item.caption);
        connect(action, &QAction::triggered, this, item.handler);
        return action;
    };
    // F1, the desktop's key for a program's help, in either window.
    addHelpItem({ "mnuOnline", "&Online Help", &LinkMenus::mnuOnline_Click })->setShortcut(QKeySequence(Qt::Key_F1));
    addHelpItem({ "mnuVisit", "&Visit Us Online", &LinkMenus::mnuVisit_Click });
    help->addSeparator()->setObjectName(QString::fromLatin1(dividers.first));
    addHelpItem({ "mnuUpdate", "Check for Software &Update", &LinkMenus::mnuUpdate_Click });
    help->addSeparator()->setObjectName(QString::fromLatin1(dividers.second));
    addHelpItem({ "mnuAbout", "&About Software", &LinkMenus::mnuAbout_Click });

    // These two go straight onto the bar as plain actions, so clicking the bar entry itself runs
    // the handler.
    for (const Item& item : { Item { "mnuDonate", "&Donate", &LinkMenus::mnuDonate_Click },
             Item { "mkmoney", "Make Money &Online", &LinkMenus::mkmoney_Click } })
        connect(addMenuItem(bar, item.objectName, item.caption), &QAction::triggered, this, item.handler);
}

void LinkMenus::mnuOnline_Click() { modHelp::OpenHelpPage(m_services); }

void LinkMenus::mnuVisit_Click() { modHelp::OpenHomePage(m_services); }

void LinkMenus::mnuUpdate_Click() { modHelp::OpenDownloadPage(m_services); }

// About is only signalled; opening the window is left to whatever connects aboutRequested.
void LinkMenus::mnuAbout_Click() { emit aboutRequested(); }

void LinkMenus::mnuDonate_Click() { modHelp::OpenDonatePage(m_services); }

void LinkMenus::mkmoney_Click() { modHelp::OpenBrandedPage(m_services); }
