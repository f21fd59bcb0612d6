// obj_race_bankomat.h: the cash machine the first robber of a race robs.
//
// It stands on the road where the robber appears, its "start" animation held at
// its first frame until the robber sets its image_speed to 1; once the robbery has
// played it stands "idle". Removed 512 pixels behind the camera's left edge.
// Units: room pixels (y down), degrees counter-clockwise with y down.
// Depends on: obj_race_control.h (cam_x), obj_race_ground.h, platform/skeleton,
// shell/sprites.h.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_bankomat : public rt::Instance {
  RT_OBJECT(obj_race_bankomat, rt::Instance)

 public:
  static constexpr double foot_dx = 25;     // each foot from x (pixels)
  static constexpr double foot_reach = 300;  // the road looked for above and below
  static constexpr double seat_drop = 50;   // below the road line (pixels)

  ~obj_race_bankomat() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_animation_end() override;
  void on_draw() override;

  // Foot points as a robber's: offsets on each foot's piece and the road height.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

}  // namespace pc
