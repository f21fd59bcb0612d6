// text_widths.h: measured extents of texts as drawn, and the language tests.
#pragma once

#include <string>
#include <vector>

namespace pc {

// [n, left1, right1, ...]: the number of lines and each line's leftmost and
// rightmost drawn pixel relative to the text's anchor, at the measured size.
// [1, 0, 0] for a key or language the table lacks.
std::vector<double> get_text_w(const std::string& key);
std::vector<double> get_text_w(const std::string& key, const std::string& lang);

// 1 when the language's texts are drawn with the game font; 0 for the scripts the
// game font lacks (Arabic, Chinese, Hindi, Thai, Persian, Vietnamese).
int is_font_lang();
int is_font_lang(const std::string& lang);

// 1 when the language is built into the app ("en", also "EN").
int is_local_lng(const std::string& lang);

// 1 when every listed file of a language pack is present (built-in: always).
int loaded(const std::string& lang, const std::vector<std::string>& files);

}  // namespace pc
