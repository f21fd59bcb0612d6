// obj_race_copter.cpp: the helicopter: arrival, hovering, leaving, its sounds.
#include "race/obj_race_copter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_control.h"
#include "race/robber_link.h"
#include "shell/debug_log.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

namespace {
constexpr double cull_margin = 512;  // behind the camera's left edge (pixels)
}  // namespace

// on_destroy leaves the handle at noone, so this frees the sprite only when the instance goes
// without that event.
obj_race_copter::~obj_race_copter() { delete_sprite(sprite_index); }

void obj_race_copter::on_create() {
  sprite_index = add_sprite("game_misc/race/helicopter.json");
  image_xscale = image_yscale = scale;
  image_speed = arrive_speed;
  // on_animation_end compares these animation names as text, so a renamed one would stall the
  // sequence.
  if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "helicopter arrives");
  if (const obj_race_control* rc = race_control())
    snd_appear = sound_play(1, rc->loaded_copter_appear);
}

void obj_race_copter::on_destroy() {
  audio_stop(snd_appear);
  audio_stop(snd_idle);
  audio_stop(snd_away);
  // Cleared handles keep later code off stopped sounds, and on_animation_end returns early once
  // the sprite is noone.
  snd_appear = snd_idle = snd_away = rt::noone;
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
}

double obj_race_copter::loudness() const {
  const obj_race_control* rc = race_control();
  const double c = (rc ? rc->cam_x : 0) - deltaW;
  // The clamp keeps the gain from going negative: 0.4 view widths off the middle gives 1 - 0.5 =
  // 0.5.
  return 1 - std::min(std::abs(x - (c + game_w / 2)) / (0.8 * game_w), 1.0);
}

void obj_race_copter::on_step() {
  const obj_race_control* rc = race_control();
  if (rc && x < rc->cam_x - cull_margin) {
    rt::world().destroy(this);
    return;
  }
  const double g = loudness();
  // Set anew on every step, so a sound started between steps gets its distance gain on the next
  // one.
  for (int s : {snd_appear, snd_idle, snd_away}) audio_gain(s, g, 0);
}

void obj_race_copter::fly_away() {
  audio_stop(snd_idle);
  snd_idle = rt::noone;
  // The arrival's 1.5 stays in force through the hovering and ends only here.
  image_speed = 1;
  if (const obj_race_control* rc = race_control()) snd_away = sound_play(1, rc->loaded_copter_away);
  if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "helicopter away");
}

void obj_race_copter::on_animation_end() {
  if (sprite_index == rt::noone) return;
  // The end of "idle" matches neither branch, so the hovering goes on until fly_away changes the
  // animation.
  const std::string ended = rt::skeleton_animation_ended(*this);
  if (ended == "helicopter arrives") {
    if (const obj_race_control* rc = race_control())
      snd_idle = sound_play(1, rc->loaded_copter_idle, 1);
    rt::skeleton_animation_set(*this, "idle");
    if (RobberLink* l = robber_link(rob)) l->to_copter = 1;
  } else if (ended == "helicopter away") {
    if (obj_race_control* rc = race_control()) rc->request_robber();
    rt::world().destroy(this);
    sd("chel gone!");
  }
}

void obj_race_copter::on_draw() { self_draw(*this); }

// Its sounds stop with the race room (kept only while frozen for the pause room).
void obj_race_copter::on_room_end() {
  // A persistent room keeps the helicopter; otherwise destroying it leads to on_destroy, which
  // stops the sounds.
  auto& w = rt::world();
  if (!w.room_persistent(w.room())) w.destroy(this);
}

}  // namespace pc
