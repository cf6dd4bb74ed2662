#pragma once

class QString;
class QUrl;
class UiServices;

// The page openers: each hands one fixed address to the default browser and
// returns at once. A page that cannot be opened is never reported.
namespace modHelp {

// Help opens the user guide installed with the program, in the browser, when
// it is there: share/doc/orvalith/guide/index.html beside the executable's
// bin folder, as the package and `cmake --install` lay it out. Run from
// anywhere else (the build folder, say), it opens the help page on the web.
QUrl helpAddress(const QString& executableFolder);
void OpenHelpPage(UiServices& services, const QString& executableFolder);
void OpenHelpPage(UiServices& services);
void OpenDownloadPage(UiServices& services);
void OpenDonatePage(UiServices& services);
void OpenBrandedPage(UiServices& services);
void OpenHomePage(UiServices& services);
void OpenPortalPage(UiServices& services);

} // namespace modHelp
