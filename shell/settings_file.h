// settings_file.h: writing one switch of "settings.ini" (section "main") at once.
// Depends on: platform/io/ini.h.
#pragma once

#include <string>

namespace pc {

// Writes `key` as "1" or "0" (open, write, close).
void write_switch_setting(const std::string& key, int on);

}  // namespace pc
