// obj_btnMusic.cpp: the parental room's music switch.
#include "shell/obj_btnMusic.h"

#include "shell/globals.h"
#include "shell/settings_file.h"

namespace pc {

void obj_btnMusic::on_create() { create_switch("new_mnt/spr_btnMusic.png", "music"); }

bool obj_btnMusic::grey() const { return music == 0 || sound == 0; }

void obj_btnMusic::handle_click() {
  music = 1 - music;
  write_switch_setting("music", music);
}

}  // namespace pc
