// obj_persistent_controller.h: the app controller. One long-lived instance, a global
// touch receiver in front of everything (depth -10000). It owns the saved game map,
// the settings, remote configuration, the resource packs, the preloaded sounds,
// the device's power saving and the screen cover, and does the shell's duties at
// every room start and end.
#pragma once

#include "shell/mtObj.h"
#include "shell/screen_cover.h"

namespace pc {

class obj_persistent_controller : public mtObj {
  RT_OBJECT(obj_persistent_controller, mtObj)

 public:
  // Power saving: frames left before it is allowed again; 1 while allowed.
  int powersave_counter = 0;
  int powersave_check = 0;
  // Remote-configuration failure timer: running flag and frames left.
  int fail_flag = 0;
  int fail_tm = 0;
  // The pause panel's backgrounds.
  int spr_pause_3 = -4, spr_pause_4 = -4;
  // The screen cover.
  ScreenCover cover;
  // Resource-pack download progress.
  double fake_prog = 0;
  int fake_counter = 0;
  double pr_max = 0, pr_cur = 0, dl_prog = 0;
  // The row of g_or_t being downloaded, -1 when none.
  int pack_row = -1;

  void on_create() override;
  void on_destroy() override;
  void on_alarm(int n) override;  // 0 network poll, 2 first remote read, 3 remote read after a fetch
  void on_step() override;
  void on_mt_global_press() override;
  void on_room_start() override;
  void on_room_end() override;
  void on_animation_end() override;
  void on_async(int map) override;
  void on_draw() override;
  void on_user(int n) override;  // 0 report_default_config, 1 download_next_pack

 private:
  void load_game_map();
  void read_settings();
  void read_remote_values(bool after_fetch);
  void report_default_config();
  void check_packs();
  void download_next_pack();
  void pack_reply(int map);
  void pack_progress_step();
  void back_to_idle();
  // Marks row `row` present and goes idle; true when every row is present then.
  bool pack_arrived(int row);
  void return_from_pause();
  void desk_keys();
};

// Saves the game map "game.data" whole (every writer calls this after its change).
void save_game();

}  // namespace pc
