// web_pages.cpp: the page addresses by system, from their settings.
#include "shell/web_pages.h"

#include "platform/core/settings.h"
#include "platform/services/os.h"
#include "platform/services/services.h"

namespace pc {

namespace {

// Maps a short page name to an address and opens it. The table supplies a default for each system,
// which web_page_address hands to the settings lookup.
struct Page {
  const char* name;
  const char* other;  // Android and the desk
  const char* ios;
};

constexpr Page pages[] = {
    {"terms", "https://example.com/police-chase/terms", "https://example.org/police-chase/terms"},
    {"privacy", "https://example.com/police-chase/privacy", "https://example.org/police-chase/privacy"},
    {"developer", "https://example.com/store/developer", "https://example.org/app-store/developer"},
};

}  // namespace

std::string web_page_address(const std::string& page) {
  for (const Page& p : pages)
    if (page == p.name) {
      const bool ios = rt::os_type() == rt::Os::ios;
      // The key is built from the page name: "terms" reads url_terms_ios on iOS and url_terms
      // elsewhere, so renaming a page also renames its settings.
      return rt::setting("url_" + page + (ios ? "_ios" : ""), ios ? p.ios : p.other);
    }
  return "";
}

void open_web_page(const std::string& page) { rt::url_open(web_page_address(page)); }

}  // namespace pc
