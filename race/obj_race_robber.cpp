// obj_race_robber.cpp: a robber's picture, ground following and masked drawing
// (its states are in obj_race_robber_states.cpp).
#include "race/obj_race_robber.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_bridge.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "shell/sprites.h"

namespace pc {

namespace {

// How far above and below a foot the road is looked for (pixels).
constexpr double foot_reach = 50;
// Feet further apart in height than this (pixels) level the robber.
constexpr double foot_step_max = 100;

// The road piece whose turned road image the vertical segment at px, from
// py - reach to py + reach, meets first.
const obj_race_ground* piece_below(double px, double py, double reach) {
  return rt::world().collision_line_exact<obj_race_ground>(px, py - reach, px, py + reach);
}

// How far above and below a foot a bridge plank is looked for (pixels), and how
// far above a plank's y its walking surface lies.
constexpr double plank_reach = 40;
constexpr double plank_walk = 55;

const obj_race_bridge* plank_below(double px, double py) {
  return rt::world().collision_line_exact<obj_race_bridge>(px, py - plank_reach, px, py + plank_reach);
}

}  // namespace

void obj_race_robber::on_create() {
  obj_race_control* rc = race_control();
  sprite_index = rc ? rc->spr_robber : rt::noone;
  const double scale = rc ? rc->robber_scale : 1;
  image_xscale = image_yscale = scale;
  image_speed = 0;
  if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "run");
  init_states();
  // Feet on the nearest pieces at first; a foot without one stands where it is.
  const double half = width / 2;
  x1 = x - half;
  x2 = x + half;
  y1 = y2 = y;
  if (const obj_race_ground* g = rt::world().nearest<obj_race_ground>(x - half, y)) {
    x1 = x - half - g->x;
    y1 = g->height_at(x - half);
  }
  if (const obj_race_ground* g = rt::world().nearest<obj_race_ground>(x + half, y)) {
    x2 = x + half - g->x;
    y2 = g->height_at(x + half);
  }
  put_on_road();
}

void obj_race_robber::on_user(int n) {
  if (n == ev_follow_ground) follow_ground();
  if (n == ev_decide_escape) decide_escape();
}

// ---- ground ------------------------------------------------------------------------

void obj_race_robber::follow_ground() {
  const obj_race_control* rc = race_control();
  if (rc && rc->pause == 1) return;
  const double half = width / 2;
  const obj_race_ground* gl = piece_below(x - half, y, foot_reach);
  const obj_race_ground* gr = piece_below(x + half, y, foot_reach);
  if (gl) {
    x1 = x - half - gl->x;
    y1 = gl->y + x1 * gl->shifty;
  }
  if (gr) {
    x2 = x + half - gr->x;
    y2 = gr->y + x2 * gr->shifty;
  }
  if (std::abs(y1 - y2) > foot_step_max) y1 = y2;
  // x1 and x2 are offsets on each foot's own piece: on two pieces the direction
  // points backwards and levels the robber at its right foot.
  const double dir = road_direction(x1, y1, x2, y2);
  if (dir > 60 && dir < 300) y1 = y2;
  // Over a bridge's gap: the planks, whose walking surface lies plank_walk above
  // them; the left foot follows the right foot's last height halfway, and so does
  // the right foot.
  if (!gl && !gr) {
    const double prev_y2 = y2;
    if (const obj_race_bridge* p = plank_below(x - half, y)) {
      x1 = x - half - p->x;
      y1 = (prev_y2 + p->y - plank_walk) / 2;
    }
    if (const obj_race_bridge* p = plank_below(x + half, y)) {
      x2 = x + half - p->x;
      y2 = (prev_y2 + p->y - plank_walk) / 2;
    }
  }
}

void obj_race_robber::put_on_road() {
  const double half = width / 2;
  y = (y1 + y2) / 2 + road_drop;
  image_angle = road_direction(x - half, y1, x + half, y2);
}

// ---- drawing -----------------------------------------------------------------------

bool obj_race_robber::mask_rect(double& left, double& top, double& right, double& bottom) const {
  if (sprite_index == rt::noone) return false;
  const std::string anim = rt::skeleton_animation_get(*this);
  double ox, oy;  // offset from the origin before turning, in units of s
  if (anim == "hatch_jump_1") {
    ox = -80, oy = 20;
  } else if (anim == "hatch_drop") {
    ox = 75, oy = 25;
  } else if (anim == "exit") {
    ox = 75, oy = -70;
  } else {
    return false;
  }
  double bl, bt, br, bb;
  if (!rt::skeleton_get_bounds(*this, bl, bt, br, bb)) return false;
  const double s = image_xscale * 1.2;
  // Turned counter-clockwise on screen (y down) by the robber's angle.
  const double a = image_angle * M_PI / 180;
  const double cx = x + s * (ox * std::cos(a) + oy * std::sin(a));
  const double cy = y + s * (-ox * std::sin(a) + oy * std::cos(a));
  const double half_h = (bb - bt) / 2;
  top = cy - half_h;
  bottom = cy + half_h;
  if (anim == "exit") {
    // The helicopter's door: from 30 s behind to 60 s ahead of the robber.
    left = cx - 30 * s;
    right = cx + 60 * s;
  } else {
    const double half_w = (br - bl + 5) / 2;
    left = cx - half_w;
    right = cx + half_w;
  }
  return true;
}

void obj_race_robber::on_draw() {
  double l, t, r, b;
  if (!mask_rect(l, t, r, b)) {
    self_draw(*this);
    return;
  }
  const int shd = rt::shader_get("shd_mask_rectangle");
  rt::shader_set(shd);
  rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "v_rect"), static_cast<float>(l / 1000),
                            static_cast<float>(t / 1000), static_cast<float>(r / 1000),
                            static_cast<float>(b / 1000));
  rt::skeleton_draw(*this);
  rt::shader_reset();
}

}  // namespace pc
