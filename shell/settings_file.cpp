// settings_file.cpp: one switch of "settings.ini".
#include "shell/settings_file.h"

#include "platform/io/ini.h"

namespace pc {

void write_switch_setting(const std::string& key, int on) {
  rt::ini_open("settings.ini");
  rt::ini_write_string("main", key, on == 1 ? "1" : "0");
  rt::ini_close();
}

}  // namespace pc
