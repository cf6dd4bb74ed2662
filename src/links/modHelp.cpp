#include "modHelp.h"

// Placeholder until the page openers land.
namespace modHelp {
void OpenHelpPage(UiServices&) {}
void OpenDownloadPage(UiServices&) {}
void OpenDonatePage(UiServices&) {}
void OpenBrandedPage(UiServices&) {}
void OpenHomePage(UiServices&) {}
void OpenPortalPage(UiServices&) {}
} // namespace modHelp
