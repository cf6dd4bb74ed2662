#include "frmAbout.h"

// Placeholder until the About window lands.
frmAbout::frmAbout(UiServices& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Orvalith v1.75"));
}
