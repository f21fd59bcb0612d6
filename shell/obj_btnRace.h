// obj_btnRace.h: the menu's large race button at the room's centre (spr_btnRace,
// resting at 0.8). It rests for 3 seconds, then pulses twice (the extra scale goes
// up by 0.02 a frame to 0.08 and back to 0, then holds one frame at 0), then rests
// again; while pressed it stays at 0.9 of its resting scale and the pulse waits.
// Its click starts the race (room 5); on the desk, with Shift held, as the tutorial.
// Depends on: obj_btn.h, globals.h, room_flow.h, platform/input, platform/services/os.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_btnRace : public obj_btn {
  RT_OBJECT(obj_btnRace, obj_btn)
 public:
  void on_create() override;
  void on_step() override;
  void handle_click() override;

  int scl_add = 1;        // 1 while the pulse grows, 0 while it shrinks
  double scl_change = 0;  // extra scale over normal_scl, 0 to 0.08
  int scl_cd = 0;         // frames left of the current rest
  int scl_cnt = 0;        // pulses since the last rest
};

}  // namespace pc
