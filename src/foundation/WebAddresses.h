#pragma once

// Every web address the program opens or prints, kept in one place. Both
// hosts lie under reserved example domains.
namespace WebAddresses {

inline constexpr const char* kMakerSite = "https://www.orvalith.example.com";
inline constexpr const char* kPortalSite = "https://www.starportal.example.net";

inline constexpr const char* kHomePage = "https://www.orvalith.example.com/";
inline constexpr const char* kHelpPage = "https://www.orvalith.example.com/orvalith/orvalith-help.html";
inline constexpr const char* kDownloadPage = "https://www.orvalith.example.com/orvalith/download-orvalith.html";
inline constexpr const char* kDonatePage = "https://www.orvalith.example.com/donate.html";
inline constexpr const char* kBrandedPage = "https://www.orvalith.example.com/fully-branded.html";
inline constexpr const char* kPortalPage = "https://www.starportal.example.net/";

} // namespace WebAddresses
