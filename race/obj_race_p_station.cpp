// obj_race_p_station.cpp: the police station: its opening for the arriving car,
// the car's stop and repair, the closing and the animations in between.
#include "race/obj_race_p_station.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

namespace {

constexpr double arrive_dx = 200;  // the car is this close horizontally: it arrives
constexpr double behind_dx = 1024; // the car is this far past it: it goes

int loaded(int obj_race_control::*field) {
  obj_race_control* rc = race_control();
  return rc ? rc->*field : rt::noone;
}

}  // namespace

obj_race_p_station::~obj_race_p_station() { free_resources(); }

void obj_race_p_station::free_resources() {
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
  audio_stop_forget(snd_open);
  audio_stop_forget(snd_close);
}

void obj_race_p_station::on_create() {
  sprite_index = add_sprite("game_misc/race/police_house.json");
  rt::skeleton_animation_set(*this, "idle_close");
  if (auto* c = rt::world().first<obj_race_car>()) car = c->id;
}

void obj_race_p_station::on_destroy() { free_resources(); }

void obj_race_p_station::on_step() {
  auto& w = rt::world();
  obj_race_car* c = w.find<obj_race_car>(car);
  if (!c) return;
  if (x < c->x - behind_dx) {
    w.destroy(this);
    return;
  }
  if (car_near == 0 && std::abs(c->x - x) < arrive_dx) take_car();
}

void obj_race_p_station::take_car() {
  obj_race_car* c = rt::world().find<obj_race_car>(car);
  car_near = 1;
  snd_open = sound_play(1, loaded(&obj_race_control::loaded_house_open));
  rt::skeleton_animation_set(*this, "action_open", false);
  image_speed = 1;
  rt::skeleton_animation_set(*c, "idle3");
  c->house_x = x - 30;
  c->house_y = y;
  c->brocken = 0;
  audio_stop_forget(c->snd_brocken);
  c->to_house = 0;
  c->stop = 1;
  // It rolls to a stop.
  for (int j : {c->backWheel_j, c->abackWheel_j})
    if (j != rt::noone) rt::physics_joint_motor_enable(j, false);
  // Repaired while it stands: each damaged gauge sounds its repair and drains.
  for (obj_race_btn_repair* b : rt::world().all<obj_race_btn_repair>())
    if (b->brocken_counter > 0) {
      if (!audio_playing(b->snd_repair)) b->snd_repair = sound_play(1, loaded(&obj_race_control::loaded_repair));
      b->downgrade = 1;
      b->brocken_counter = 0;
    }
}

void obj_race_p_station::close() {
  snd_close = sound_play(1, loaded(&obj_race_control::loaded_house_close));
  rt::skeleton_animation_set(*this, "action_open", false);
  image_index = rt::skeleton_animation_get_frames(*this, "action_open") - 3;
  image_speed = -1;
}

void obj_race_p_station::on_animation_end() {
  if (rt::skeleton_animation_ended(*this) != "action_open") return;
  const bool closing = image_speed < 0;
  rt::skeleton_animation_set(*this, closing ? "idle_close" : "idle_open");
  image_speed = 1;
}

}  // namespace pc
