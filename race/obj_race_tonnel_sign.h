// obj_race_tonnel_sign.h: the glowing sign above the road before a tunnel's
// entrance; a tap on it opens the tunnel.
//
// A touch receiver whose touch box is twice its image, centred on it. The tap plays
// the button sound, removes its hint, counts the tunnel hint's action, makes the
// nearest entrance lid active (it slides open as the car comes) and removes the sign;
// in the tutorial it also ends a hint's freeze. The sign stays clear of the race
// banner at the top of the view, takes no taps once the car is 100 pixels past it
// and shows its hint as the hint pattern has it (first sign of a race, every sign in
// the tutorial, where the first one freezes the race). Culled 512 pixels behind the
// camera's left edge, and by clear_race.
// Units: room pixels (y down), frames.
// Depends on: obj_race_control.h, obj_race_car.h, obj_race_tonnel_luke.h, hint_owner.h,
// help.h, services/obj_persistent_mediation.h (banner size), shell (mtObj, sound,
// globals), platform (gfx, services/os).
#pragma once

#include "shell/mtObj.h"

namespace pc {

// The race banner's rectangle relative to the view's top-left corner (room units):
// b_width, b_height of the ad manager (plus 10 on iOS; 320 by 50 when either is 0 or
// on another system), centred on room x 512 at the top.
struct BannerRect {
  double x0, x1, y0, y1;
};
BannerRect race_banner_rect();

class obj_race_tonnel_sign : public mtObj {
  RT_OBJECT(obj_race_tonnel_sign, mtObj)

 public:
  static constexpr double deaf_past = 100;   // no taps once the car is this far past it
  static constexpr double banner_gap = 8;    // kept between the sign and the banner
  static constexpr double behind = 512;      // culled this far behind the camera's left edge

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_mt_press() override;
  void on_draw() override;
  bool point_in_mask(double px, double py) const override;
  bool bbox(Box& out) const override;

  int car = -4;          // the first obj_race_car
  double glow_s = 0.8;   // glow scale, 0.8 to 1.3
  double glow_a = 0.5;   // glow alpha, 0.5 to 0
  int helped = 0;        // its hint has been handled (or is not wanted)
  int help = -4;         // its hint (obj_help), -4 none
  int help_voice = -4;   // its hint voice, -4 none
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the banner, from the view's top-left corner

 private:
  double img_w() const;
  double img_h() const;
};

}  // namespace pc
