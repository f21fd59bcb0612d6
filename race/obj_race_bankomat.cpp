// obj_race_bankomat.cpp: the cash machine: seating, the held robbery, removal.
#include "race/obj_race_bankomat.h"

#include "platform/core/world.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "shell/sprites.h"

namespace pc {

namespace {
constexpr double cull_margin = 512;  // behind the camera's left edge (pixels)
}  // namespace

obj_race_bankomat::~obj_race_bankomat() { delete_sprite(sprite_index); }

void obj_race_bankomat::on_create() {
  sprite_index = add_sprite("game_misc/race/bankomat.json");
  image_speed = 0;
  if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "start");
  // Each foot on the piece met by a vertical segment through it; without one it
  // stays at the machine's own point.
  auto foot = [&](double px, double& fx, double& fy) {
    fx = x;
    fy = y;
    if (const obj_race_ground* g = rt::world().collision_line_exact<obj_race_ground>(
            px, y - foot_reach, px, y + foot_reach)) {
      fx = px - g->x;
      fy = g->y + fx * g->shifty;
    }
  };
  foot(x - foot_dx, x1, y1);
  foot(x + foot_dx, x2, y2);
  y = (y1 + y2) / 2 + seat_drop;
  image_angle = road_direction(x - foot_dx, y1, x + foot_dx, y2);
}

void obj_race_bankomat::on_destroy() {
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
}

void obj_race_bankomat::on_step() {
  const obj_race_control* rc = race_control();
  if (rc && x < rc->cam_x - cull_margin) rt::world().destroy(this);
}

void obj_race_bankomat::on_animation_end() {
  if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "idle");
}

void obj_race_bankomat::on_draw() { self_draw(*this); }

}  // namespace pc
