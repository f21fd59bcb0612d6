// obj_pause_exit.h: the pause panel's home button (spr_btnHome, scale 1.3): back to the
// frozen room, then on to the menu.
// Depends on: obj_btn.h, pause.h, globals.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_pause_exit : public obj_btn {
  RT_OBJECT(obj_pause_exit, obj_btn)
 public:
  void on_create() override;
  void handle_click() override;
};

}  // namespace pc
