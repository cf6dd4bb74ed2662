# The two web sites the program links to: the maker's and the partner
# portal's. A distributor sets the real ones with these two options; every
# page the program opens or names (the windows, the report, the AppStream
# data, the manual pages, the package's fields) is built from them here.
set(ORVALITH_SITE_URL "https://www.orvalith.example.com" CACHE STRING
    "The maker's web site: http or https, no trailing slash")
set(ORVALITH_PORTAL_URL "https://www.starportal.example.net" CACHE STRING
    "The partner portal's web site: http or https, no trailing slash")

# A site is a scheme and a host (and perhaps a port and a path) and nothing
# more: the page paths are added to it, so a trailing slash would double, and
# a query or fragment would end up in the middle of every address.
foreach(site ORVALITH_SITE_URL ORVALITH_PORTAL_URL)
    if(NOT "${${site}}" MATCHES "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?(/[A-Za-z0-9._~%!$&'()*+,;=:@/-]*)?$"
        OR "${${site}}" MATCHES "/$")
        message(FATAL_ERROR "${site} is \"${${site}}\": it must be an http:// or https:// address of a site, "
            "such as https://www.example.org, without a trailing slash, query or fragment")
    endif()
endforeach()

# The pages, each written once.
set(ORVALITH_HOME_PAGE "${ORVALITH_SITE_URL}/")
set(ORVALITH_HELP_PAGE "${ORVALITH_SITE_URL}/orvalith/orvalith-help.html")
set(ORVALITH_DOWNLOAD_PAGE "${ORVALITH_SITE_URL}/orvalith/download-orvalith.html")
set(ORVALITH_DONATE_PAGE "${ORVALITH_SITE_URL}/donate.html")
set(ORVALITH_BRANDED_PAGE "${ORVALITH_SITE_URL}/fully-branded.html")
set(ORVALITH_SCREENSHOT_PAGE "${ORVALITH_SITE_URL}/orvalith/screenshot-reading.png")
set(ORVALITH_PORTAL_PAGE "${ORVALITH_PORTAL_URL}/")

# The package's contact mails the maker's domain: the site's host without "www.".
string(REGEX REPLACE "^https?://(www\\.)?([^:/]+).*$" "\\2" ORVALITH_MAIL_DOMAIN "${ORVALITH_SITE_URL}")
set(ORVALITH_CONTACT_MAIL "packages@${ORVALITH_MAIL_DOMAIN}")
