// obj_race_tramplin.cpp: the jump ramp: seating, raising, folding, hint, wedge.
#include "race/obj_race_tramplin.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/skeleton/skeleton.h"
#include "race/help.h"
#include "race/hint_owner.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/road_seat.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

namespace {

// Armed from 300 off to 0.7 of the room width, shown while the ramp is 100 ahead.
constexpr HintTimer timer = {300, 0.7, 100, -30, -10};
constexpr int fold_from_end = 3;  // the fold starts this many frames before the unfold's end

}  // namespace

obj_race_tramplin::~obj_race_tramplin() { delete_sprite(sprite_index); }

void obj_race_tramplin::on_create() {
  const obj_race_control* rc = race_control();
  if (const obj_race_car* c = rt::world().first<obj_race_car>()) car = c->id;
  helped = (race_tutorial == 0 && rc && rc->tramp_help_cnt != 0) ? 1 : 0;
  sprite_index = add_sprite("game_misc/race/tramp.json");
  if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "idle_0");
  seat();
}

void obj_race_tramplin::seat() {
  // Both feet on the pieces nearest to points a little above the ramp.
  const double lx = x - seat_w / 2, rx = x + seat_w / 2, py = y - seat_look_up;
  double hl = 0, hr = 0;
  if (!road_height_nearest(lx, py, hl) || !road_height_nearest(rx, py, hr)) return;
  image_angle = road_direction(lx, hl, rx, hr);
  y = (hl + hr) / 2 + seat_drop;
}

void obj_race_tramplin::on_destroy() {
  remove_wedge();
  hint_remove(help);
  audio_stop(snd_up);
  snd_up = rt::noone;
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
}

void obj_race_tramplin::on_user(int n) {
  if (n == ev_handle_click) handle_click();
}

// ---- the wedge ---------------------------------------------------------------------

void obj_race_tramplin::bind_wedge() {
  remove_wedge();
  rt::FixtureDef d;
  d.polygon({wedge.begin(), wedge.end()});
  d.group = 1;
  d.density = 0;  // fixed
  d.restitution = 0;
  d.linear_damping = 1;
  d.angular_damping = 1;
  d.friction = 2.1;
  fix_grnd_id = rt::physics_fixture_bind(d, *this);
  rt::phy_rotation_set(this, -image_angle);
  rt::phy_active_set(this, true);
}

void obj_race_tramplin::remove_wedge() {
  if (fix_grnd_id != rt::noone) rt::physics_remove_fixture(*this, fix_grnd_id);
  fix_grnd_id = rt::noone;
}

// ---- step ----------------------------------------------------------------------------

void obj_race_tramplin::on_step() {
  auto& w = rt::world();
  const obj_race_control* rc = race_control();
  if (rc && x < rc->cam_x - behind) {
    w.destroy(this);
    return;
  }
  const obj_race_car* c = w.find<obj_race_car>(car);
  // Without a chase a raised ramp lies down again, once.
  if (active == 1 && (!c || c->robber_finded == 0)) {
    remove_wedge();
    if (folded == 0) {
      folded = 1;
      if (sprite_index != rt::noone) {
        rt::skeleton_animation_set(*this, "action_0", false);
        image_index = std::max(0, rt::skeleton_animation_get_frames(*this, "action_0") - fold_from_end);
        image_speed = -1;
      }
    }
  }
  if (helped == 0 && active == 0) hint_timer_arm(*this, c, timer);
  hint_follow(help, x, y);
}

void obj_race_tramplin::on_alarm(int /*n*/) {
  if (active == 1) return;
  obj_race_control* rc = race_control();
  hint_timer_due(*this, rt::world().find<obj_race_car>(car), timer, rc ? rc->tramp_help_cnt : 0, rc,
                 &obj_race_control::loaded_tramp_help, helped, help, help_voice);
}

// ---- taps ------------------------------------------------------------------------------

void obj_race_tramplin::on_mt_press() {
  if (active == 1) return;
  hint_remove(help);
  const obj_race_car* c = rt::world().find<obj_race_car>(car);
  if (!c || x - c->x > min_lead) handle_click();
}

void obj_race_tramplin::handle_click() {
  if (active == 1) return;
  active = 1;
  if (sprite_index != rt::noone) {
    rt::skeleton_animation_set(*this, "action_0", false);
    image_speed = 1;
  }
  hint_voice_stop(help_voice);
  obj_race_control* rc = race_control();
  snd_up = sound_play(1, rc ? rc->loaded_tramp_up : rt::noone);
  const obj_race_car* c = rt::world().find<obj_race_car>(car);
  if (!c || c->robber_finded == 0) return;  // it unfolds and folds straight back
  bind_wedge();
  if (rc && rc->pause == 1) scr_unpause_after_help();
  if (rc) rc->tramp_help_cnt += 1;
}

// ---- animation, room start, drawing -------------------------------------------------------

void obj_race_tramplin::on_animation_end() {
  if (sprite_index == rt::noone || rt::skeleton_animation_ended(*this) != "action_0") return;
  const bool backwards = image_speed < 0;
  rt::skeleton_animation_set(*this, backwards ? "idle_0" : "idle_1");
  image_speed = 1;
}

void obj_race_tramplin::on_room_start() {
  // Back from the pause room: a ramp standing raised gets its wedge again (the next
  // step takes it away if the chase is over); a folded one stays flat.
  if (active == 1 && folded == 0) bind_wedge();
}

void obj_race_tramplin::on_draw() { self_draw(*this); }

}  // namespace pc
