// obj_captcha_close_btn.h: the parental gate's close button (spr_captcha_close),
// one depth in front of the dialog near its top-right corner; its click closes
// every open gate.
// Depends on: obj_btn.h, obj_captcha.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_captcha_close_btn : public obj_btn {
  RT_OBJECT(obj_captcha_close_btn, obj_btn)
 public:
  void on_create() override;
  void handle_click() override;
};

}  // namespace pc
