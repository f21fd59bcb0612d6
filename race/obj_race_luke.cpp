// obj_race_luke.cpp: a manhole: seating, the waiting robber, its animations.
#include "race/obj_race_luke.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_control.h"
#include "race/obj_race_robber.h"
#include "race/road_seat.h"
#include "shell/debug_log.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

namespace {
// How far behind the camera's left edge a hatch is removed (pixels).
constexpr double cull_margin = 512;
}  // namespace

// Removed with its room without a destroy event: the skeleton still goes.
obj_race_luke::~obj_race_luke() { delete_sprite(sprite_index); }

void obj_race_luke::on_create() {
  sprite_index = add_sprite("game_misc/race/luke.json");
  if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "idle_close");
  // Half of the footprint is passed, 25 pixels to each side of the hatch's x.
  road_seat(*this, seat_w / 2, seat_drop);
}

void obj_race_luke::on_destroy() {
  audio_stop(snd_open);
  audio_stop(snd_close);
  snd_open = snd_close = rt::noone;
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
}

void obj_race_luke::on_step() {
  const obj_race_control* rc = race_control();
  // With cam_x at 1000 the hatch goes once x is below 488. Without a controller it is never
  // removed here.
  if (rc && x < rc->cam_x - cull_margin) {
    rt::world().destroy(this);
    return;
  }
  // Only x is written, the robber's y stays as it is. On a 30 degree slope the angle is 31, so the
  // robber is held about 77 pixels to the right of the hatch.
  if (image_speed == 0 && start == 1) {
    if (auto* r = rt::world().find<obj_race_robber>(robber)) {
      const double a = (image_angle + 1) * M_PI / 180;
      r->x = x + hold_reach * std::cos(a);
    }
  }
}

void obj_race_luke::on_animation_end() {
  if (sprite_index == rt::noone) return;
  const std::string ended = rt::skeleton_animation_ended(*this);
  // The name is compared exactly, including the space after the underscore; without a match the
  // hatch would not pass on to "idle_open".
  if (ended == "hatch_ open2") {
    rt::skeleton_animation_set(*this, "idle_open");
  } else if (ended == "hatch_close2") {
    rt::skeleton_animation_set(*this, "idle_close");
    // Asked for only after the closing has played out, so a hatch that merely opens brings no new
    // robber.
    if (obj_race_control* rc = race_control()) rc->request_robber();
    sd("chell sbezhal!");
  }
}

void obj_race_luke::on_room_end() {
  auto& w = rt::world();
  if (!w.room_persistent(w.room())) w.destroy(this);
}

void obj_race_luke::on_draw() { self_draw(*this); }

}  // namespace pc
