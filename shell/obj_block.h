// obj_block.h: the dimmer. A full-screen receiver placed one depth behind a dialog:
// it takes every new press in front of the screen below it (its sprite spr_block,
// scaled 100 times, covers every room's visible area), and buttons behind it refuse
// presses themselves. With `draw` 1 it darkens the camera view (black at 0.6) and a
// tap on it (lifted less than 30 room pixels from the press) destroys it; with
// `draw` 0 it is invisible and deaf to taps (the screen cover's block).
// Its creation clears away the kinds registered with block_clears_kind (race hints),
// its destroy closes the no-internet notices and the kinds registered with
// block_guards_kind (download dialogs, captchas).
// Depends on: shell/mtObj.h, obj_nointernet.h, platform/core, platform/gfx.
#pragma once

#include "shell/mtObj.h"

namespace rt {
struct Kind;
}

namespace pc {

class obj_block : public mtObj {
  RT_OBJECT(obj_block, mtObj)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;
  void on_mt_press() override;
  void on_mt_global_release() override;

  int draw = 1;        // 1: dims and closes on a tap; 0: invisible and deaf to taps
  int pressed = 0;     // 1 from an accepted press on the dimmer until the lift
  double press_x = 0;  // room pixels
  double press_y = 0;
};

// Distance in room pixels below which a lift on the dimmer counts as a tap.
constexpr double block_tap_distance = 30;

// ---- kinds that later objects hand to the dimmer ----
// Register once before the first instance of the kind is made (its own creation
// will do: registering again changes nothing).
// On the dimmer's destroy, every instance of `kind` is destroyed (user_event -1) or
// gets that user event (0 to 15), in the order of registration.
void block_guards_kind(const rt::Kind& kind, int user_event = -1);
// On the dimmer's creation, every instance of `kind` is destroyed.
void block_clears_kind(const rt::Kind& kind);
// Destroys every instance of the kinds registered with block_clears_kind, as a new
// dimmer does; for screens that cover the game without one (the exit prompt).
void block_clear_kinds();

}  // namespace pc
