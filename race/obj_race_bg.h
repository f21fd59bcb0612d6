// obj_race_bg.h: the race's countryside: three rows of hills with decorations and
// three repeating strips, drawn with parallax behind the road (depth_bg).
//
// One instance, made by start_race at (0, 0) and destroyed by clear_race. Each row
// holds three hills; every hill carries 13 decoration slots (houses, trees, bushes,
// a bench, a flower) rolled by set_mask. After each row of hills comes its strip of
// low hills with flowers, three copies of one image side by side, so every strip
// lies in front of its own row and behind the next one. The end step moves hills and
// strips with the camera, each row at its own factor, and sends a hill or strip that
// fell far enough behind the view on ahead again (a hill with a new look).
//
// Units: room pixels; slot offsets are in the hill image's unscaled pixels.
// Images come from "game_misc/race/bg/" with their origin at the top-left corner and
// are freed at destroy. The camera is the race controller's (cam_x, cam_y); without
// a controller, the view's corner.
// Depends on: core (instance, world, random, view), gfx (drawing), shell/sprites.h,
// shell/globals.h (deltaW, deltaH), race/obj_race_control.h.
#pragma once

#include <array>

#include "platform/core/instance.h"

namespace pc {

// One decoration of a hill.
struct HillSlot {
  int spr = rt::noone;
  double x_off = 0, y_off = 0;  // from the hill's top-left corner, unscaled pixels
  int flip = 1;                 // 1, or -1 mirrored in place
  int shown = 0;                // 1 or 0
};

constexpr int hill_slot_count = 13;
using HillMask = std::array<HillSlot, hill_slot_count>;

struct RaceHill {
  double base_x = 0, base_y = 0;  // place at the race's start view
  double x = 0, y = 0;            // current top-left corner
  double scale = 1;
  double factor = 1;              // share of the camera's motion the hill follows
  HillMask slots{};               // in drawing order
  int spr = rt::noone;            // spr_hill_1 or spr_hill_2
};

class obj_race_bg : public rt::Instance {
  RT_OBJECT(obj_race_bg, rt::Instance)

 public:
  static constexpr int rows = 3, hills_per_row = 3, strips = 3;
  // A hill this far left of the view's travel goes on by wrap_step (pixels).
  static constexpr double hill_behind = 2272, hill_wrap_step = 3572;

  ~obj_race_bg() override;

  void on_create() override;
  void on_destroy() override;
  void on_end_step() override;
  void on_draw() override;

  // A fresh set of 13 decoration slots (uses the random generator).
  HillMask set_mask() const;

  // ---- images (-4 when missing) ----
  int spr_hill_1 = rt::noone, spr_hill_2 = rt::noone;
  // Per row, the images its hills draw: for the far row hill 1 and 2 kept at its
  // largest scale, for the others spr_hill_1 and spr_hill_2 themselves; a hill's spr
  // names the full one.
  std::array<std::array<int, 2>, 3> spr_hill_row{
      {{rt::noone, rt::noone}, {rt::noone, rt::noone}, {rt::noone, rt::noone}}};
  int spr_hill_loop = rt::noone;
  int spr_hill_flower_1 = rt::noone, spr_hill_flower_2 = rt::noone;
  std::array<int, 12> spr_house{rt::noone, rt::noone, rt::noone, rt::noone, rt::noone, rt::noone,
                                rt::noone, rt::noone, rt::noone, rt::noone, rt::noone, rt::noone};
  int spr_flower = rt::noone, spr_tree_1 = rt::noone, spr_tree_2 = rt::noone;
  int spr_lavka = rt::noone;
  int spr_bush_1 = rt::noone, spr_bush_2 = rt::noone, spr_bush_3 = rt::noone;

  // ---- hills: index = 3 x row + place ----
  std::array<RaceHill, rows * hills_per_row> hill_arr{};

  // ---- strips, j = 0 (far) to 2 ----
  double hill_loop_w = 0;  // width of spr_hill_loop, pixels
  std::array<double, strips> hill_loop_start_x{-500, -500, -500};
  std::array<double, strips> hill_loop_start_y{130, 130, 130};
  std::array<double, strips> hill_loop_x{-500, -500, -500};
  std::array<double, strips> hill_loop_y{130, 130, 130};
  std::array<int, strips> first_flower{1, 2, 1};  // which flower the first copy shows

  // Parallax factor of strip j: 0.8, 0.55, 0.3.
  static double strip_factor(int j) { return 0.8 - 0.25 * j; }

 private:
  void roll_hill(RaceHill& h) const;  // a new image and slots
  void free_images();
};

}  // namespace pc
