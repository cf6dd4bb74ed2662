#include "Startup.h"

#include "AppContext.h"
#include "InstanceServices.h"
#include "UiServices.h"
#include "frmMain.h"

#include <QFileInfo>

StartupOutcome startOrvalith(
    AppContext& context, InstanceServices& instances, const QString& readingFile, const QByteArray& launchToken)
{
    if (instances.isAnotherInstanceRunning()) {
        const bool handedOver = !readingFile.isEmpty()
            && instances.handOverReadingFile({ QFileInfo(readingFile).absoluteFilePath(), launchToken });
        // An instance that cannot take the file (one that no longer answers)
        // leaves this start to say what a start without a file says.
        if (!handedOver)
            context.services().showMessage(
                nullptr, QString::fromLatin1(kAlreadyRunningMessage), MessageIcon::Information);
        context.CloseAllWindows();
        return handedOver ? StartupOutcome::HandedOver : StartupOutcome::AlreadyRunning;
    }
    instances.receiveReadingFiles(
        [&context](const HandOver& handOver) { context.openHandedOverReadingFile(handOver); });
    // A file's reading opens without the birth-details window; the window
    // shows first only for a start without one.
    if (readingFile.isEmpty())
        context.mainWindow().show();
    else
        context.openReadingFileAtStart(readingFile);
    return StartupOutcome::ShowingBirthDetails;
}
