#pragma once

#include "BirthDetails.h"
#include "Reading.h"
#include "ReportComposer.h"

#include <QDialog>

class UiServices;

// The report window: shows the current reading's report in a rich-text view,
// saves the birth details to a reading file and prints the report. Modal; a
// fresh window, composed afresh, each time it is opened.
class frmSave final : public QDialog {
    Q_OBJECT
public:
    frmSave(UiServices& services, const Reading& reading, const BirthDetails& birthDetails,
            const DateSelections& date, QWidget* parent = nullptr);

private:
    UiServices& m_services;
};
