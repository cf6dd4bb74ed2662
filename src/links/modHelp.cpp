#include "modHelp.h"

#include "UiServices.h"
#include "WebAddresses.h"

#include <QUrl>

namespace {

// The browser's result is not our business: the address is handed over and
// the program carries on, whether or not a page ever appears.
void openPage(UiServices& services, const char* address) { services.openUrl(QUrl(QString::fromLatin1(address))); }

} // namespace

namespace modHelp {

void OpenHelpPage(UiServices& services) { openPage(services, WebAddresses::kHelpPage); }
void OpenDownloadPage(UiServices& services) { openPage(services, WebAddresses::kDownloadPage); }
void OpenDonatePage(UiServices& services) { openPage(services, WebAddresses::kDonatePage); }
void OpenBrandedPage(UiServices& services) { openPage(services, WebAddresses::kBrandedPage); }
void OpenHomePage(UiServices& services) { openPage(services, WebAddresses::kHomePage); }
void OpenPortalPage(UiServices& services) { openPage(services, WebAddresses::kPortalPage); }

} // namespace modHelp
