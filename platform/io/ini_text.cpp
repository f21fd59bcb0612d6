// ini_text.cpp: INI parsing through inih, and the writer that matches it.
// Depends on: inih.
#include "platform/io/ini_text.h"

#include <cctype>
#include <cstring>

#include <ini.h>

namespace rt {

namespace {

bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool has_line_break(const std::string& s) { return s.find_first_of(std::string("\n\r\0", 3)) != std::string::npos; }

// inih ends a name or value at ';' that follows white space (an inline comment).
bool has_inline_comment(const std::string& s) {
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i] == ';' && space(s[i - 1])) return true;
  return false;
}

// inih trims both ends of names and values.
bool trimmed(const std::string& s) { return s.empty() || (!space(s.front()) && !space(s.back())); }

bool section_storable(const std::string& s) {
  return s.size() <= kIniMaxSection && s.size() + 2 <= kIniMaxLine && !has_line_break(s) &&
         s.find(']') == std::string::npos && !has_inline_comment(s);
}

bool key_storable(const std::string& k) {
  if (k.empty() || !trimmed(k) || has_line_break(k) || has_inline_comment(k)) return false;
  if (k.find_first_of("=:") != std::string::npos) return false;
  // A line starting with these is a comment or a section; one starting with the
  // UTF-8 byte order mark would lose it on the first line.
  if (k[0] == ';' || k[0] == '#' || k[0] == '[' || k.rfind("\xEF\xBB\xBF", 0) == 0) return false;
  return true;
}

bool value_storable(const std::string& v) { return trimmed(v) && !has_line_break(v) && !has_inline_comment(v); }

struct ParseState {
  IniDoc doc;
  bool bad = false;
};

int on_entry(void* user, const char* section, const char* name, const char* value) {
  auto* st = static_cast<ParseState*>(user);
  // Continuation lines reach here too, unchecked for comments; reject what our own
  // writer could not give back.
  if (!ini_storable(section, name, value)) {
    st->bad = true;
    return 0;
  }
  st->doc.set(section, name, value);
  return 1;
}

}  // namespace

const std::string* IniDoc::find(const std::string& section, const std::string& key) const {
  auto s = section_at_.find(section);
  if (s == section_at_.end()) return nullptr;
  auto k = key_at_[s->second].find(key);
  return k == key_at_[s->second].end() ? nullptr : &sections_[s->second].entries[k->second].value;
}

bool IniDoc::set(const std::string& section, const std::string& key, const std::string& value) {
  auto [s, new_section] = section_at_.try_emplace(section, sections_.size());
  if (new_section) {
    sections_.push_back({section, {}});
    key_at_.emplace_back();
  }
  std::vector<IniEntry>& entries = sections_[s->second].entries;
  auto [k, new_key] = key_at_[s->second].try_emplace(key, entries.size());
  if (new_key) {
    entries.push_back({key, value});
    return true;
  }
  if (entries[k->second].value == value) return false;
  entries[k->second].value = value;
  return true;
}

bool ini_storable(const std::string& section, const std::string& key, const std::string& value) {
  return section_storable(section) && key_storable(key) && value_storable(value) &&
         key.size() + 1 + value.size() <= kIniMaxLine;
}

std::optional<IniDoc> ini_parse_text(const std::string& text) {
  // inih reads a C string: a NUL inside would silently cut the text short.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  ParseState st;
  int error_line = ini_parse_string(text.c_str(), on_entry, &st);
  if (error_line != 0 || st.bad) return std::nullopt;
  return std::move(st.doc);
}

std::string ini_format(const IniDoc& doc) {
  std::string out;
  bool first = true;
  for (const IniSection& s : doc.sections()) {
    // Keys of the section "" need no header only while they come first.
    if (!(first && s.name.empty())) out += "[" + s.name + "]\n";
    first = false;
    for (const IniEntry& e : s.entries) out += e.key + "=" + e.value + "\n";
  }
  return out;
}

}  // namespace rt
