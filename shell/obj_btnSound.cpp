// obj_btnSound.cpp: the parental room's sound switch.
#include "shell/obj_btnSound.h"

#include "shell/globals.h"
#include "shell/settings_file.h"

namespace pc {

void obj_btnSound::on_create() { create_switch("new_mnt/spr_btnSound.png", "sound"); }

bool obj_btnSound::grey() const { return sound == 0; }

void obj_btnSound::handle_click() {
  sound = 1 - sound;
  write_switch_setting("sound", sound);
}

}  // namespace pc
