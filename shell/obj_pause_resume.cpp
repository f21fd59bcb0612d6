// obj_pause_resume.cpp: the pause panel's play button.
#include "shell/obj_pause_resume.h"

#include "platform/gfx/gfx.h"
#include "shell/globals.h"
#include "shell/pause.h"

namespace pc {

void obj_pause_resume::on_create() {
  obj_btn::on_create();
  sprite_index = rt::sprite_builtin(gallery == 1 ? "spr_btnBack" : "spr_btnPlay");
  normal_scl = gallery == 1 ? 1 : 1.3;
}

void obj_pause_resume::handle_click() {
  gallery = 0;
  unpause_game();
}

}  // namespace pc
