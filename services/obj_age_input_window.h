// obj_age_input_window.h: the age gate's panel in rm_age_input (room 6).
//
// A white panel that asks an adult for a birth year: the explanation, the year box
// (pulsing until a year was accepted, "----" or the birth year in it), the confirm
// button obj_age_input_confirm below and the privacy link obj_age_input_link at the
// view's top-left corner. A press in the year box opens the year picker
// obj_age_input_list. All audio stays paused while the window lasts; the confirm
// button resumes it. The age itself is never stored.
// Depends on: shell/mtObj.h, services (age_gate_texts.h, fnt_age.h, the picker,
// confirm and link), platform/services (current_year), platform/text/text_sprite.h.
#pragma once

#include "shell/mtObj.h"

namespace pc {

class obj_age_input_window : public mtObj {
  RT_OBJECT(obj_age_input_window, mtObj)
 public:
  ~obj_age_input_window() override;
  void on_create() override;
  void on_destroy() override;
  void on_room_end() override;
  void on_draw() override;
  void on_mt_press() override;
  void on_mt_global_release() override;

  // Opens the picker at the window, two depths in front: on the accepted age when a
  // year was accepted before (a later choice), else as a first choice.
  void open_picker();

  int start = 1;       // 1 until a birth year was accepted in the picker
  int age = 0;         // the accepted age in whole years
  int press = 0;       // 1 while the press that opened the picker is held
  double blink_c = 0;  // the year box's pulse phase (radians), +0.2 a frame
  double wind_x_size = 150, wind_y_size = 100;  // half sizes of the year box's tap area, pixels
  int text_str = -4;   // the explanation's sprite
  int year_now = 0;    // the current year, taken when the window opens

  int list = -4, confirm = -4, link = -4;  // the picker, the confirm button, the link
};

}  // namespace pc
