// help.h: the race's hand hints, the spotlight and the race freeze.
//
// help_set makes a hand hint (obj_help) that shows the child what to tap or drag;
// set_help_circle darkens the screen around a point (obj_help_circle, at most one);
// scr_pause_for_help freezes the race around a point until scr_unpause_after_help.
// Units: room pixels; frames.
// Depends on: obj_help.h, obj_help_circle.h, obj_race_control.h, obj_race_car.h,
// obj_race_robber.h, shell (sound).
#pragma once

namespace pc {

// What a hint shows. Without click and on_target the hand flies in from below the
// screen to the target and then drags to the end point; click wins over on_target.
struct HintRequest {
  double target_x = 0, target_y = 0;  // the point the hand goes to (room)
  double end_x = 0, end_y = 0;        // where a drag ends
  int target_obj = -4;                // the instance the hint teaches, -4 none
  int click = 0;                      // 1: tap the target
  int on_target = 0;                  // 1: start at the target and drag to the end
  int destroy = 0;                    // 1: one cycle, then gone; 0: it repeats
  double hold = -1;                   // frames before the first fade-in; -1: 6 s
  int solo = 1;                       // 1: every other hint goes first
};

// The new obj_help's handle.
int help_set(const HintRequest& r);
// Destroys every hint.
void help_remove();
// Starts the fade-out of every spotlight; when there was none, makes one at the view
// point (position_x, position_y) and returns it, else -4.
int set_help_circle(double position_x, double position_y, double alpha, double min_radius);
// Freezes the race (every sound paused, the car and robbers held) and opens the
// spotlight at the room point (x, y); nothing when the race is frozen already.
void scr_pause_for_help(double x, double y);
// Ends the freeze: sounds, the car's and robbers' motion back, the spotlight fades.
void scr_unpause_after_help();

}  // namespace pc
