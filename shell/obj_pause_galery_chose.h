// obj_pause_galery_chose.h: a vehicle tile of the pause room's gallery, laid out by
// obj_pause_control at scale 0.5 with the built-in sprite "spr_sm_" + the vehicle's
// name. Its press cancels the press of every other tile; its click stops every
// sound and goes back to the frozen room, whose music then starts anew (gallery
// stays 1).
// Depends on: obj_btn.h, pause.h, globals.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_pause_galery_chose : public obj_btn {
  RT_OBJECT(obj_pause_galery_chose, obj_btn)
 public:
  void on_mt_press() override;
  void handle_click() override;

  int vehicle_group = 0;  // the catalogue's group and index of the vehicle shown
  int vehicle_index = 0;
};

}  // namespace pc
