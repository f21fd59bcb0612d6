// obj_race_progress.h: the race's progress bar and level, at the top of the screen
// (depth_progress). Made by start_race at (512, 64); the race controller keeps it
// in its screen place as the camera moves. `lvl_cur` is the current race level.
// The bar itself is not drawn yet.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_progress : public rt::Instance {
  RT_OBJECT(obj_race_progress, rt::Instance)

 public:
  void on_draw() override;

  int lvl_cur = 1;  // current race level, from 1
};

}  // namespace pc
