// file_area.cpp: the app's file area and the built-in data folder.
// Depends on: core/settings.h, <filesystem>.
#include "platform/io/file_area.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/settings.h"

namespace rt {

namespace fs = std::filesystem;

namespace {
// The folder name of the app under the user's data folder.
constexpr const char* kAppFolder = "police-chase";

std::string g_area;      // "" until set or first asked for
std::string g_data_dir;  // "" means the default

void ensure_folder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
}
}  // namespace

std::string file_area_default() {
  // XDG says a relative $XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kAppFolder;
  const char* home = std::getenv("HOME");
  std::string base = (home && home[0]) ? home : ".";
  return base + "/.local/share/" + kAppFolder;
}

bool file_area_set(const std::string& dir) {
  g_area = dir.empty() ? file_area_default() : dir;
  ensure_folder(g_area);
  std::error_code ec;
  return fs::is_directory(g_area, ec);
}

const std::string& file_area() {
  if (g_area.empty()) g_area = file_area_default();
  return g_area;
}

std::optional<std::string> area_path(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
  fs::path rel(name);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  bool names_something = false;
  for (const fs::path& part : rel) {
    if (part == "..") return std::nullopt;
    if (part != "." && !part.empty()) names_something = true;
  }
  if (!names_something) return std::nullopt;
  ensure_folder(file_area());
  return file_area() + "/" + name;
}

void data_dir_set(const std::string& dir) { g_data_dir = dir; }

std::string data_dir() {
  if (!g_data_dir.empty()) return g_data_dir;
  return setting("data_dir", PC_SOURCE_DIR "/data");
}

std::string data_path(const std::string& rel) { return data_dir() + "/" + rel; }

}  // namespace rt
