#include "Startup.h"

#include "AppContext.h"
#include "UiServices.h"
#include "frmMain.h"

StartupOutcome startOrvalith(AppContext& context)
{
    UiServices& services = context.services();
    if (services.isAnotherInstanceRunning()) {
        services.showMessage(nullptr, QString::fromLatin1(kAlreadyRunningMessage), MessageIcon::Information);
        context.CloseAllWindows();
        return StartupOutcome::AlreadyRunning;
    }
    context.mainWindow().show();
    return StartupOutcome::ShowingBirthDetails;
}
