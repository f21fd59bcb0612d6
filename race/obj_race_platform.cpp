// obj_race_platform.cpp: a platform piece: its slab, the slope help, the stuck
// watch, the ramps' on_platform, the gap's trigger, giving way and drawing.
#include "race/obj_race_platform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "shell/sprites.h"

namespace pc {

namespace {

constexpr double cull_margin = 512;     // pixels behind the camera's left edge
constexpr double slope_reach = 150;     // a ramp up helps a car this near
constexpr double slope_min_speed = 3;   // pixels per frame: slower is helped to this
constexpr double slope_min_fall = 1;    // pixels per frame downward, while helped
constexpr double stuck_reach = 130;     // the stuck watch looks this far
constexpr double stuck_seconds = 3;     // frames without progress near a piece, in all
constexpr double trigger_reach = 200;   // the gap's trigger, horizontally
constexpr double platform_friction = 2.1;
constexpr int platform_group = 1;
constexpr double gear_scale = 0.5;
constexpr double gear_along = 0.52;     // of the ramp's image width, from its centre

double dist(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

}  // namespace

void platform_give_way() {
  if (obj_race_control* rc = race_control()) rc->on_platform = 0;
  for (obj_race_platform* p : rt::world().all<obj_race_platform>()) {
    p->deactivate = 1;
    p->checked = 1;
    if (p->fix_grnd_id != rt::noone) rt::physics_remove_fixture(*p, p->fix_grnd_id);
    p->fix_grnd_id = rt::noone;
  }
}

void obj_race_platform::on_user(int n) {
  if (n == ev_build_body) build_body();
}

void obj_race_platform::build_body() {
  const obj_race_control* rc = race_control();
  if (fix_grnd_id != rt::noone) rt::physics_remove_fixture(*this, fix_grnd_id);
  fix_grnd_id = rt::noone;
  piece = type == "ramp"       ? Piece::ramp
          : type == "platform" ? Piece::deck
          : type == "pillar"   ? Piece::pillar
          : type == "trigger"  ? Piece::trigger
                               : Piece::none;
  const bool slab = piece == Piece::deck || piece == Piece::ramp;
  if (piece == Piece::pillar) {
    sprite_index = rc ? rc->spr_platform[1] : rt::noone;
  } else if (slab) {
    sprite_index = rc ? rc->spr_platform[0] : rt::noone;
  } else {
    sprite_index = rt::noone;
  }
  if (piece == Piece::ramp) image_angle = left == 1 ? ramp_angle : -ramp_angle;
  if (!slab) return;
  // 200 wide and 14 deep, its top edge through the piece's origin, turned with it.
  coord = {-slab_half_w, 0, slab_half_w, 0, slab_half_w, slab_depth, -slab_half_w, slab_depth};
  rt::FixtureDef d;
  d.polygon({{coord[0], coord[1]}, {coord[2], coord[3]}, {coord[4], coord[5]}, {coord[6], coord[7]}});
  d.density = 0;  // fixed
  d.friction = platform_friction;
  d.group = platform_group;
  fix_grnd_id = rt::physics_fixture_bind(d, *this);
}

void obj_race_platform::set_top_type(const std::string& t) {
  top_type = t;
  cap = t == "left" ? Cap::left : t == "right" ? Cap::right : Cap::flat;
}

void obj_race_platform::on_step() {
  obj_race_control* rc = race_control();
  if (rc && x < rc->cam_x - cull_margin) {
    rt::world().destroy(this);
    return;
  }
  if (rc && rc->pause == 1) return;
  obj_race_car* car = rt::world().first<obj_race_car>();
  if (!car) return;
  const double d = dist(x, y, car->x, car->y);
  if (left == 1) {
    // Up the slope: a crawling car is helped on and kept on the ramp.
    if (d < slope_reach && rt::phy_speed(*car) < slope_min_speed)
      rt::phy_speed_set(*car, std::max(rt::phy_speed_x(*car), slope_min_speed),
                        std::max(rt::phy_speed_y(*car), slope_min_fall));
  } else if (d < stuck_reach) {
    // The stuck watch: frames near this piece in which the car got no further, in all.
    if (car->x > prev_x)
      prev_x = car->x;
    else
      prev_cnt += 1;
    if (prev_cnt > rt::world().room_speed() * stuck_seconds) platform_give_way();
  }
  if (piece == Piece::ramp && checked == 0 && car->x > x) {
    if (rc) rc->on_platform = left;
    checked = 1;
  }
  if (piece == Piece::trigger) {
    if (std::abs(car->x - x) < trigger_reach && car->y > y) {
      // The car dropped into the gap.
      platform_give_way();
      rt::world().destroy(this);
    } else if (car->x - x > trigger_reach && car->y < y) {
      // It leapt the gap.
      rt::world().destroy(this);
    }
  }
}

void obj_race_platform::on_room_start() {
  if (deactivate == 0) build_body();
}

void obj_race_platform::on_destroy() {
  if (fix_grnd_id != rt::noone) rt::physics_remove_fixture(*this, fix_grnd_id);
  fix_grnd_id = rt::noone;
}

void obj_race_platform::on_draw() {
  if (piece == Piece::trigger || !rt::sprite_exists(sprite_index)) return;
  const double w = rt::sprite_get_width(sprite_index), h = rt::sprite_get_height(sprite_index);
  if (piece == Piece::pillar && draw_prc != 1) {
    // Only the top share of the section, down to the road.
    rt::draw_sprite_part(sprite_index, 0, 0, 0, w, h * draw_prc, x - w / 2, y - h / 2 - 1);
  } else {
    self_draw(*this);
  }
  const obj_race_control* rc = race_control();
  if (!rc) return;
  if (draw_top == 1) {
    const int capital = cap == Cap::flat ? rc->spr_platform[3] : rc->spr_platform[2];
    if (rt::sprite_exists(capital)) {
      const double cy = y - h / 2 - rt::sprite_get_height(capital) / 2.0 + 1;
      rt::draw_sprite_ext(capital, 0, x, cy, cap == Cap::right ? -1 : 1, 1, 0, rt::c_white, 1);
    }
  }
  if (jump_ramp == 1 && rt::sprite_exists(rc->spr_tonel_gear)) {
    // The hinge at the ramp's lower end.
    const double s = left == 1 ? -1 : 1, a = image_angle * M_PI / 180;
    const double gx = x + s * gear_along * w * std::cos(a), gy = y - s * gear_along * w * std::sin(a);
    rt::draw_sprite_ext(rc->spr_tonel_gear, 0, gx, gy, gear_scale, gear_scale, 0, rt::c_white, 1);
  }
}

}  // namespace pc
