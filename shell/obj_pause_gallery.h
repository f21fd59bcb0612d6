// obj_pause_gallery.h: the gallery button (spr_gallery_btn, scale 1.3) of the four-
// button layout, which nothing shows: switches the pause room to gallery mode.
// Depends on: obj_btn.h, obj_pause_control.h, globals.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_pause_gallery : public obj_btn {
  RT_OBJECT(obj_pause_gallery, obj_btn)
 public:
  void on_create() override;
  void handle_click() override;
};

}  // namespace pc
