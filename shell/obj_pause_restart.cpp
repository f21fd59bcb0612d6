// obj_pause_restart.cpp: the pause panel's restart button.
#include "shell/obj_pause_restart.h"

#include "shell/globals.h"
#include "shell/pause.h"

namespace pc {

void obj_pause_restart::on_create() { create_as("spr_btnRestart", 1.3); }

void obj_pause_restart::handle_click() {
  stop_every_sound();
  unpause_game(pause_room);
  restart = 1;
}

}  // namespace pc
