#include "frmSave.h"

// Placeholder until the report window lands.
frmSave::frmSave(UiServices& services, const Reading&, const BirthDetails&, const DateSelections&,
                 QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmSave"));
    setWindowTitle(QStringLiteral("Orvalith v1.75"));
}
