#pragma once

#include <QObject>

class QMenuBar;
class UiServices;

// The menus that follow File in both the birth-details window and the frame:
// Help (two links, a divider, the download link, a divider, About), then
// Donate and Make Money Online, two links without a submenu. The two windows
// differ only in the names of the Help menu's dividers. The links open their
// pages here; About is asked of whoever opens windows.
class LinkMenus final : public QObject {
    Q_OBJECT
public:
    struct DividerNames {
        const char* first;
        const char* second;
    };

    // Adds the menus to `bar`, which owns them.
    LinkMenus(UiServices& services, QMenuBar& bar, DividerNames dividers);

signals:
    void aboutRequested();

private:
    void mnuOnline_Click();
    void mnuVisit_Click();
    void mnuUpdate_Click();
    void mnuAbout_Click();
    void mnuDonate_Click();
    void mkmoney_Click();

    UiServices& m_services;
};
