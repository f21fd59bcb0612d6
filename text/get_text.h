// get_text.h: the text table. Every text a screen shows in the child's or the
// parent's language, fixed at build time, looked up by key and language.
#pragma once

#include <string>
#include <vector>

namespace pc {

// The key's text in `lang` (the current language when absent). The 16 languages
// other than English match exactly; any other code takes the English text. A key
// the table does not hold gives "String name not finded!".
const std::string& get_text(const std::string& key);
const std::string& get_text(const std::string& key, const std::string& lang);

// Every key the table holds (for tests and the measuring tool).
std::vector<std::string> text_keys();

}  // namespace pc
