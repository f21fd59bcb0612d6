// obj_race_ground.cpp: a road piece's strips, halves, slope, culling and drawing.
#include "race/obj_race_ground.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground_c.h"
#include "race/road_vertex_format.h"
#include "shell/globals.h"

namespace pc {

double road_direction(double x1, double y1, double x2, double y2) {
  double a = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / M_PI;
  if (a < 0) a += 360;
  if (a >= 360) a -= 360;
  return a + 0.0;  // never -0
}

obj_race_ground::~obj_race_ground() { free_strips(); }

void obj_race_ground::on_create() {
  obj_race_control* rc = race_control();
  wc = rc ? rc->wc : 2;
  dy.assign(static_cast<size_t>(wc > 0 ? wc : 2), y);
  nx = y;
  // The road image is the piece's area for other actors' point and line tests.
  sprite_index = rc ? rc->spr_road : rt::noone;
}

void obj_race_ground::on_user(int n) {
  if (n == ev_build_road_mesh) build_road_mesh();
  if (n == ev_cull_road_piece) cull_road_piece();
}

void obj_race_ground::free_strips() {
  if (vbuf >= 0) rt::vertex_delete_buffer(vbuf);
  if (vbuf2 >= 0) rt::vertex_delete_buffer(vbuf2);
  if (vbuf_earth >= 0) rt::vertex_delete_buffer(vbuf_earth);
  vbuf = vbuf2 = vbuf_earth = -1;
}

// Six vertices, top then bottom at the left end, the middle column and the right
// end; the image spans the piece once.
namespace {
int build_strip(double x, const double top[3], double xw, double band, bool band_above) {
  const double us[3] = {0, 0.5, 1};
  const double xs[3] = {x, x + xw / 2, x + xw};
  int buf = rt::vertex_create_buffer();
  if (buf == rt::noone) return -1;
  rt::vertex_begin(buf);
  for (int i = 0; i < 3; ++i) {
    if (band_above) {  // the wall: its lower edge on the road top
      rt::vertex_add(buf, xs[i], top[i] - band, rt::c_white, 1, us[i], 0);
      rt::vertex_add(buf, xs[i], top[i], rt::c_white, 1, us[i], 1);
    } else {  // the road band hangs from its top edge
      rt::vertex_add(buf, xs[i], top[i], rt::c_white, 1, us[i], 0);
      rt::vertex_add(buf, xs[i], top[i] + band, rt::c_white, 1, us[i], 1);
    }
  }
  rt::vertex_end(buf);
  return buf;
}

// The earth below the road band: from a little above its bottom edge to `depth`
// below it, the image repeated down (and once across the piece, as the road image),
// in the colour of the road image's bottom rows. Drawn after the road strip, it
// covers the road image's last rows and the seam between the two.
// The copies are laid one below the other as quads of their own (a triangle list),
// each within the image, so that the strips of every piece batch with the road's
// images instead of needing the image alone in a repeating texture.
constexpr double earth_overlap = 4;  // room pixels

int build_earth_strip(int spr, double x, const double bottom[3], double depth) {
  const double tile = rt::sprite_get_height(spr), total = depth + earth_overlap;
  const double us[3] = {0, 0.5, 1}, xs[3] = {x, x + road_column_w, x + road_piece_w};
  int buf = rt::vertex_create_buffer();
  if (buf == rt::noone) return -1;
  rt::vertex_begin(buf);
  for (double from = 0; tile > 0 && from < total; from += tile) {
    const double to = std::min(from + tile, total), v1 = (to - from) / tile;
    for (int i = 0; i < 2; ++i) {
      const double t0 = bottom[i] - earth_overlap, t1 = bottom[i + 1] - earth_overlap;
      const double q[4][4] = {{xs[i], t0 + from, us[i], 0},
                              {xs[i + 1], t1 + from, us[i + 1], 0},
                              {xs[i + 1], t1 + to, us[i + 1], v1},
                              {xs[i], t0 + to, us[i], v1}};
      for (int k : {0, 1, 2, 0, 2, 3}) rt::vertex_add(buf, q[k][0], q[k][1], rt::c_white, 1, q[k][2], q[k][3]);
    }
  }
  rt::vertex_end(buf);
  return buf;
}
}  // namespace

void obj_race_ground::build_road_mesh() {
  auto& w = rt::world();
  if (dy.size() < 2) dy.resize(2, y);
  free_strips();
  const double tops[3] = {dy[0], dy[1], nx};
  const bool can_draw = road_vertex_format_exists(vfmt);

  if (obj_race_control* rc = race_control()) {
    spr_wall_ = rc->spr_tonel_wall;
    spr_corner_ = rc->spr_tonel_corner;
    spr_earth_ = rc->spr_road_earth;
  }

  // The road band, as deep as the road image, and the earth below it.
  const double band = rt::sprite_exists(sprite_index) ? rt::sprite_get_height(sprite_index) : 0;
  const double earth_top[3] = {tops[0] + band, tops[1] + band, tops[2] + band};
  band_bottom = {earth_top[0], earth_top[1], earth_top[2]};
  if (can_draw && band > 0) vbuf = build_strip(x, tops, road_piece_w, band, false);
  if (can_draw && rt::sprite_exists(spr_earth_)) {
    vbuf_earth = build_earth_strip(spr_earth_, x, earth_top, road_earth_depth);
    if (vbuf_earth >= 0)
      for (double& b : band_bottom) b += road_earth_depth;
  }

  // A tunnel floor's back wall stands on the road top.
  if (tonel == 1 && can_draw && rt::sprite_exists(spr_wall_))
    vbuf2 = build_strip(x, tops, rt::sprite_get_width(spr_wall_), rt::sprite_get_height(spr_wall_), true);

  // The halves, with their collision polygons.
  for (int i = 0; i < 2; ++i) {
    if (auto* old = w.find<obj_race_ground_c>(rd[i])) w.destroy(old);
    auto* c = w.create<obj_race_ground_c>(x + road_column_w * i, road_surface_drop + dy[i], depth - 2);
    c->tonel = tonel;
    c->numb = 2 * numb + i;
    c->w = road_column_w;
    c->pr = road_surface_drop + (i == 0 ? dy[1] : nx);
    c->vfmt = vfmt;
    c->build_body();
    rd[i] = c->id;
  }

  // The heights at the ends.
  my = {dy[0], nx};

  // The grass of the whole piece hangs from the right half.
  if (auto* right = w.find<obj_race_ground_c>(rd[1])) right->build_grass_mesh();

  // The slope.
  image_angle = road_direction(x, dy[0], x + road_piece_w, nx);
  shifty = -std::sin(image_angle * M_PI / 180.0);
}

void obj_race_ground::cull_road_piece() {
  auto& w = rt::world();
  obj_race_control* rc = race_control();
  const double cx = rc ? rc->cam_x : deltaW;
  const double cw = rc ? rc->cam_w : game_w;
  if (x < cx - road_cull_margin) {
    for (int h : rd) w.destroy(h);
    if (tonel != 1 && rc) rc->free_ground += 1;
    w.destroy(this);
    return;
  }
  const bool far_ahead = x > cx + cw + road_cull_margin;
  if (visible == far_ahead) {
    visible = !far_ahead;
    if (auto* right = w.find<obj_race_ground_c>(rd[1])) right->visible = visible;
  }
}

void obj_race_ground::on_draw() {
  // Strips of a freed format are never drawn.
  if (!road_vertex_format_exists(vfmt)) return;
  if (tonel == 1 && vbuf2 >= 0) rt::vertex_submit(vbuf2, rt::Prim::triangle_strip, spr_wall_);
  if (tonel_inn == 1 && rt::sprite_exists(spr_corner_)) rt::draw_sprite(spr_corner_, 0, x + 4, dy[0] + 3);
  if (tonel_out == 1 && rt::sprite_exists(spr_corner_))
    rt::draw_sprite_ext(spr_corner_, 0, x + 188, nx + 3, -1, 1, 0, rt::c_white, 1);
  if (vbuf >= 0) rt::vertex_submit(vbuf, rt::Prim::triangle_strip, sprite_index);
  if (vbuf_earth >= 0) rt::vertex_submit(vbuf_earth, rt::Prim::triangle_list, spr_earth_);
}

void obj_race_ground::on_destroy() {
  free_strips();
  // A half never outlives its piece.
  for (int h : rd) rt::world().destroy(h);
}

}  // namespace pc
