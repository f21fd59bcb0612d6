// obj_pause_exit.cpp: the pause panel's home button.
#include "shell/obj_pause_exit.h"

#include "shell/game.h"
#include "shell/globals.h"
#include "shell/pause.h"

namespace pc {

void obj_pause_exit::on_create() { create_as("spr_btnHome", gallery == 1 ? 1 : 1.3); }

void obj_pause_exit::handle_click() {
  gallery = 0;
  unpause_game(rm_menu);
}

}  // namespace pc
