// obj_spromo_open.h: the promotion strip's tab. It drops in from above the visible
// area to the strip's centre line, 5 pixels a frame; a click opens or closes the
// strip: `perc` runs to 1 or back to 0 by 0.1 a frame while the tab slides right by
// up to three half slots and the background stretches out to its left. Fully open,
// it has the strip built (fill_promo_strip, user event 0); closing destroys the icons.
// Depends on: shell/obj_btn.h, obj_SPromo.h, obj_spromo_btn.h, shell/sprites.h,
// platform/services (spromo_validate_cnt), platform/gfx.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_spromo_open : public obj_btn {
  RT_OBJECT(obj_spromo_open, obj_btn)

 public:
  ~obj_spromo_open() override;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;  // 0: fill_promo_strip, 15: the click
  void handle_click() override;

  // Opens again from closed, as after a rebuild: back at start y, perc 0, with the
  // apps now on offer.
  void open_from_start(int apps);

  int spr_bg = -4;        // the strip's background, origin at its right edge
  double start_y = 0;     // room pixels: where the tab rests
  double start_x = 0;     // room pixels: its creation x
  int opened = 0;         // 1 while the strip is open or opening
  double perc = 0;        // how far it is open, 0 to 1
  int cnt = 0;            // the apps on offer
  double sz = 0;          // room pixels: one icon slot

  static constexpr double drop_speed = 5;   // room pixels per frame
  static constexpr double perc_step = 0.1;  // per frame
};

}  // namespace pc
