// text_file.cpp: plain text files in the file area.
// Depends on: io/file_area.h, io/file_bytes.h, <filesystem>.
#include "platform/io/text_file.h"

#include <cstdio>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/file_area.h"
#include "platform/io/file_bytes.h"

namespace rt {

bool file_exists(const std::string& name) {
  auto path = area_path(name);
  struct stat st {};
  return path && ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool file_text_write_all(const std::string& name, const std::string& text) {
  auto path = area_path(name);
  return path && write_file_atomic(*path, text);
}

std::optional<std::string> file_text_read_all(const std::string& name) {
  auto path = area_path(name);
  if (!path) return std::nullopt;
  return read_file_bytes(*path);
}

bool file_delete(const std::string& name) {
  auto path = area_path(name);
  return path && file_exists(name) && ::unlink(path->c_str()) == 0;
}

bool file_name_taken(const std::string& name) {
  auto path = area_path(name);
  struct stat st {};
  return path && ::lstat(path->c_str(), &st) == 0;
}

bool file_rename(const std::string& from, const std::string& to) {
  auto src = area_path(from), dst = area_path(to);
  if (!src || !dst || !file_name_taken(from)) return false;
  if (std::rename(src->c_str(), dst->c_str()) == 0) return true;
  // rename() replaces a file by a file and an empty folder by a folder, but no
  // other pairs: what stands at `to` goes first.
  std::error_code ec;
  std::filesystem::remove_all(*dst, ec);
  return !ec && std::rename(src->c_str(), dst->c_str()) == 0;
}

}  // namespace rt
