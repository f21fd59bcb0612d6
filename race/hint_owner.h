// hint_owner.h: the steps of the hint pattern that a tappable race object (obstacle,
// boost, repair gauge, jump ramp, tunnel sign) takes for its own hint: whether a
// hint shows anywhere, the owner's one-tap hint placed in front of it, following and
// removing it, and the kind's hint voice kept in the owner's and the race
// controller's help_voice; and the countdown by which an owner that waits for the
// car (boost, tunnel sign, jump ramp) shows that hint.
// Units: room pixels, depths (lower is in front), frames.
// Depends on: help.h (help_set), obj_race_control.h, obj_race_car.h, shell (sound),
// platform/core.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_car;
class obj_race_control;

// Some hint hand (obj_help) is on screen.
bool hint_on_screen();
// A hint that holds the race waits until its point (x, y) lies in the camera view:
// after a high jump the road ahead can lie below the screen, and a race held with
// its hint out of sight leaves the child nothing to tap. While it waits, true, and
// the owner's alarm 0 is set to try again next frame.
bool hint_hold_waits(rt::Instance& owner, double x, double y);
// The owner's hint: one tap cycle at its position, with itself as the target,
// removing every other hint, 10 depth units in front of it. Its handle, -4 none.
int hint_make(const rt::Instance& owner);
// Moves the hint (when it still exists) to (x, y).
void hint_follow(int help, double x, double y);
// Destroys the hint (when it still exists); help becomes -4.
void hint_remove(int& help);
// Plays the preloaded voice `stream` and keeps it in own_voice and in the race
// controller's help_voice, unless one of the two still plays.
void hint_voice(int& own_voice, int stream);
// Stops own_voice when it plays; own_voice becomes -4.
void hint_voice_stop(int& own_voice);

// The numbers of one owner's hint countdown.
struct HintTimer {
  double near;       // room pixels: the countdown arms once the car is further off than this...
  double far_share;  // ...and nearer than this share of the room width
  double lead;       // room pixels: no hint while the owner is less than this ahead of the car
  double freeze_dx, freeze_dy;  // the tutorial's freeze point, from the owner's origin
};

// Step, while the owner's hint is still to come: with the car in range, alarm 0 is
// set to fire next frame.
void hint_timer_arm(rt::Instance& owner, const obj_race_car* car, const HintTimer& t);

// Alarm 0, the hint due. Nothing happens (the next step arms it again) without a
// chasing car or while the owner is less than `lead` ahead of it. `cnt` is the
// controller's count of the owner kind's taps. The first hint of the tutorial waits
// until its freeze point is in view, then shows, freezes the race there and comes
// again every 8 seconds; any other shows when no hint is on screen, else it tries
// again in 3 seconds. The first hint (in the tutorial also the second) speaks the
// controller's voice `voice` (none without a controller). Sets helped to 1.
void hint_timer_due(rt::Instance& owner, const obj_race_car* car, const HintTimer& t, int cnt,
                    obj_race_control* rc, int obj_race_control::*voice, int& helped, int& help,
                    int& help_voice);

}  // namespace pc
