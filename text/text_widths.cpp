/*
 * Answers from a fixed table how far a text's lines reach from their anchor, and sorts languages
 * by font and by the files present. Nothing is measured here, so a text whose wording or size
 * changes needs new table rows. The forms without a language use current_mod, and their result
 * changes with it.
 */
#include "text/text_widths.h"

#include <map>

#include "platform/io/text_file.h"
#include "text/lang_state.h"

namespace pc {
namespace {

using Widths = std::map<std::string, std::vector<double>>;

// Written from the measuring tool's "text_wdth.txt" output.
const std::map<std::string, Widths>& width_table() {
  // Built at the first call and kept. For example, "privacy" in "zh" is one line from 42.5 pixels
  // left of the anchor to 44.5 right of it, 87 in all.
  static const std::map<std::string, Widths> t = {
      {"privacy",
       {{"en", {1, -66, 66}},     {"ar", {1, -84.5, 84.5}}, {"zh", {1, -42.5, 44.5}}, {"ru", {1, -154, 153}},
        {"es", {1, -106, 106}},   {"pt", {1, -106, 106}},   {"fr", {1, -128, 128}},   {"de", {1, -106, 106}},
        {"hi", {1, -66.5, 66.5}}, {"id", {1, -82, 81}},     {"it", {1, -94, 94}},     {"pl", {1, -101, 100}},
        {"th", {1, -108.5, 108.5}}, {"tr", {1, -82, 81}},   {"vi", {1, -82, 82}},     {"fa", {1, -77, 77}},
        {"uk", {1, -131, 130}}}},
      {"terms",
       {{"en", {1, -57, 56}},     {"ar", {1, -60, 61}},     {"zh", {1, -42.5, 42.5}}, {"ru", {1, -115, 114}},
        {"es", {1, -73, 72}},     {"pt", {1, -64, 63}},     {"fr", {1, -110, 109}},   {"de", {1, -102, 101}},
        {"hi", {1, -56.5, 56.5}}, {"id", {1, -89, 88}},     {"it", {1, -97, 97}},     {"pl", {1, -92, 91}},
        {"th", {1, -94, 95}},     {"tr", {1, -83, 82}},     {"vi", {1, -84.5, 86.5}}, {"fa", {1, -50, 51}},
        {"uk", {1, -100, 98}}}},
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
  // One line of no width, so a caller can read the first three elements without a check.
  return {1, 0, 0};
}

int is_font_lang() { return is_font_lang(current_mod); }

// Any code outside the list gives 1, "XX" included.
int is_font_lang(const std::string& lang) {
  for (const char* code : {"ar", "zh", "hi", "th", "fa", "vi"})
    if (lang == code) return 0;
  return 1;
}

int is_local_lng(const std::string& lang) { return lang == "en" || lang == "EN" ? 1 : 0; }

// Stops at the first missing file. An empty list gives 1 for any language, as nothing can be
// missing.
int loaded(const std::string& lang, const std::vector<std::string>& files) {
  if (is_local_lng(lang)) return 1;
  for (const std::string& f : files)
    if (!rt::file_exists(lang + "/" + f)) return 0;
  return 1;
}

}  // namespace pc
