// obj_race_ground.h: one road piece, 192 px wide.
//
// Draws the road band along its heights as a textured triangle strip, with the
// earth going on below it far enough to fill any view (a tunnel floor piece also
// draws the tunnel's back wall and inner corners), owns two halves of
// 96 px (obj_race_ground_c) that carry the collision polygons and the grass, and
// removes itself once it lies far enough behind the camera.
// Other actors read x, y, nx, image_angle and shifty: the road line's height at
// room x' on this piece is y + (x' - x) * shifty. The piece's area for point and
// line tests is the road image (origin top-left) at (x, y), turned by its angle.
// Units: room pixels (y down), degrees counter-clockwise with y down.
// Made by the race controller (lay_ground_piece, start_race, the structures),
// which sets x, y, numb, vfmt, dy, nx and tonel and then runs build_road_mesh.
// Depends on: obj_race_ground_c.h, obj_race_control.h (images, camera, budget),
// road_vertex_format.h, platform/gfx.
#pragma once

#include <array>
#include <vector>

#include "platform/core/instance.h"

namespace pc {

// Width of a road piece and of one of its columns (room pixels).
constexpr double road_piece_w = 192;
constexpr double road_column_w = 96;
// How far behind the camera's left edge a road piece is removed, and how far past
// its right edge it is hidden (room pixels).
constexpr double road_cull_margin = 512;
// How far the earth goes on below the road image (room pixels). The view is at
// most 1024 high (a square display) and the road's top can stand above the view's
// top on a climb: the band reaches the view's bottom while the road's top lies no
// more than road_earth_depth + the road image's height - 1024 above the view.
constexpr double road_earth_depth = 1600;

class obj_race_ground : public rt::Instance {
  RT_OBJECT(obj_race_ground, rt::Instance)

 public:
  enum Event { ev_build_road_mesh = 0, ev_cull_road_piece = 1 };

  obj_race_ground() = default;
  ~obj_race_ground() override;

  void on_create() override;
  void on_destroy() override;
  void on_draw() override;
  void on_user(int n) override;

  // Builds the strips, the two halves with their bodies and the grass, and sets
  // the angle and shifty. Run once, after x, y, numb, vfmt, dy, nx, tonel are set.
  void build_road_mesh();
  // Removes the piece far behind the camera (giving its slot back unless it is a
  // tunnel floor), hides it far beyond the view and shows it again when nearer.
  void cull_road_piece();

  // Height of the road line at room x' (the piece's slope, as seated actors use it).
  double height_at(double px) const { return y + (px - x) * shifty; }

  int wc = 2;               // columns per piece
  std::vector<double> dy;   // heights at the start of each column (room y)
  double nx = 0;            // height at the right end
  int numb = 0;             // number in the road (negative for the start road)
  int vfmt = -4;            // the controller's road vertex format
  int vbuf = -1, vbuf2 = -1;  // road strip, tunnel-wall strip (-1 none)
  int vbuf_earth = -1;        // the earth strip below the road strip (-1 none)
  // Bottom of the earth strip at the left end, the middle and the right end (room
  // y), as built; the band's lowest drawn edge.
  std::array<double, 3> band_bottom{0, 0, 0};
  std::array<double, 2> my{0, 0};  // [dy[0], nx] once built
  std::array<int, 2> rd{-4, -4};   // the two halves
  int tonel = 0;            // 1: a tunnel floor piece
  int tonel_inn = 0, tonel_out = 0;  // draw the inner corner at the left / right end
  double shifty = 0;        // -sin(angle): vertical part of a unit step along the piece

 private:
  void free_strips();
  int spr_wall_ = -4, spr_corner_ = -4;  // the tunnel images, taken at build
  int spr_earth_ = -4;                   // the earth image, taken at build
};

// Direction in degrees (0 to under 360, counter-clockwise with y down) from
// (x1, y1) to (x2, y2), as the road pieces measure their angle.
double road_direction(double x1, double y1, double x2, double y2);

}  // namespace pc
