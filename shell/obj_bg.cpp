// obj_bg.cpp: the background's pictures per room, the menu's riders and vehicles.
// Depends on: obj_bg.h and the headers named there.
#include "shell/obj_bg.h"

#include <cmath>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_block.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

const std::array<const char*, bg_bone_count> bg_bone_names = {"all_police", "all_amb", "all_fire",
                                                              "all_tr", "snowbowler"};

namespace {

constexpr double rider_gain = 0.5;
constexpr double rider_fade_ms = 1000;
constexpr double car_gain = 0.5;
constexpr double tap_radius = 40;  // room pixels around the tap point of a vehicle
constexpr double tap_above = 40;   // room pixels: the tap point lies this far above the bone

}  // namespace

void obj_bg::on_create() {
  persistent = true;
  mt_global = 1;
  visible = false;
  default_bg = add_sprite("game_misc/background/spr_default_background.png");
  new_menu_bg = add_sprite("game_misc/background/spr_new_menu_bg.json");
  loaded_sprite = rt::noone;
  trax.fill(0);
  tray.fill(0);
  bone_d = rt::ds_map_create();
  const char* cars[bg_bone_count] = {"menu/snd_menu_car_1", "menu/snd_menu_car_2",
                                     "menu/snd_menu_car_3", "menu/snd_menu_car_4",
                                     "menu/snd_menu_car_1"};
  const char* riders[bg_bone_count] = {"menu/snd_riders_right", "menu/snd_riders_left",
                                       "menu/snd_riders_left", "menu/snd_riders_right",
                                       "menu/snd_riders_left"};
  for (int i = 0; i < bg_bone_count; ++i) {
    loaded_cars[i] = sound_load(cars[i]);
    loaded_riders[i] = sound_load(riders[i]);
  }
  menu_snd = rt::noone;
  sprite_index = default_bg;
  image_index = 0;
  image_speed = 0;
}

void obj_bg::on_destroy() {
  delete_sprite(default_bg);
  default_bg = rt::noone;
  rt::ds_map_destroy(bone_d);
  bone_d = rt::noone;
}

obj_bg::~obj_bg() {
  // The streams and the skeleton stay for the whole run; the run ends (or the app
  // restarts) here, with or without a destroy event.
  for (auto* streams : {&loaded_cars, &loaded_riders})
    for (int& s : *streams) {
      stream_destroy(s);
      s = rt::noone;
    }
  delete_sprite(new_menu_bg);
  delete_sprite(loaded_sprite);
  delete_sprite(default_bg);
  rt::ds_map_destroy(bone_d);
}

bool obj_bg::skip_room_start() const {
  const int room = rt::world().room();
  // `rm` is the room last left, recorded by the app controller's room end.
  return room == rm_pause || (rm == rm_pause && room == frozen_room_);
}

void obj_bg::on_room_start() {
  rt::World& w = rt::world();
  if (skip_room_start()) {
    if (w.room() != rm_pause) frozen_room_ = rt::noone;  // back from the pause: thawed
    return;
  }
  const int room = w.room();
  x = w.room_width() / 2.0;
  y = w.room_height() / 2.0;
  image_xscale = image_yscale = 1;
  image_speed = 0;

  if (room == rm_menu) {
    for (int stream : loaded_riders) {
      int snd = sound_play(1, stream, 1);
      audio_gain(snd, 0, 0);
      audio_gain(snd, rider_gain, rider_fade_ms);
    }
    sprite_index = new_menu_bg;
    if (sprite_index != rt::noone) {
      rt::skeleton_animation_set(*this, "idle", true);
      image_speed = 1;
    }
  } else if (room == rm_pc_new) {
    delete_sprite(loaded_sprite);
    loaded_sprite = add_sprite("game_misc/background/spr_k21_background.png");
    apply_loaded_background();
  } else {
    sprite_index = default_bg;
    image_index = 0;
  }

  // A still picture narrower than the visible area is stretched across it (two
  // pixels less, so no edge pixel shows); the menu skeleton is never scaled.
  if (image_speed == 0 && rt::sprite_exists(sprite_index)) {
    const int sw = rt::sprite_get_width(sprite_index);
    if (game_w > sw && sw > 2) image_xscale = image_yscale = game_w / (sw - 2);
  }
}

void obj_bg::on_room_end() {
  rt::World& w = rt::world();
  const int room = w.room();
  // A room frozen for the pause room, and the pause room itself, keep everything.
  if (room == rm_pause) return;
  if (w.room_persistent(room)) {
    frozen_room_ = room;
    return;
  }
  sprite_index = default_bg;
  image_index = 0;
  delete_sprite(loaded_sprite);
  loaded_sprite = rt::noone;
  // Left for good: the riders, the music and any voice end here.
  rt::audio_stop_all();
}

void obj_bg::on_user(int n) {
  if (n == 0) apply_loaded_background();
}

void obj_bg::apply_loaded_background() {
  if (rt::sprite_exists(loaded_sprite)) {
    sprite_index = loaded_sprite;
  } else {
    image_speed = 0;
    sprite_index = default_bg;
  }
  image_index = 0;
}

void obj_bg::on_step() {
  if (rt::world().room() != rm_menu) return;
  for (int i = 0; i < bg_tracked_bones; ++i) {
    rt::ds_map_clear(bone_d);
    double bx, by, angle;
    if (rt::skeleton_bone_world(*this, bg_bone_names[i], bx, by, angle)) {
      rt::ds_map_set(bone_d, "worldX", bx);
      rt::ds_map_set(bone_d, "worldY", by);
    }
    if (rt::ds_map_exists(bone_d, "worldX") && rt::ds_map_exists(bone_d, "worldY")) {
      trax[i] = rt::ds_map_find_value(bone_d, "worldX").num();
      tray[i] = rt::ds_map_find_value(bone_d, "worldY").num();
    }
  }
}

void obj_bg::on_mt_global_press() {
  rt::World& w = rt::world();
  if (w.room() != rm_menu || w.any<obj_block>()) return;
  for (int i = 0; i < bg_tracked_bones; ++i) {
    if (tray[i] == 0) continue;
    const double d = std::hypot(mt_mouse_x - trax[i], mt_mouse_y - (tray[i] - tap_above));
    if (d < tap_radius && audio_playing(menu_snd) == 0) {
      menu_snd = sound_play(1, loaded_cars[i]);
      audio_gain(menu_snd, car_gain, 0);
    }
  }
}

}  // namespace pc
