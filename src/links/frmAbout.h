#pragma once

#include <QDialog>

class UiServices;

// The About window: names the program and carries three links. Modal; a fresh
// window each time it is opened.
class frmAbout final : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(UiServices& services, QWidget* parent = nullptr);

private:
    UiServices& m_services;
};
