// obj_race_platform.h: one piece of an elevated platform: a ramp, a deck piece, a
// pillar section or the invisible trigger in the jump gap (by `type`). Ramps and
// decks carry a fixed 200 x 14 slab just below their running surface; pillars and
// the trigger carry nothing. The ramps up help a crawling car up the slope, the
// other pieces watch for a car that gets stuck near them, the trigger watches for
// a car that drops into the gap: either makes the whole platform give way (every
// piece loses its slab at once and stays drawn). The ramps keep the controller's
// on_platform. lay_platform of the race controller lays the pieces.
// Units: room pixels (y down), pixels per frame, degrees counter-clockwise with y
// down, frames.
// Depends on: obj_race_control.h (images, cam_x, pause, on_platform),
// obj_race_car.h, platform/physics, platform/gfx, shell/sprites.h.
#pragma once

#include <array>
#include <limits>
#include <string>

#include "platform/core/instance.h"

namespace pc {

class obj_race_platform : public rt::Instance {
  RT_OBJECT(obj_race_platform, rt::Instance)

 public:
  enum Event { ev_build_body = 0 };

  static constexpr double ramp_angle = 23;    // degrees
  static constexpr double slab_half_w = 100;  // the slab of a deck or ramp
  static constexpr double slab_depth = 14;

  void on_step() override;
  void on_draw() override;
  void on_destroy() override;
  // Back from the pause room: a piece that has not given way binds its slab anew.
  void on_room_start() override;
  void on_user(int n) override;

  // Image, angle and slab for the piece's type; a slab it had before is removed.
  // Reads `type` into `piece`.
  void build_body();
  // The capital of a top pillar: sets top_type and the `cap` read when drawing.
  void set_top_type(const std::string& t);

  // The piece's type and capital as read once, for the checks made every frame.
  enum class Piece { none, ramp, deck, pillar, trigger };
  enum class Cap { flat, left, right };

  std::string type;         // "ramp", "platform", "pillar", "trigger"; "" until set
  int left = 0;             // 1: rises to the right (the ramps up and the take-off ramp)
  int jump_ramp = 0;        // 1 for the two ramps at the gap
  int checked = 0;          // 1 once a ramp has seen the car pass
  int last_platform = 0;    // 1 for the last ramp down
  int draw_top = 0;         // 1 for the top pillar of a column: draws its capital
  std::string top_type = "flat";  // the capital: "flat", "left" (under a ramp up), "right"
  Piece piece = Piece::none;
  Cap cap = Cap::flat;
  double draw_prc = 1;      // the drawn share of a pillar's image height
  double prev_x = std::numeric_limits<double>::lowest();  // the car's furthest x seen near it
  int prev_cnt = 0;         // frames the car, near it, got no further
  int deactivate = 0;       // 1 once the platform gave way
  int fix_grnd_id = -4;     // the bound slab
  std::array<double, 8> coord{};  // the slab's corners in the piece's frame
};

// The platform gives way: the controller's on_platform 0, and every platform piece
// loses its slab (deactivate 1, checked 1), still drawn. Again later: no change.
void platform_give_way();

}  // namespace pc
