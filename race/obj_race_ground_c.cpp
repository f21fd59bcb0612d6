// obj_race_ground_c.cpp: a road half's collision polygon and grass strip.
#include "race/obj_race_ground_c.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "race/road_vertex_format.h"

namespace pc {

namespace {
constexpr double body_depth = 70;      // bottom of the polygon below its left end
constexpr double min_thickness = 10;   // below the right end, at the least
constexpr double road_friction = 2.1;
constexpr int road_group = 1;
}  // namespace

std::array<rt::PhysicsPoint, 4> ground_half_polygon(double w, double drop) {
  const double b = std::max(body_depth, drop + min_thickness);
  return {{{0, 0}, {w, drop}, {w, b}, {0, b}}};
}

obj_race_ground_c::~obj_race_ground_c() {
  if (vbuf >= 0) rt::vertex_delete_buffer(vbuf);
}

void obj_race_ground_c::on_user(int n) {
  if (n == ev_build_body) build_body();
  if (n == ev_build_grass_mesh) build_grass_mesh();
}

void obj_race_ground_c::build_body() {
  if (fix_grnd_id != rt::noone) rt::physics_remove_fixture(*this, fix_grnd_id);
  auto pts = ground_half_polygon(w, pr - y);
  rt::FixtureDef d;
  d.polygon({pts.begin(), pts.end()});
  d.density = 0;  // fixed
  d.friction = road_friction;
  d.group = road_group;
  fix_grnd_id = rt::physics_fixture_bind(d, *this);
}

void obj_race_ground_c::build_grass_mesh() {
  if (vbuf >= 0) rt::vertex_delete_buffer(vbuf);
  vbuf = -1;
  grass_draw = 0;
  const int spr = rt::sprite_builtin("spr_k37_grass");
  if (!road_vertex_format_exists(vfmt) || !rt::sprite_exists(spr)) return;

  // The left half: one number less, on the same level (road or tunnel floor).
  double xl = x - w, yl = y;
  for (auto* h : rt::world().all<obj_race_ground_c>())
    if (h->numb == numb - 1 && h->tonel == tonel) {
      xl = h->x;
      yl = h->y;
      break;
    }

  const double gl = 0, gt = 0, gr = 1, gb = 1;  // the image's own coordinates
  const double hg = rt::sprite_get_height(spr);
  const double s = (gr - gl) / 2, p = (gr - gl) / 102;
  vbuf = rt::vertex_create_buffer();
  if (vbuf == rt::noone) {
    vbuf = -1;
    return;
  }
  rt::vertex_begin(vbuf);
  rt::vertex_add(vbuf, x + w, pr + hg, rt::c_white, 1, gr - p, gb);
  rt::vertex_add(vbuf, x + w, pr, rt::c_white, 1, gr - p, gt);
  for (int twice = 0; twice < 2; ++twice) {
    rt::vertex_add(vbuf, x, y + hg, rt::c_white, 1, gr - s, gb);
    rt::vertex_add(vbuf, x, y, rt::c_white, 1, gr - s, gt);
  }
  rt::vertex_add(vbuf, xl, yl + hg, rt::c_white, 1, gl, gb);
  rt::vertex_add(vbuf, xl, yl, rt::c_white, 1, gl, gt);
  rt::vertex_end(vbuf);
  grass_draw = 1;
}

void obj_race_ground_c::on_draw() {
  if (grass_draw != 1 || vbuf < 0 || !road_vertex_format_exists(vfmt)) return;
  rt::vertex_submit(vbuf, rt::Prim::triangle_strip, rt::sprite_builtin("spr_k37_grass"));
}

// Back from the pause room: the frozen physics world kept the polygon, and binding
// it anew would drop the car's contacts with the road, so only a missing one is
// built again.
void obj_race_ground_c::on_room_start() {
  if (!rt::physics_fixture_exists(fix_grnd_id)) build_body();
}

void obj_race_ground_c::on_destroy() {
  if (fix_grnd_id != rt::noone) rt::physics_remove_fixture(*this, fix_grnd_id);
  fix_grnd_id = rt::noone;
  if (vbuf >= 0) rt::vertex_delete_buffer(vbuf);
  vbuf = -1;
  grass_draw = 0;
}

}  // namespace pc
