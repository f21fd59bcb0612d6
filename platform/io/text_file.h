// text_file.h: plain text files in the app's file area, read and written whole.
//
// Names are relative to the file area (see file_area.h); a name that would leave it
// is refused: reads give nothing, writes and deletes fail.
// Depends on: io/file_area.h, io/file_bytes.h.
#pragma once

#include <optional>
#include <string>

namespace rt {

// True for an existing regular file (not a folder).
bool file_exists(const std::string& name);
// Replaces the file's text atomically; false when it could not be written.
bool file_text_write_all(const std::string& name, const std::string& text);
// The whole text, bytes unchanged; nullopt when the file is missing or unreadable.
std::optional<std::string> file_text_read_all(const std::string& name);
// Removes the file; false when it was not there or could not be removed.
bool file_delete(const std::string& name);
// True when anything (a file, a folder, a link, a pipe) has the name.
bool file_name_taken(const std::string& name);
// Renames `from` to `to`, replacing whatever has the name `to` (a file or a whole
// folder); false when `from` is not there or the rename fails.
bool file_rename(const std::string& from, const std::string& to);

}  // namespace rt
