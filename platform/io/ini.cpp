// ini.cpp: the one open INI and its calls.
// Depends on: io/ini_text.h, io/file_area.h, io/file_bytes.h, core/value.h, core/debug.h.
#include "platform/io/ini.h"

#include <charconv>
#include <optional>

#include "platform/core/debug.h"
#include "platform/core/value.h"
#include "platform/io/file_area.h"
#include "platform/io/file_bytes.h"
#include "platform/io/ini_text.h"

namespace rt {

namespace {

struct OpenIni {
  std::string name;
  std::string path;
  IniDoc doc;
  std::optional<std::string> text;  // the file's bytes as read, while unchanged
  bool changed = false;
};

std::optional<OpenIni> g_ini;

// The document of the file last closed, with the bytes the file then held: the
// next open of the same file with the same bytes takes it back without parsing
// (at start-up several owners read their keys from "settings.ini" in turn).
struct ParsedIni {
  std::string path;
  std::string text;
  IniDoc doc;
};
std::optional<ParsedIni> g_parsed;

}  // namespace

bool ini_open(const std::string& name) {
  if (g_ini) {
    debug_message("ini_open: " + g_ini->name + " was still open; closing it");
    ini_close();
  }
  auto path = area_path(name);
  if (!path) {
    debug_message("ini_open: refused file name " + name);
    return false;
  }
  OpenIni ini{name, *path, {}, read_file_bytes(*path), false};
  if (ini.text && g_parsed && g_parsed->path == ini.path && g_parsed->text == *ini.text) {
    ini.doc = std::move(g_parsed->doc);
  } else if (ini.text) {
    if (auto doc = ini_parse_text(*ini.text)) {
      ini.doc = std::move(*doc);
    } else {
      debug_message("ini_open: " + name + " is malformed; reading it as empty");
      ini.text.reset();  // nothing of it is kept for the next open
    }
  }
  g_parsed.reset();
  g_ini = std::move(ini);
  return true;
}

std::string ini_read_string(const std::string& section, const std::string& key, const std::string& fallback) {
  if (!g_ini) return fallback;
  const std::string* v = g_ini->doc.find(section, key);
  return v ? *v : fallback;
}

double ini_read_real(const std::string& section, const std::string& key, double fallback) {
  if (!g_ini) return fallback;
  const std::string* v = g_ini->doc.find(section, key);
  if (!v || v->empty()) return fallback;
  // from_chars ignores the locale, so "0.50" reads the same everywhere.
  double n = 0;
  const char* end = v->data() + v->size();
  auto [ptr, ec] = std::from_chars(v->data(), end, n);
  if (ec != std::errc() || ptr != end) return fallback;
  return n;
}

bool ini_write_string(const std::string& section, const std::string& key, const std::string& value) {
  if (!g_ini || !ini_storable(section, key, value)) return false;
  if (g_ini->doc.set(section, key, value)) g_ini->changed = true;
  return true;
}

bool ini_write_real(const std::string& section, const std::string& key, double value) {
  return ini_write_string(section, key, number_text(value));
}

bool ini_key_exists(const std::string& section, const std::string& key) {
  return g_ini && g_ini->doc.find(section, key) != nullptr;
}

std::string ini_close() {
  if (!g_ini) return "";
  OpenIni ini = std::move(*g_ini);
  g_ini.reset();
  std::string text = ini_format(ini.doc);
  if (ini.changed) {
    ini.text.reset();
    if (write_file_atomic(ini.path, text))
      ini.text = text;
    else
      debug_message("ini_close: could not write " + ini.name);
  }
  if (ini.text) g_parsed = ParsedIni{ini.path, std::move(*ini.text), std::move(ini.doc)};
  return text;
}

}  // namespace rt
