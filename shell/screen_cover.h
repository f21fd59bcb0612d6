// screen_cover.h: the screen cover, a full-screen skeleton (spr_screen_filler, with
// the animations "start", "idle" and "end") that the app controller draws in front of
// everything while an interstitial ad is asked for and shown, or while a room
// changes behind it.
//
// States: hidden (the controller has no sprite) -> "start" -> "idle" -> "end" -> hidden.
// An interstitial cover puts an invisible obj_block one depth behind the controller,
// asks the ad manager (user event 5 of mediation_obj, show_interstitial) when "start"
// has ended and arms a 6-second guard. "end" is played by the ad manager (the ad
// closed or failed), by the guard, or by a room start while "idle" shows; only the
// end of "end" hides the cover and frees its block. Without the cover skeleton no
// block is made and the ad is asked for at once. When the guard or a room start ends
// an interstitial cover, the ad managers hear it (ads_cover_ended_without_answer):
// the network never answered the show that paused the audio.
// Depends on: room_flow.h, obj_block_make.h, globals.h, platform/skeleton,
// services/ad_common.h.
#pragma once

namespace pc {

class obj_persistent_controller;

// The cover's state, held by the controller.
struct ScreenCover {
  int goto_room = -4;  // room to enter when "start" has ended; -4 for an interstitial cover
  int inter_anm = 1;   // 1 while the guard may count
  int inter_tm = 0;    // frames left on the guard
  int anm_block = -4;  // the invisible obj_block of the last interstitial cover
};

// ---- the controller's side: its handlers and room_goto_anm call these ----
// Starts an interstitial cover (replacing the block of one that runs).
void cover_start_interstitial(obj_persistent_controller& ctl);
// Starts a cover whose "start" ends in the change to `room` (no block); without the
// cover skeleton the room changes at once.
void cover_start_room(obj_persistent_controller& ctl, int room);
void cover_on_animation_end(obj_persistent_controller& ctl);  // animation-end handler
void cover_step(obj_persistent_controller& ctl);              // the guard, once per step
void cover_room_start(obj_persistent_controller& ctl);        // room-start handler
// Plays "end"; nothing while no cover shows.
void cover_end(obj_persistent_controller& ctl);
// Whether a cover shows (the controller has a sprite).
bool cover_shows(const obj_persistent_controller& ctl);

// ---- the ad manager's side: on the app controller, nothing when there is none ----
void screen_cover_interstitial();
void screen_cover_end();

}  // namespace pc
