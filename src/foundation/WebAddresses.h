#pragma once

// Every web address the program opens or prints. The build sets the two sites
// (ORVALITH_SITE_URL, ORVALITH_PORTAL_URL; the pages are in
// cmake/WebAddresses.cmake) and writes the addresses into WebAddresses.cpp,
// so that changing a site recompiles that one file and nothing else.
namespace WebAddresses {

extern const char kMakerSite[];
extern const char kPortalSite[];

extern const char kHomePage[];
extern const char kHelpPage[];
extern const char kDownloadPage[];
extern const char kDonatePage[];
extern const char kBrandedPage[];
extern const char kPortalPage[];

} // namespace WebAddresses
