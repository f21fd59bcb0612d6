// obj_btnParental.h: the menu's parental button in the visible area's top-left
// corner (spr_btnParental), the way to the parents' area behind the arithmetic
// gate. The gate itself is not part of the game yet: its click opens nothing.
// Depends on: obj_btn.h, globals.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_btnParental : public obj_btn {
  RT_OBJECT(obj_btnParental, obj_btn)
 public:
  void on_create() override;
  void handle_click() override;
};

}  // namespace pc
