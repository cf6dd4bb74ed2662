#include "modHelp.h"

#include "UiServices.h"
#include "WebAddresses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The browser's result is not our business: the address is handed over and
// the program carries on, whether or not a page ever appears.
void openPage(UiServices& services, const char* address) { services.openUrl(QUrl(QString::fromLatin1(address))); }

// Where data/CMakeLists.txt installs the guide, from the executable's folder.
constexpr const char* kInstalledGuide = "../share/doc/orvalith/guide/index.html";

} // namespace

namespace modHelp {

QUrl helpAddress(const QString& executableFolder)
{
    const QFileInfo guide(QDir::cleanPath(QDir(executableFolder).filePath(QString::fromLatin1(kInstalledGuide))));
    // A folder or a link to nothing in its place is no guide: the browser
    // would show an error page where the web page would help.
    if (!executableFolder.isEmpty() && guide.isFile() && guide.isReadable())
        return QUrl::fromLocalFile(guide.absoluteFilePath());
    return QUrl(QString::fromLatin1(WebAddresses::kHelpPage));
}

void OpenHelpPage(UiServices& services, const QString& executableFolder)
{
    services.openUrl(helpAddress(executableFolder));
}

void OpenHelpPage(UiServices& services) { OpenHelpPage(services, QCoreApplication::applicationDirPath()); }
void OpenDownloadPage(UiServices& services) { openPage(services, WebAddresses::kDownloadPage); }
void OpenDonatePage(UiServices& services) { openPage(services, WebAddresses::kDonatePage); }
void OpenBrandedPage(UiServices& services) { openPage(services, WebAddresses::kBrandedPage); }
void OpenHomePage(UiServices& services) { openPage(services, WebAddresses::kHomePage); }
void OpenPortalPage(UiServices& services) { openPage(services, WebAddresses::kPortalPage); }

} // namespace modHelp
