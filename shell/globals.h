// globals.h: the shell's shared state, with the system's own names.
//
// Plain variables, owned by the shell's long-lived objects: the start-up sequence,
// the app controller and the room flow. reset_shell_globals() puts every one back to
// its value before the controller exists; the app runs it at start and at restart.
// Handles are -4 when none.
#pragma once

#include <string>

namespace pc {

// ---- start-up sequence ----
extern double display_w, display_h;  // display pixels, landscape (larger side across)
extern int remote_init;              // 1 once remote configuration was fetched
extern int mediation_obj;            // the ad manager instance

// ---- app controller ----
extern int internet_state;
extern int captcha_opened;
extern int after_capcha;
extern int showInParental;
extern int show_whats_new;
extern int music_obj;       // the obj_sound of the room music
extern int first_session;   // no language was ever chosen on this device
extern int race_tutorial;
extern int rm;              // the room last left
extern int surface_sprite_draw;
extern int pause_room, pause_blur, after_pause_room;
extern int restart, gallery;
extern int blur_surf_1, blur_surf_2;  // the pause snapshot's work surfaces, -1 until made
extern double banner_timer, inter_timer;  // seconds
extern int level_save;      // remote switch: save and resume the reached level
extern int game;            // the saved game map (a map handle)
extern int sound, music;    // 1 on, 0 off
extern int snd_click, snd_music_6, snd_music_7;  // preloaded streams
extern int spr_screen_filler;

// ---- room flow and the visible area ----
extern int room_next_;
extern double deltaW, deltaH;  // room coordinates of the visible area's top-left corner
extern double game_w, game_h;  // size of the visible area in room units
extern double gui_sc;          // display pixels per GUI unit

void reset_shell_globals();

}  // namespace pc
