// hint_owner.h: the steps of the hint pattern that a tappable race object (obstacle,
// boost, repair gauge, jump ramp, tunnel sign) takes for its own hint: whether a
// hint shows anywhere, the owner's one-tap hint placed in front of it, following and
// removing it, and the kind's hint voice kept in the owner's and the race
// controller's help_voice.
// Units: room pixels, depths (lower is in front).
// Depends on: help.h (help_set), obj_race_control.h, shell (sound), platform/core.
#pragma once

#include "platform/core/instance.h"

namespace pc {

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

}  // namespace pc
