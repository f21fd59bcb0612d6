// obj_pause_restart.h: the pause panel's restart button (spr_btnRestart, scale 1.3):
// stops every sound and goes back to the frozen race, which restarts.
// Depends on: obj_btn.h, pause.h, globals.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_pause_restart : public obj_btn {
  RT_OBJECT(obj_pause_restart, obj_btn)
 public:
  void on_create() override;
  void handle_click() override;
};

}  // namespace pc
