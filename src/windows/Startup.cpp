#include "Startup.h"

#include "AppContext.h"
#include "UiServices.h"
#include "frmMain.h"

#include <QFileInfo>

StartupOutcome startOrvalith(AppContext& context, const QString& readingFile)
{
    UiServices& services = context.services();
    if (services.isAnotherInstanceRunning()) {
        const bool handedOver
            = !readingFile.isEmpty() && services.handOverReadingFile(QFileInfo(readingFile).absoluteFilePath());
        // An instance that cannot take the file (one that no longer answers)
        // leaves this start to say what a start without a file says.
        if (!handedOver)
            services.showMessage(nullptr, QString::fromLatin1(kAlreadyRunningMessage), MessageIcon::Information);
        context.CloseAllWindows();
        return handedOver ? StartupOutcome::HandedOver : StartupOutcome::AlreadyRunning;
    }
    services.receiveReadingFiles([&context](const QString& path) { context.openHandedOverReadingFile(path); });
    frmMain& window = context.mainWindow();
    window.show();
    if (!readingFile.isEmpty())
        window.openReadingFile(readingFile);
    return StartupOutcome::ShowingBirthDetails;
}
