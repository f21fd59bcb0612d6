// ini_text.h: the INI text format: parsing (with inih) and writing.
//
// A document is an ordered list of sections, each an ordered list of key=value
// entries; keys before any [section] line belong to the section "". Only what
// reads back unchanged is held: ini_storable() says which names and values those
// are (single-line, no surrounding spaces, no " ;" that inih takes as a comment,
// lines short enough for inih's 200-byte line buffer). A text with any line that
// inih rejects, or whose entries are not storable, is malformed as a whole.
// Depends on: inih (libinih).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

struct IniEntry {
  std::string key;
  std::string value;
  bool operator==(const IniEntry&) const = default;
};

struct IniSection {
  std::string name;
  std::vector<IniEntry> entries;
  bool operator==(const IniSection&) const = default;
};

class IniDoc {
 public:
  const std::vector<IniSection>& sections() const { return sections_; }
  const std::string* find(const std::string& section, const std::string& key) const;
  // Sets or adds the entry (new sections and keys go last); true when it changed.
  bool set(const std::string& section, const std::string& key, const std::string& value);
  bool operator==(const IniDoc& o) const { return sections_ == o.sections_; }

 private:
  std::vector<IniSection> sections_;
  // Where each section and each key stands, so that finding and setting take the
  // same time however many keys a file holds.
  std::unordered_map<std::string, size_t> section_at_;
  std::vector<std::unordered_map<std::string, size_t>> key_at_;  // one per section
};

// inih reads at most this many bytes of one line (its INI_MAX_LINE less the NUL).
constexpr size_t kIniMaxLine = 199;
// inih keeps at most this many bytes of a section name.
constexpr size_t kIniMaxSection = 49;

// True when `section`, `key` and `value` written by ini_format read back the same.
bool ini_storable(const std::string& section, const std::string& key, const std::string& value);

// The document of `text`, or nullopt when it is malformed. A key given twice keeps
// its last value; a section given twice is one section.
std::optional<IniDoc> ini_parse_text(const std::string& text);

// The text of a document of storable entries: "[name]" lines, then "key=value" lines,
// each ending in "\n".
std::string ini_format(const IniDoc& doc);

}  // namespace rt
