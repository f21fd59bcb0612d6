/*
 * Defines the shell's shared variables and the one function that gives them their starting values.
 * The definitions have no initialisers, so everything is zero until reset_shell_globals() runs,
 * and zero is not the starting value of the handles, sizes or timers.
 */
#include "shell/globals.h"

#include "platform/core/handles.h"
#include "shell/game.h"

namespace pc {

double display_w, display_h;
int remote_init, mediation_obj;
int internet_state, captcha_opened, after_capcha, showInParental, show_whats_new, music_obj;
int first_session, race_tutorial, rm, surface_sprite_draw;
int pause_room, pause_blur, after_pause_room, restart, gallery;
int blur_surf_1, blur_surf_2;
double banner_timer, inter_timer;
int level_save, game, sound, music;
int snd_click, snd_music_6, snd_music_7, spr_screen_filler;
int room_next_;
double deltaW, deltaH, game_w, game_h, gui_sc;

void reset_shell_globals() {
  display_w = 1024;
  display_h = 576;
  remote_init = 0;
  mediation_obj = rt::noone;
  internet_state = 1;
  captcha_opened = after_capcha = showInParental = show_whats_new = 0;
  music_obj = rt::noone;
  first_session = 0;
  race_tutorial = 1;
  rm = rm_init;
  surface_sprite_draw = rt::noone;
  pause_room = pause_blur = after_pause_room = rt::noone;
  restart = gallery = 0;
  // Unmade surfaces are -1 here, not rt::noone, so a comparison with rt::noone would not recognise
  // them.
  blur_surf_1 = blur_surf_2 = -1;
  banner_timer = inter_timer = 30;
  level_save = 1;
  // Only the handle is overwritten; a map it referred to is not destroyed here.
  game = rt::noone;
  sound = music = 1;
  snd_click = snd_music_6 = snd_music_7 = rt::noone;
  spr_screen_filler = rt::noone;
  room_next_ = rt::noone;
  deltaW = deltaH = 0;
  game_w = 1024;
  game_h = 576;
  gui_sc = 1;
}

}  // namespace pc
