/*
 * Looks a name up in a process-wide map, then in the environment, and otherwise returns the
 * caller's fallback.
 */
#include "platform/core/settings.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace rt {
namespace {
std::map<std::string, std::string>& values() {
  static std::map<std::string, std::string> v;
  return v;
}
}  // namespace

std::string setting(const std::string& name, const std::string& fallback) {
  auto it = values().find(name);
  // A value set to empty text still wins over the environment.
  if (it != values().end()) return it->second;
  std::string env = "PC_";
  // Other characters become underscores: `api.url` is looked up as PC_API_URL.
  for (char c : name) env += std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) : '_';
  if (const char* v = std::getenv(env.c_str())) return v;
  return fallback;
}

void setting_set(const std::string& name, const std::string& value) { values()[name] = value; }
void settings_clear() { values().clear(); }

}  // namespace rt
