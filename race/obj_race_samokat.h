// obj_race_samokat.h: a scooter lying on the road for a running robber to ride.
//
// Laid by scr_create_samokat, dropped by a robber that throws its scooter away
// (droped 1: never taken again) or falling off a caught rider. While it is meant
// for no robber it hands itself to the first running robber behind it (state 6,
// the robber's samokat). Removed 512 pixels behind the camera's left edge.
// Units: room pixels (y down), degrees counter-clockwise with y down.
// Depends on: obj_race_control.h (cam_x, robber_scale), obj_race_ground.h,
// obj_race_robber.h, robber_link.h, shell/sprites.h.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_samokat : public rt::Instance {
  RT_OBJECT(obj_race_samokat, rt::Instance)

 public:
  static constexpr double seat_drop = 45;  // below the road line (pixels)

  ~obj_race_samokat() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;

  // Makes this scooter robber `rob`'s: the robber runs to it (state 6).
  void hand_to(int rob);

  int robber = -4;  // the robber it is meant for (obj_race_robber), -4 none
  int droped = 0;   // 1: thrown away by a robber
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // foot points, as a robber's
};

}  // namespace pc
