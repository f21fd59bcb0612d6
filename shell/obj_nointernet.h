// obj_nointernet.h: the no-internet notice, a 2-second toast with the text
// "no_internet" over its own dimmer, shown when the child asks for something that
// needs the network while the device is offline. Made at the room's centre (mostly
// depth -1000) by whoever finds internet_state 0; callers make one only when none
// exists.
// While it shows, every other touch receiver is disabled; it ends 2 seconds after
// it appeared, or in the same frame as a press outside it (its dimmer included),
// or on the frame after the back key. However it ends (its timer, its dimmer's
// destroy, its room's end) it enables every touch receiver again.
// Depends on: shell/mtObj.h, obj_block.h, text (get_text, lang_state,
// lang_download), platform/text (text_sprite), platform/gfx, platform/input.
#pragma once

#include <string>

#include "shell/mtObj.h"

namespace pc {

class obj_nointernet : public mtObj {
  RT_OBJECT(obj_nointernet, mtObj)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_alarm(int n) override;  // 0: the notice ends
  void on_room_end() override;
  void on_draw() override;
  void on_mt_global_press() override;

  int block = -4;     // its dimmer obj_block
  std::string swch;   // the language code of its text
  std::string text;   // get_text("no_internet", swch)
  int spr = -4;       // the text as a white sprite
};

}  // namespace pc
