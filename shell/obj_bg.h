// obj_bg.h: the long-lived background behind every room (depth 10), a global touch
// receiver. Made by the start-up sequence, invisible until the start room ends.
//
// Per room: the menu shows the animated skeleton new_menu_bg ("idle") with the
// riders' ambient loops, tracks four vehicle bones and plays a car sound when the
// child taps a vehicle (one car sound at a time); the parental settings room shows
// its own picture (apply_loaded_background); every other room the still default_bg.
// Leaving a room for good stops all audio. The pause room, and the frozen room it
// returns to, leave the background untouched, on entry and on leaving.
// Depends on: shell/mtObj.h, sound.h, sprites.h, obj_block.h, globals.h, game.h,
// platform/skeleton, platform/core (value maps, world), platform/gfx.
#pragma once

#include <array>

#include "shell/mtObj.h"

namespace pc {

// The vehicle bones of the menu skeleton; only the first `bg_tracked_bones` are
// tracked and can be tapped.
constexpr int bg_bone_count = 5;
constexpr int bg_tracked_bones = 4;
extern const std::array<const char*, bg_bone_count> bg_bone_names;

class obj_bg : public mtObj {
  RT_OBJECT(obj_bg, mtObj)

 public:
  ~obj_bg() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_room_start() override;
  void on_room_end() override;
  void on_user(int n) override;  // 0: apply_loaded_background
  void on_mt_global_press() override;

  // Shows loaded_sprite when it exists; otherwise stops the animation and shows
  // default_bg.
  void apply_loaded_background();

  int default_bg = -4;     // "game_misc/background/spr_default_background.png"
  int new_menu_bg = -4;    // the menu skeleton
  int loaded_sprite = -4;  // the parental room's picture while loaded
  // Room pixels: the last known position of each vehicle bone (0 until tracked).
  std::array<double, bg_bone_count> trax{};
  std::array<double, bg_bone_count> tray{};
  int bone_d = -4;         // map reused every frame for one bone's state
  std::array<int, bg_bone_count> loaded_cars{-4, -4, -4, -4, -4};    // stream of bone i
  std::array<int, bg_bone_count> loaded_riders{-4, -4, -4, -4, -4};  // ambient loops
  int menu_snd = -4;       // the last car sound, -4 when none

 private:
  // The room last left frozen for the pause room (-4 none). Entered again from the
  // pause room it is left alone; the app controller has already cleared its frozen
  // flag by then, so the flag cannot tell.
  int frozen_room_ = -4;
  bool skip_room_start() const;
};

}  // namespace pc
