// ini.h: INI files in the app's file area, in the runtime's manner.
//
// One INI is open at a time: ini_open reads the whole file into memory, reads and
// writes work on that copy, and ini_close writes it back (atomically) only when
// something changed. A missing or malformed file reads as empty, so every read
// gives its default; reading with no INI open gives the default too. Texts are
// bytes: UTF-8 passes unchanged. Numbers are written like number_text() ("1", "0.50").
// Depends on: io/ini_text.h, io/file_area.h, io/file_bytes.h, core/value.h (number_text),
// core/debug.h.
#pragma once

#include <string>

namespace rt {

// Opens `name` in the file area (closing, and so saving, an INI still open). False
// for a refused name; nothing is open then.
bool ini_open(const std::string& name);
std::string ini_read_string(const std::string& section, const std::string& key, const std::string& fallback);
// The value as a number; `fallback` when absent or not a number.
double ini_read_real(const std::string& section, const std::string& key, double fallback);
// Stores the value in the open INI. False (and nothing stored) with no INI open or
// for a section, key or value that would not read back the same (see ini_storable).
bool ini_write_string(const std::string& section, const std::string& key, const std::string& value);
bool ini_write_real(const std::string& section, const std::string& key, double value);
bool ini_key_exists(const std::string& section, const std::string& key);
// Closes the open INI, first writing the file when something changed, and returns
// the INI's text as it now stands ("" with none open). A failed write leaves the old
// file and says so in a debug line.
std::string ini_close();

}  // namespace rt
