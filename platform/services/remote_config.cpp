/*
 * Turns a text of default values into a map and answers lookups from two layers: fetched values
 * first, then those defaults. The desk class fills both layers during init, yet its reply comes
 * through reply_soon, so a waiting handler sees it no sooner than the next frame. The double takes
 * its upper layer from a public map and records each call.
 */
#include "platform/services/remote_config.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/debug.h"
#include "platform/core/settings.h"
#include "platform/io/file_bytes.h"
#include "platform/services/call_log.h"
#include "platform/services/replies.h"

namespace rt {

std::map<std::string, double> parse_config_defaults(const std::string& text) {
  std::map<std::string, double> out;
  std::vector<std::string> parts;
  std::string cur;
  for (char c : text) {
    if (c == ';') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part has no ';' after it, so it is stored here. A key left without a value, as "b" in
  // "a;1;b", is then passed over by the loop's i + 1 bound.
  parts.push_back(cur);
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::string& v = parts[i + 1];
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // strtod leaves end at the terminator for an empty text too, hence the separate empty check;
    // "12x" stops at 'x' and is skipped. A repeated key keeps its last valid value.
    if (!v.empty() && end && *end == '\0') out[parts[i]] = d;
  }
  return out;
}

void DeskRemoteConfig::init(const std::string& defaults, int) {
  defaults_ = parse_config_defaults(defaults);
  fetched_.clear();
  bool ok = false;
  std::string path = setting("remote_config_file", "");
  if (!path.empty()) {
    std::optional<std::string> text = read_file_bytes(path);
    // With exceptions off, bad JSON gives a discarded value; an unread file becomes "" and fails
    // the same way.
    auto j = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!j.is_discarded() && j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it.value().is_number()) fetched_[it.key()] = it.value().get<double>();
      ok = true;
    } else {
      debug_message("remote config file unreadable: " + path);
    }
  }
  reply_soon(ok ? R"({"id":"remote_config","fetch":1})" : R"({"id":"remote_config","fetch":0})");
}

std::optional<double> DeskRemoteConfig::get_double(const std::string& key) {
  if (auto it = fetched_.find(key); it != fetched_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

void RemoteConfigDouble::init(const std::string& defaults, int arg) {
  service_calls().record("RemoteConfig_init", {defaults, arg});
  defaults_ = parse_config_defaults(defaults);
  if (reply_on_init) reply_soon(*reply_on_init);
}

std::optional<double> RemoteConfigDouble::get_double(const std::string& key) {
  service_calls().record("RemoteConfig_getDouble", {key});
  // A key present here with nullopt returns at once and hides its default.
  if (auto it = values.find(key); it != values.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

}  // namespace rt
