// file_bytes.h: whole-file reads and atomic whole-file writes by full path.
//
// Every file the app writes (settings, the saved game map, text files) goes through
// write_file_atomic, so a crash or a full disk mid-write never leaves half a file:
// readers see either the old file or the new one.
// Depends on: POSIX (open, fsync, rename), <filesystem>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Caps of whole-file reads: small files the app keeps or is given (settings, the
// saved game, configuration, indexes) and built-in or downloaded assets.
constexpr std::size_t max_small_file_bytes = std::size_t{4} << 20;
constexpr std::size_t max_asset_file_bytes = std::size_t{64} << 20;

// A descriptor open for reading on a regular file, or -1 when the file is missing,
// unreadable or no regular file. A pipe or device never blocks the open. `size`,
// when given, gets the file's size in bytes. The caller closes the descriptor.
int open_regular_file(const std::string& path, std::uintmax_t* size = nullptr);

// The bytes of a regular file, or nullopt when it is missing, unreadable, not a
// regular file (a folder, a pipe, a device) or longer than `max_bytes`. A pipe or
// device never blocks the open and is never read.
std::optional<std::string> read_file_bytes(const std::string& path,
                                           std::size_t max_bytes = max_small_file_bytes);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk (fsync) and
// renames it over `path`. On any failure the temporary file is removed, the old file
// at `path` is left as it was, and the result is false.
bool write_file_atomic(const std::string& path, std::string_view bytes);

// True for a name that write_file_atomic gives its temporary files: a non-empty
// name, ".tmp-" and six letters or digits ("game.data.tmp-a1B2c3").
bool is_atomic_write_leftover(std::string_view file_name);
// Removes from `dir` (not from its sub-folders) every regular file with such a
// name: a write that was cut off (a kill, a power loss) leaves it behind for ever.
// Call it before anything writes there. The names removed, in no set order.
std::vector<std::string> remove_atomic_write_leftovers(const std::string& dir);

}  // namespace rt
