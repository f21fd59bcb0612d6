// obj_btnLang.h: the language button of the parental settings room: the long
// button with the language icon and the current language's name; a click opens
// the language room (outside the start flow), except while a parental captcha is
// open. The label is made once at creation, in the language current then.
// Depends on: shell (obj_btn, label_fit, text_draw, sprites, globals, room_flow,
// game), text (lang_state, get_text, text_widths), platform/gfx.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_btnLang : public obj_btn {
  RT_OBJECT(obj_btnLang, obj_btn)
 public:
  int spr_icon = -4;  // "new_mnt/spr_btnLang.png"
  int spr_text = -4;  // the label sprite, doubled (scripts the game font lacks)

  void on_create() override;
  void on_destroy() override;
  void on_draw() override;
  void handle_click() override;
};

}  // namespace pc
