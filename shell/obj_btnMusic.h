// obj_btnMusic.h: the parental room's music switch, a wide button (spr_btn_long)
// with the music icon and the label of "music". Its click turns the music on or
// off (read when a room next starts its music) and writes it to "settings.ini" at
// once; the button's picture is drawn grey (shd_desaturateL) while `music` or
// `sound` is 0.
// Depends on: obj_btn.h, long_button.h, label_fit.h, settings_file.h, sprites.h,
// globals.h, text (get_text), platform/gfx.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_btnMusic : public obj_btn {
  RT_OBJECT(obj_btnMusic, obj_btn)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;
  void handle_click() override;

  // Drawn grey: the setting it shows is off.
  bool grey() const;

  int spr_icon = -4;  // "new_mnt/spr_btnMusic.png"
  int spr_text = -4;  // the label, doubled
};

}  // namespace pc
