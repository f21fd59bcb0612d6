// obj_race_flash.h: the boost pick-up, a lightning symbol hovering above the road
// ahead of the car; laid by scr_create_flash on a new road piece (or a tunnel step).
//
// It never touches the car: a tap on it (anywhere in its touch area, three image
// widths by two image heights around the image) plays its sound and the praise
// voice, counts in the controller, ends a hint freeze, boosts the car and removes
// it. It hovers 150 above the road line at x - 25 and drops just below the ad
// banner while its rest box would reach under it. The first pick-ups of a race are
// pointed out by the hand hint with its voice (the shared hint pattern); in the
// tutorial the first one of each sort freezes the race until it is tapped.
// A pick-up above an elevated platform is the platform sort: its own hint counter
// and a shorter hint distance. Destroyed 512 pixels behind the view's left edge and
// by clear_race.
//
// Units: room pixels, frames.
// Depends on: obj_race_control.h, obj_race_car.h, obj_race_ground.h, help.h,
// shell (mtObj, sound, globals), services (obj_persistent_mediation),
// platform (gfx, view, services/os).
#pragma once

#include "shell/mtObj.h"

namespace pc {

struct HintTimer;

class obj_race_flash : public mtObj {
  RT_OBJECT(obj_race_flash, mtObj)

 public:
  // How far behind the view's left edge it may fall before it goes (pixels).
  static constexpr double behind = 512;
  // Height above the road line (pixels), taken 25 pixels left of it.
  static constexpr double hover = 150;
  static constexpr double road_probe = 25;
  // The rest box: the image grown by this on every side (pixels); also the gap
  // kept below the banner.
  static constexpr double banner_margin = 8;
  // The banner's size (display pixels) when it is not known, or on a desk.
  static constexpr double banner_w_default = 320, banner_h_default = 50;
  // A platform pick-up rests this far above the platform's flat pieces (pixels).
  static constexpr double platform_hover = 200;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_mt_press() override;

  // Makes it the platform sort, resting above the platform's flat pieces at
  // flat_y: its own hint counter decides `helped`.
  void set_platform(double flat_y);
  // The banner's rectangle (x0, x1, y0, y1) from the ad manager's banner size and
  // the screen fitting; run at creation.
  void fit_banner();
  // The rest box (its image grown by banner_margin around xstart, ystart) meets the
  // banner's rectangle placed at the view's top-left corner (vx, vy).
  bool rest_box_meets_banner(double vx, double vy) const;

  int car = -4;            // the first obj_race_car
  double glow_s = 0.8;     // glow: size factor (0.8 .. 1.3)
  double glow_a = 0.5;     // glow: alpha (0.5 .. 0)
  int helped = 0;          // its hint has been triggered
  int help = -4;           // its hint (obj_help), -4 none
  int help_voice = -4;     // its hint voice
  int activate_voice = -4; // the praise voice of its tap
  int snd_activate = -4;   // the sound of its tap
  int platform = 0;        // 1: above an elevated platform
  // The banner's rectangle relative to the view's top-left corner (room units).
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  // xstart, ystart: its rest place (ystart is the rest height).

 private:
  // Timer 0: the hint, its voice and in the tutorial the freeze.
  void hint_due();
  // The hint countdown's numbers of its sort.
  const HintTimer& timer() const;
  // The controller's hint counter of its sort; null without a controller.
  int* own_counter() const;
};

}  // namespace pc
