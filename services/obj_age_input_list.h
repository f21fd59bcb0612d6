// obj_age_input_list.h: the age gate's year picker, a drum of rows 80 pixels high.
//
// Row r stands at the picker's y + r * 80 - offset; the row nearest to `offset` is
// the centred one (`age`). A first choice has 122 rows: the current year down to
// the current year - 13, the placeholder "----" (row 14, where the drum starts),
// then the current year - 14 down to the current year - 120. A later choice (a year
// was accepted before) has 121 rows, row r the current year - r, and starts on the
// accepted age.
//
// Motion, every step (speeds in pixels per frame, positive toward higher rows):
// a held finger sets the speed to twice its movement since the last step; friction
// takes 2 off the speed's size each step (stopping at 0 or a change of sign), the
// rest moves the drum, and a bound stops it. So a throw at speed 2t travels
// t (t - 1) pixels:  (2t - 2) + (2t - 4) + ... + 2.
// On the finger's release a plan (D pixels at speed step t) is made: a drag throws
// on with its speed (its size capped at 90); a tap glides the tapped row to the
// centre. snap() then turns the plan into a throw that ends exactly on a row.
//
// cancel_year (user event 0) closes the picker; accept_year (user event 1) gives the
// window the centred age unless the drum is held, moving or on the placeholder.
// Depends on: shell/mtObj.h, services (obj_age_input_btn.h, obj_age_input_window.h,
// age_gate_texts.h), shell/fonts.h, platform/services (current_year), platform/gfx.
#pragma once

#include <string>

#include "shell/mtObj.h"

namespace pc {

constexpr int ev_cancel_year = 0;
constexpr int ev_accept_year = 1;

class obj_age_input_list : public mtObj {
  RT_OBJECT(obj_age_input_list, mtObj)
 public:
  ~obj_age_input_list() override;
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;
  void on_mt_press() override;
  void on_mt_global_release() override;

  // A later choice: 121 rows without the placeholder, the drum on `age`.
  void later_choice(int accepted_age);
  // The text of row r.
  std::string row_text(int r) const;

  double space = 80;      // row height, pixels
  int first_choose = 1;   // 1: opened before any year was accepted
  int total_years = 121;  // the last row's index
  int age = 14;           // the centred row
  double offset = 0;      // the drum's position, pixels; row r is centred at r * space
  double min_offset = 0, max_offset = 0;
  double scr_spd = 0;     // the drum's speed, pixels per frame
  int md = 0;             // 1 while a finger holds the drum
  int scroll = 0;         // 1 once that finger moved more than 10 pixels
  double prev_y = 0, start_x = 0, start_y = 0;  // the finger's last y and press point
  double wind_x_size = 90, wind_y_size = 90;    // half sizes of the drum's window, pixels
  int text_year = -4;     // the heading's sprite
  int year_now = 0;

  int window = -4;        // the age window
  int btn_cancel = -4, btn_ok = -4;

 private:
  void set_drum_row(int r);
  void release_plan(double finger_y);
  void snap(double D, double t);
  void close();
};

}  // namespace pc
