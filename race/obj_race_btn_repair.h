// obj_race_btn_repair.h: the car's damage gauge and repair button. It rides 150 px
// above the car's roof and shows itself while there is damage to show: a round button
// under a ring that grows clockwise from the top, green over yellow to red, as far as
// the shown damage reaches, with a red halo from half damage on.
//
// Obstacle hits raise brocken_counter (0 to brocken_max); the shown fraction perc_cur
// moves toward brocken_counter / brocken_max and is the damage d that the car's speed
// caps read. A tap takes one hit away; holding the button repairs the car completely
// in three 0.4-s steps, counted once the drain that follows the press has ended
// (the yellow sector shows the progress). The full repair (repair_car) ends a hint's
// freeze, mends the car and drains the gauge, which then hides.
// Its hint (timer 0) comes 2 s after it shows itself (10 frames in the tutorial),
// 7 s after a hold let go too early, and every 8 s while the car is broken.
//
// Made by the car at its creation, invisible; destroyed with the car and by clear_race.
// Units: room pixels, frames, degrees clockwise from straight up for the ring.
// Depends on: obj_race_car.h, obj_race_control.h, help.h, shell (mtObj, sound,
// sprites, globals), platform (gfx, world).
#pragma once

#include <array>

#include "shell/mtObj.h"

namespace pc {

class obj_race_btn_repair : public mtObj {
  RT_OBJECT(obj_race_btn_repair, mtObj)

 public:
  // User events.
  enum Event { ev_repair_car = 0, ev_clear_help_voice = 1 };

  static constexpr int ring_points = 69;   // outline points of the ring, first = last
  static constexpr int hold_points = 50;   // points of the hold sector's fan
  static constexpr double above_roof = 150;  // pixels from the car's centre
  static constexpr double hold_step_s = 0.4;  // seconds held per repair step

  // One point of an outline: its offset from the centre (pixels) and its texture
  // coordinate relative to the image (0 to 1 across each side).
  struct Point {
    double dx = 0, dy = 0, u = 0.5, v = 0.5;
  };

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_alarm(int n) override;
  void on_user(int n) override;
  void on_mt_press() override;
  void on_mt_global_release() override;

  // The full repair: ends a hint's freeze, mends the car, drains the gauge.
  void repair_car();
  // The hint timer's work (timer 0).
  void hint_timer();

  // Ring triangles drawn for the shown fraction: triangle i (1 <= i < n, n = 69
  // perc_cur) spans outline points i - 1 and i.
  int ring_triangles() const;
  // The ring's tint at p = i / 69: #00FF66 at 0 over #FFFF00 at 0.5 to #FF0000 at 1.
  static int ring_colour(double p);
  // The ring outline for an image of w x h pixels: rays every 5 degrees from straight
  // up, the four diagonals left out, met with the image's border.
  static std::array<Point, ring_points> ring_outline(double w, double h);

  int tran = -4;              // the car
  int brocken_max = 5;        // hits that break the car
  int brocken_counter = 0;    // hits taken and not repaired, 0 to brocken_max
  double perc_need = 0;       // damage fraction aimed at, brocken_counter / brocken_max
  double perc_cur = 0;        // damage fraction shown, 0 to 1; the car's damage
  int downgrade = 0;          // 1 while the shown fraction drains after a repair
  int click_need = 3;         // steps of a hold repair
  double rep_progress = 0;    // hold repair under way, 0 to 1; a hit starts it over
  int md = 0;                 // 1 while held
  int hold_counter = 0;       // frames held since the last step
  int help = -4;              // its hint (obj_help), -4 none
  int help_voice = -4;        // its hint voice, -4 none
  int snd_repair = -4;        // the repair sound, -4 none
  double glow = 0.5, glow_step = 0.05;  // the halo's pulse, 0.5 to 1
  std::array<Point, hold_points> ar2{};  // the hold fan's rim, first straight up
  std::array<Point, ring_points> vert{};  // the ring outline
  int leng = ring_points;
  int spr_circle = -4;        // the ring image (the controller's)

 private:
  void remove_hint();
  void draw_halo();
  void draw_ring();
  void draw_hold();
};

}  // namespace pc
