// obj_race_robber.cpp: a robber's picture, ground following and masked drawing
// (its states are in obj_race_robber_states.cpp).
#include "race/obj_race_robber.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_bridge.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_platform.h"
#include "race/obj_race_tonnel_luke.h"
#include "shell/globals.h"
#include "shell/sprites.h"

namespace pc {

namespace {

// How far above and below a foot the road is looked for (pixels).
constexpr double foot_reach = 50;
// Feet further apart in height than this (pixels) level the robber.
constexpr double foot_step_max = 100;
// A closed lid is looked for from this far above to this far below the robber, and
// carries its feet this far above the lid's y (pixels).
constexpr double lid_reach_up = 80, lid_reach_down = 40, lid_top = 10;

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

// A platform piece is looked for this far either side (pixels); the gap's trigger
// carries a robber this near it.
constexpr double platform_reach = 100;
constexpr double trigger_reach = 200;

// Where the segment from (x1, y1) to (x2, y2) enters the box, as a share of its
// length; -1 when it misses.
double enters(const rt::Instance::Box& b, double x1, double y1, double x2, double y2) {
  double t0 = 0, t1 = 1;
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  const double dx = x2 - x1, dy = y2 - y1;
  if (clip(-dx, x1 - b.left) && clip(dx, b.right - x1) && clip(-dy, y1 - b.top) && clip(dy, b.bottom - y1))
    return t0;
  return -1;
}

// The first deck or ramp piece (never a pillar) whose turned image the vertical
// segment at px from y_top to y_bottom meets.
const obj_race_platform* platform_below(double px, double y_top, double y_bottom) {
  const obj_race_platform* best = nullptr;
  double best_t = 2;
  for (const obj_race_platform* p : rt::world().all<obj_race_platform>()) {
    if (p->piece == obj_race_platform::Piece::pillar) continue;
    double a1 = px, b1 = y_top, a2 = px, b2 = y_bottom;
    rt::Instance::Box box;
    if (!p->mask_frame(a1, b1, a2, b2, box)) continue;
    const double t = enters(box, a1, b1, a2, b2);
    if (t >= 0 && t < best_t) {
      best_t = t;
      best = p;
    }
  }
  return best;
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
  follow_closed_lid();
  platform_ground();
}

void obj_race_robber::follow_closed_lid() {
  // A closed tunnel lid carries the robber over the ramp beneath, level at its top.
  auto& w = rt::world();
  const obj_race_tonnel_luke* lid = w.nearest<obj_race_tonnel_luke>(x, y);
  if (!lid || lid->active != 0 || std::abs(lid->x - x) >= std::abs(lid->drawn_width())) return;
  if (!w.collision_line_exact<obj_race_tonnel_luke>(x, y - lid_reach_up, x, y + lid_reach_down)) return;
  x1 = x2 = x;
  y1 = y2 = lid->y - lid_top;
}

void obj_race_robber::platform_ground() {
  auto& w = rt::world();
  if (!w.any<obj_race_platform>()) return;  // the flag keeps its last value
  on_platform = 0;
  const obj_race_platform* nearest = w.nearest<obj_race_platform>(x, y);
  if (nearest && std::abs(nearest->x - x) <= platform_reach) {
    if (const obj_race_platform* p = platform_below(x, y - 60, y + 40)) {
      double h = p->y - 50;
      if (p->piece == obj_race_platform::Piece::ramp && p->left == 1) {
        const double k = 1 - (p->x - x) / 80;
        h = p->y - 20 - 35 * k;
      } else if (p->piece == obj_race_platform::Piece::ramp) {
        const double k = (p->x - x) / 80;
        h = p->y - 35 - 35 * k;
      }
      y1 = y2 = h;
      on_platform = 1;
      if (race_tutorial == 1) x += 1;
    }
  }
  // Over the gap the trigger carries it across in an arch, 250 above the trigger
  // in the middle and 170 above it at 200 to either side.
  for (const obj_race_platform* p : w.all<obj_race_platform>()) {
    if (p->piece != obj_race_platform::Piece::trigger || std::abs(p->x - x) > trigger_reach || y >= p->y) continue;
    escape_counter += 1;
    x += 7;
    const double k = 1 - std::abs(x - p->x) / trigger_reach;
    y1 = y2 = p->y - 170 - 80 * k;
    break;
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
