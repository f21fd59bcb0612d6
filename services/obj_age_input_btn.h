// obj_age_input_btn.h: the year picker's two answers, cancel (type 0) and OK
// (type 1). Only the label is drawn; the invisible spr_age_ok_mask gives the touch
// area. A press runs the picker's user event of the type (cancel_year or
// accept_year); for its first 5 frames a button is deaf, so the press that opened
// the picker cannot land on it.
// Depends on: shell/mtObj.h, services/age_gate_texts.h, platform/text/text_sprite.h.
#pragma once

#include "shell/mtObj.h"

namespace pc {

class obj_age_input_btn : public mtObj {
  RT_OBJECT(obj_age_input_btn, mtObj)
 public:
  static constexpr int type_cancel = 0, type_accept = 1;
  static constexpr int deaf_frames = 5;

  explicit obj_age_input_btn(int button_type) : type(button_type) {}
  ~obj_age_input_btn() override;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_mt_press() override;
  void on_mt_global_release() override;

  int type;
  int owner = -4;  // the picker
  int held = 0;    // 1 from a press until the pointer lifts
  int frames = 0;  // steps since creation
  int label = -4;  // the label's sprite
};

}  // namespace pc
