// file_bytes.h: whole-file reads and atomic whole-file writes by full path.
//
// Every file the app writes (settings, the saved game map, text files) goes through
// write_file_atomic, so a crash or a full disk mid-write never leaves half a file:
// readers see either the old file or the new one.
// Depends on: POSIX (open, fsync, rename).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The bytes of a regular file, or nullopt when it is missing, unreadable or not a
// regular file (a folder, a device).
std::optional<std::string> read_file_bytes(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk (fsync) and
// renames it over `path`. On any failure the temporary file is removed, the old file
// at `path` is left as it was, and the result is false.
bool write_file_atomic(const std::string& path, std::string_view bytes);

}  // namespace rt
