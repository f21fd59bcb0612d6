// obj_btnSound.h: the parental room's sound switch, a wide button (spr_btn_long)
// with the sound icon and the label of "sound". Its click turns the sound on or
// off (every playing sound ends while it is off) and writes it to "settings.ini"
// at once; the button's picture is drawn grey (shd_desaturateL) while `sound` is 0.
// Depends on: obj_btn_long.h, settings_file.h, globals.h.
#pragma once

#include "shell/obj_btn_long.h"

namespace pc {

class obj_btnSound : public obj_btn_long {
  RT_OBJECT(obj_btnSound, obj_btn_long)
 public:
  void on_create() override;
  void handle_click() override;
  bool grey() const override;
};

}  // namespace pc
