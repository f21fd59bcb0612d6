// obj_age_input_confirm.h: the age gate's confirm button.
//
// A button of its own kind: its press starts a 9-frame press animation (the scale
// dips to 0.95 and back) with every other button disabled, and no click sound; at
// the animation's end every button is enabled again and the click runs: with an
// accepted year the age goes to the ad network and to analytics, audio resumes and
// the start flow goes on (after_lang_goto); without one the picker opens.
// The base's release click never fires.
// Depends on: shell/obj_btn.h, services/obj_age_input_window.h, obj_age_input_list.h,
// services/send_event.h, platform/services (IronSource_setAge), shell/obj_start.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_age_input_confirm : public obj_btn {
  RT_OBJECT(obj_age_input_confirm, obj_btn)
 public:
  static constexpr int anim_steps = 10;  // the phase in tenths: 0 at the press, 10 at the click

  ~obj_age_input_confirm() override;
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_mt_press() override;
  void on_mt_global_release() override {}
  void handle_click() override;

  int label = -4;     // the label's sprite, made by the window
  int window = -4;    // the age window
  int anim = 0;       // 1 while the press animation runs
  int phase = 0;      // the animation's phase in tenths
  double start_scale = 1, end_scale = 1;
};

}  // namespace pc
