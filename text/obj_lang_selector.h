// obj_lang_selector.h: the start flow's dialog when the device is offline or a
// download failed (room centre, depth -100, the notice frame at scale 1.2). It
// makes its three buttons (obj_selector_btn): "try_again" 80 above its centre,
// "play_en" at it, "change_lang" 80 below. The dialog and its buttons hide while
// a no-internet notice is open. Removing it removes its buttons; both go with
// their room.
// Depends on: text/obj_selector_btn.h, shell/obj_nointernet.h, shell/sprites.h,
// platform/gfx.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_lang_selector : public rt::Instance {
  RT_OBJECT(obj_lang_selector, rt::Instance)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_room_end() override;
  void on_draw() override;
};

}  // namespace pc
