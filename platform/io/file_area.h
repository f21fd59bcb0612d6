// file_area.h: where the app's own files and the built-in data live.
//
// The file area is one folder that belongs to the app (saved game, settings, logs).
// The game names files in it by relative names; area_path() turns such a name into
// a path and refuses any name that could reach outside the folder (absolute names,
// ".." parts). The data folder holds the read-only files that ship with the app.
// Depends on: core/settings.h (the "data_dir" setting).
#pragma once

#include <optional>
#include <string>

namespace rt {

// The desk default: $XDG_DATA_HOME/police-chase, else ~/.local/share/police-chase.
std::string file_area_default();
// Sets the file area ("" goes back to file_area_default()) and creates the folder
// when missing; false when it cannot be made.
bool file_area_set(const std::string& dir);
// The file area in force (file_area_default() until one is set).
const std::string& file_area();
// The full path of `name` inside the file area, or nullopt for a name that is
// empty, absolute, holds a ".." part or a NUL, or names the area itself. Creates
// the area folder when missing, so a write right after finds it.
std::optional<std::string> area_path(const std::string& name);

// The built-in data folder ("" goes back to the default: the setting "data_dir",
// else the source tree's data/ folder).
void data_dir_set(const std::string& dir);
std::string data_dir();
// data_dir() + "/" + rel.
std::string data_path(const std::string& rel);

}  // namespace rt
