// obj_race_samokat.cpp: a scooter: seating, finding a rider, removal.
#include "race/obj_race_samokat.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/road_seat.h"
#include "race/obj_race_robber.h"
#include "race/robber_link.h"
#include "shell/sprites.h"

namespace pc {

namespace {
constexpr double cull_margin = 512;  // behind the camera's left edge (pixels)
}  // namespace

// Also covers a scooter deleted without on_destroy; after on_destroy the field is already noone.
obj_race_samokat::~obj_race_samokat() { delete_sprite(sprite_index); }

void obj_race_samokat::on_create() {
  sprite_index = add_sprite("game_misc/race/samokat.png");
  const obj_race_control* rc = race_control();
  // Set before the feet are placed, since half the scaled width is their distance from the middle.
  image_xscale = image_yscale = rc ? rc->robber_scale : 1;
  const double half =
      sprite_index != rt::noone ? rt::sprite_get_width(sprite_index) * image_xscale / 2 : 0;
  // The search height is fixed beforehand, so the ground lookup does not depend on changes to y
  // during seating.
  const double y0 = y;
  road_seat_feet(
      *this, half, seat_drop, [&](double px) { return rt::world().nearest<obj_race_ground>(px, y0); }, x1, y1, x2,
      y2);
}

void obj_race_samokat::on_destroy() {
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
}

void obj_race_samokat::hand_to(int rob) {
  RobberLink* l = robber_link(rob);
  // Without a link neither side is changed, so the scooter stays free.
  if (!l) return;
  l->state = 6;
  l->samokat = id;
  robber = rob;
}

void obj_race_samokat::on_step() {
  const obj_race_control* rc = race_control();
  if (rc && x < rc->cam_x - cull_margin) {
    rt::world().destroy(this);
    return;
  }
  // A thrown scooter stays free for good. Otherwise a living robber keeps its claim, and once it
  // is gone the scooter looks for another.
  if (droped == 1 || rt::world().find<obj_race_robber>(robber)) return;
  robber = rt::noone;
  for (obj_race_robber* r : rt::world().all<obj_race_robber>()) {
    const RobberLink* l = robber_link(r->id);
    // Only a running robber to the left qualifies, since robbers run right and would never reach a
    // scooter behind them.
    if (l && l->state == 1 && r->x < x) {
      hand_to(r->id);
      return;
    }
  }
}

void obj_race_samokat::on_draw() { self_draw(*this); }

}  // namespace pc
