// obj_btnParental.h: the menu's parental button in the visible area's top-left
// corner (spr_btnParental), the way to the parents' area: its click opens the
// arithmetic gate (obj_captcha, type "Parental") unless one is open.
// Depends on: obj_btn.h, obj_captcha.h.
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
