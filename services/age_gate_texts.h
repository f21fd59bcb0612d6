// age_gate_texts.h: the age gate's own texts, in its seven languages.
//
// The age gate does not use the game's text table: it carries its labels and its
// explanation itself, by language code (en, de, es, fr, it, pl, pt); any other code,
// "XX" included, takes the English text.
#pragma once

#include <string>

namespace pc {

enum class AgeText { explanation, confirm, privacy, year, ok, cancel };

const std::string& age_gate_text(AgeText role, const std::string& lang);

}  // namespace pc
