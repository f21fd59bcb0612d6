// obj_race_progress.h: the race's progress bar and level, in the top-left corner of
// the visible area (depth_progress): a round icon with the level number and, to its
// right, a bar that fills one step for each robber caught. Made by start_race; the
// race controller keeps it in its screen place as the camera moves.
//
// A full bar ends the level: the robbers flee and the police station is laid
// (scr_create_p_station). The car calls level_up once it has unloaded at the
// station: the level rises, is saved ("level_save" of the game map while the switch
// level_save is 1) and the bar drains for the next level's target (2 x level).
//
// Units: room pixels, frames; fills are fractions 0 to 1.
// Depends on: obj_race_control.h, obj_race_car.h, obj_race_robber.h, shell
// (globals, sprites, sound, text_draw, save_game), services/obj_persistent_mediation.h.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_progress : public rt::Instance {
  RT_OBJECT(obj_race_progress, rt::Instance)

 public:
  enum Event { ev_add_progress = 0, ev_fit_beside_banner = 1, ev_level_up = 2 };

  ~obj_race_progress() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;

  // Counts one catch; a catch that fills the bar ends the level (once).
  void add_progress();
  // Shrinks and places the widget left of the banner once the banner's size is known.
  void fit_beside_banner();
  // The next level: raised, saved, a new target, the full bar drains.
  void level_up();

  int lvl_cur = 1;        // current race level, from 1
  int prog_cur = 0;       // catches counted in this level
  int prog_max = 2;       // catches that fill the bar
  double perc_cur = 0;    // fill shown
  double perc_need = 0;   // fill aimed at
  int downgrade = 0;      // 1 while the bar drains after a level-up
  double scale = 1;       // of the whole widget
  double x0 = 512;        // banner's left edge (room x); 512: not fitted yet
  // Icon pulse: a run going on, extra icon scale (0 to 0.2), direction, pulses done.
  int scl = 0;
  double change_scl = 0;
  int dir_scl = 1;
  int count_scl = 0;
  int sp_icon = -4, sp_back = -4, sp_line = -4;
  int snd_add = -4, snd_lvlup = -4;

 private:
  void place_start();
  void free_resources();
};

// The level a race starts at, read from the game map's "level_save": a whole
// number of at least 1 (missing, 0, negative or not a number: 1).
int saved_level();

}  // namespace pc
