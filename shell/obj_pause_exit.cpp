// obj_pause_exit.cpp: the pause panel's home button.
#include "shell/obj_pause_exit.h"

#include "platform/gfx/gfx.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/pause.h"

namespace pc {

void obj_pause_exit::on_create() {
  obj_btn::on_create();
  sprite_index = rt::sprite_builtin("spr_btnHome");
  normal_scl = gallery == 1 ? 1 : 1.3;
}

void obj_pause_exit::handle_click() {
  gallery = 0;
  unpause_game(rm_menu);
}

}  // namespace pc
