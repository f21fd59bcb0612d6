// obj_pause_control.h: the pause room's control, one per visit of rm_pause (depth
// -5000), a global touch receiver. It lays out the panel's buttons one depth in
// front of itself and draws the blurred snapshot of the frozen room with the panel
// over it; a tap outside the panel, or the back key, resumes.
// In gallery mode (`gallery` 1 as it is made, or after the gallery button) it shows
// the gallery picture with a grid of vehicle tiles and a back button instead; no
// screen opens it.
// Depends on: mtObj.h, the pause buttons (obj_pause_*.h), pause.h, globals.h,
// obj_persistent_controller.h (the panel pictures), sprites.h, vehicle_catalogue.h,
// platform/gfx, platform/input.
#pragma once

#include "shell/mtObj.h"

namespace pc {

class obj_pause_control : public mtObj {
  RT_OBJECT(obj_pause_control, mtObj)

 public:
  enum Event { ev_show_pause_buttons = 0, ev_show_gallery = 1 };

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_room_end() override;
  void on_user(int n) override;
  void on_mt_global_press() override;
  void on_mt_global_release() override;

  void show_pause_buttons();
  void show_gallery();
  // The panel picture of the current layout (-4 when it is missing).
  int panel_sprite() const;

  int md = 0;                // a press outside the panel is held
  double press_x = 0, press_y = 0;  // room pixels, where it began
  int spr_back = -4;         // the gallery's picture
  int with_gallery = 0;      // 1: four buttons with the gallery button; nothing sets it
};

}  // namespace pc
