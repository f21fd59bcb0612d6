// obj_captcha_btn.h: one digit button of the parental gate, one depth in front of
// the dialog. It shows frame `numb` of spr_captcha_btn (counted round, the
// animation stopped) with the digit drawn over it; its click accepts the gate
// when `numb` is the right answer and closes it otherwise.
// Depends on: obj_btn.h, obj_captcha.h, platform/text/font.h, platform/gfx.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_captcha_btn : public obj_btn {
  RT_OBJECT(obj_captcha_btn, obj_btn)
 public:
  void on_create() override;
  void on_draw() override;
  void handle_click() override;

  // The digit it stands for (also its picture's frame); -1 until the dialog sets it.
  void set_numb(int digit);
  int numb = -1;
};

}  // namespace pc
