#include "text/text_widths.h"

#include <map>

#include "platform/io/text_file.h"
#include "text/lang_state.h"

namespace pc {
namespace {

using Widths = std::map<std::string, std::vector<double>>;

// Written from the measuring tool's "text_wdth.txt" output.
const std::map<std::string, Widths>& width_table() {
  static const std::map<std::string, Widths> t = {
      {"privacy",
       {{"en", {1, -51, 51}}, {"ar", {1, -73, 71}}, {"zh", {1, -39, 39}}, {"ru", {1, -134, 133}},
        {"es", {1, -84, 83}}, {"pt", {1, -89, 88}}, {"fr", {1, -103, 103}}, {"de", {1, -86, 86}},
        {"hi", {1, -55.5, 55.5}}, {"id", {1, -64, 63}}, {"it", {1, -94, 94}}, {"pl", {1, -78, 77}},
        {"th", {1, -94.5, 94.5}}, {"tr", {1, -61, 59}}, {"vi", {1, -123, 123}}, {"fa", {1, -115.5, 114.5}},
        {"uk", {1, -113, 112}}}},
      {"terms",
       {{"en", {1, -45, 48}}, {"ar", {1, -65.5, 64.5}}, {"zh", {1, -40, 39}}, {"ru", {1, -96, 94}},
        {"es", {1, -60, 62}}, {"pt", {1, -53, 55}}, {"fr", {1, -90, 88}}, {"de", {1, -89, 88}},
        {"hi", {1, -54, 52}}, {"id", {1, -91, 90}}, {"it", {1, -47, 50}}, {"pl", {1, -79, 77}},
        {"th", {1, -77.5, 76.5}}, {"tr", {1, -68, 67}}, {"vi", {1, -95.5, 93.5}}, {"fa", {1, -58.5, 57.5}},
        {"uk", {1, -87, 85}}}},
  };
  return t;
}

}  // namespace

std::vector<double> get_text_w(const std::string& key) { return get_text_w(key, current_mod); }

std::vector<double> get_text_w(const std::string& key, const std::string& lang) {
  auto k = width_table().find(key);
  if (k != width_table().end()) {
    auto l = k->second.find(lang);
    if (l != k->second.end()) return l->second;
  }
  return {1, 0, 0};
}

int is_font_lang() { return is_font_lang(current_mod); }

int is_font_lang(const std::string& lang) {
  for (const char* code : {"ar", "zh", "hi", "th", "fa", "vi"})
    if (lang == code) return 0;
  return 1;
}

int is_local_lng(const std::string& lang) { return lang == "en" || lang == "EN" ? 1 : 0; }

int loaded(const std::string& lang, const std::vector<std::string>& files) {
  if (is_local_lng(lang)) return 1;
  for (const std::string& f : files)
    if (!rt::file_exists(lang + "/" + f)) return 0;
  return 1;
}

}  // namespace pc
