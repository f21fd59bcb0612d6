// obj_btnMusic.h: the parental room's music switch, a wide button (spr_btn_long)
// with the music icon and the label of "music". Its click turns the music on or
// off (read when a room next starts its music) and writes it to "settings.ini" at
// once; the button's picture is drawn grey (shd_desaturateL) while `music` or
// `sound` is 0.
// Depends on: obj_btn_long.h, settings_file.h, globals.h.
#pragma once

#include "shell/obj_btn_long.h"

namespace pc {

class obj_btnMusic : public obj_btn_long {
  RT_OBJECT(obj_btnMusic, obj_btn_long)
 public:
  void on_create() override;
  void handle_click() override;
  bool grey() const override;
};

}  // namespace pc
