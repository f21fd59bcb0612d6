// obj_pause_resume.h: the pause panel's play button (spr_btnPlay, scale 1.3; in gallery
// mode the back button spr_btnBack at scale 1): back to the frozen room, which goes on
// where it stopped.
// Depends on: obj_btn.h, pause.h, globals.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_pause_resume : public obj_btn {
  RT_OBJECT(obj_pause_resume, obj_btn)
 public:
  void on_create() override;
  void handle_click() override;
};

}  // namespace pc
