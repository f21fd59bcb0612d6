// web_pages.h: the web pages the parents' area opens in the system's browser or
// store: "terms" (terms of use), "privacy" (privacy policy) and "developer" (the
// maker's page in the app store). Each has one address on iOS and one for every
// other system, the settings url_<page>_ios and url_<page>; the defaults stand on
// reserved example domains (README).
// Depends on: platform/core/settings.h, platform/services (os, url_open).
#pragma once

#include <string>

namespace pc {

// The page's address for the system the app runs as; "" for an unknown page.
std::string web_page_address(const std::string& page);
// Opens it through the device (which refuses anything but web and store addresses).
void open_web_page(const std::string& page);

}  // namespace pc
