// obj_pause_resume.cpp: the pause panel's play button.
#include "shell/obj_pause_resume.h"

#include "shell/globals.h"
#include "shell/pause.h"

namespace pc {

void obj_pause_resume::on_create() {
  if (gallery == 1)
    create_as("spr_btnBack", 1);
  else
    create_as("spr_btnPlay", 1.3);
}

void obj_pause_resume::handle_click() {
  gallery = 0;
  unpause_game();
}

}  // namespace pc
