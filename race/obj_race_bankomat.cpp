// obj_race_bankomat.cpp: the cash machine: seating, the held robbery, removal.
#include "race/obj_race_bankomat.h"

#include "platform/core/world.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/road_seat.h"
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
  const double y0 = y;
  road_seat_feet(
      *this, foot_dx, seat_drop,
      [&](double px) {
        return rt::world().collision_line_exact<obj_race_ground>(px, y0 - foot_reach, px, y0 + foot_reach);
      },
      x1, y1, x2, y2);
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
