// lang_state.h: the language state, owned by the language object and changed only
// by it and the language room. reset_lang_state() gives the values before the
// language object exists.
#pragma once

#include <string>
#include <vector>

namespace pc {

extern std::string current_mod;  // the language code, "XX" while none is chosen
extern std::string to_load;      // the pack to download or being downloaded
extern int play_hello;
extern int after_update;
extern int chose_lang;
extern int auto_download;
extern std::vector<std::string> builtin_locs;
extern std::string newLang;
// The language room's grid origin (room pixels), set by its loader.
extern double langx, langy;

// The 17 language codes; "en" is built in, the others come as voice packs.
extern const std::vector<std::string> language_codes;
bool is_language_code(const std::string& code);

void reset_lang_state();

}  // namespace pc
