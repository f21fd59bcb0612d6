// obj_race_ground_c.h: one half (96 px) of a road piece: the static collision
// polygon the car drives on, 36 px below the drawn road top, and (right half only)
// the grass strip hanging below that surface across the whole piece.
// Lies at its piece's depth - 2, in front of the piece.
// Units: room pixels (y down).
// Made by obj_race_ground::build_road_mesh; removed with its piece.
// Depends on: obj_race_ground.h, road_vertex_format.h, platform/physics, platform/gfx.
#pragma once

#include <array>

#include "platform/core/instance.h"
#include "platform/physics/physics.h"

namespace pc {

// The collision surface lies this far below the drawn road top (room pixels).
constexpr double road_surface_drop = 36;

class obj_race_ground_c : public rt::Instance {
  RT_OBJECT(obj_race_ground_c, rt::Instance)

 public:
  enum Event { ev_build_body = 0, ev_build_grass_mesh = 1 };

  obj_race_ground_c() = default;
  ~obj_race_ground_c() override;

  void on_destroy() override;
  void on_draw() override;
  // Builds the polygon again when the room is entered without it.
  void on_room_start() override;
  void on_user(int n) override;

  // (Re)binds the collision polygon; a fixture it had before is removed first.
  void build_body();
  // The grass strip from this (right) half's right end to its left half's left end.
  void build_grass_mesh();

  int numb = 0;        // 2 * the piece's numb + the half's index (0 left, 1 right)
  double w = 96;       // half width
  double pr = 0;       // the collision surface at the right end (room y)
  int tonel = 0;       // copied from the piece
  int fix_grnd_id = -4;
  int vbuf = -1;       // grass strip (-1 none)
  int vfmt = -4;
  int grass_draw = 0;  // 1 once the grass strip is built
};

// The collision polygon of a half in its own frame (origin at its x, y), given its
// width and how far its right end lies below its left (negative: above). The bottom
// is 70 px down, and never less than 10 px below the right end, so a steep drop
// still gets a solid polygon.
std::array<rt::PhysicsPoint, 4> ground_half_polygon(double w, double drop);

}  // namespace pc
