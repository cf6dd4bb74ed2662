#pragma once

class UiServices;

// The page openers: each hands one fixed address to the default browser and
// returns at once. A page that cannot be opened is never reported.
namespace modHelp {

void OpenHelpPage(UiServices& services);
void OpenDownloadPage(UiServices& services);
void OpenDonatePage(UiServices& services);
void OpenBrandedPage(UiServices& services);
void OpenHomePage(UiServices& services);
void OpenPortalPage(UiServices& services);

} // namespace modHelp
