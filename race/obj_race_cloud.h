// obj_race_cloud.h: one drifting cloud of the race sky.
//
// Made by start_race (24 of them, in 6 layers at depths -6 to -1) and destroyed by
// clear_race. The cloud stays where it was placed in the room, so it scrolls past
// with the road, and drifts by `spd` on top of that; its height never changes. Once
// it lies 512 pixels behind the camera's left edge it jumps ahead by twice the
// room's width and a little more. Drawn the default way: a built-in "spr_cloud_N"
// (N 1 to 5) as a still frame, with the alpha and scale its creator set (0.5
// unless set).
// Units: room pixels, pixels per frame.
// Depends on: core (instance, world, random, view), gfx (built-in sprites),
// race/obj_race_control.h (cam_x).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_cloud : public rt::Instance {
  RT_OBJECT(obj_race_cloud, rt::Instance)

 public:
  // How far behind the camera's left edge a cloud may fall before it jumps (pixels).
  static constexpr double behind = 512;

  void on_create() override;
  void on_step() override;

  // The place is xstart + xx, ystart: xstart grows at each jump.
  double spd = 0;  // drift, pixels per frame
  double lay = 1;  // set by start_race for its layer
  double xx = 0;   // drift so far, pixels
};

}  // namespace pc
