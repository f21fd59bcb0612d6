/*
 * Holds the language state as plain globals beside the fixed list of codes. Until reset_lang_state
 * runs, the globals are empty or zero, which is not the same as its starting values, such as "XX"
 * for no language.
 */
#include "text/lang_state.h"

#include <algorithm>

namespace pc {

std::string current_mod, to_load, newLang;
int play_hello, after_update, chose_lang, auto_download;
std::vector<std::string> builtin_locs;
double langx, langy;

const std::vector<std::string> language_codes = {"en", "ar", "zh", "ru", "es", "pt", "fr", "de", "hi",
                                                 "id", "it", "pl", "th", "tr", "vi", "fa", "uk"};

// The match is exact and case-sensitive, so "XX" and "EN" are both refused.
bool is_language_code(const std::string& code) {
  return std::find(language_codes.begin(), language_codes.end(), code) != language_codes.end();
}

void reset_lang_state() {
  current_mod = "XX";
  to_load = "XX";
  play_hello = 1;
  after_update = 0;
  chose_lang = 0;
  auto_download = 0;
  builtin_locs = {"en"};
  newLang = "";
  langx = langy = 0;
}

}  // namespace pc
