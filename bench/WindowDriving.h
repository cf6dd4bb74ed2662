#pragma once

#include "frmMdi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Drives the program's windows as a person would, through their controls,
// for the benchmarks.
namespace bench {

// Types a name and picks a date in the birth-details window.
inline void enterBirthDetails(
    QWidget& birthDetailsWindow, const QString& name, const QString& day, const QString& month, const QString& year)
{
    birthDetailsWindow.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(name);
    const auto pick = [&birthDetailsWindow](const char* list, const QString& text) {
        auto* box = birthDetailsWindow.findChild<QComboBox*>(QLatin1String(list));
        box->setCurrentIndex(box->findText(text));
    };
    pick("cboDate", day);
    pick("cboMonth", month);
    pick("cboYear", year);
}

// The frame while a reading is shown; null otherwise.
inline frmMdi* shownFrame()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<frmMdi*>(window); frame && frame->isVisible())
            return frame;
    }
    return nullptr;
}

// Back, as its button does.
inline void clickBack() { shownFrame()->findChild<QPushButton*>(QStringLiteral("cmdBack"))->click(); }

} // namespace bench
