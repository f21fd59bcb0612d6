// obj_race_luke.h: a manhole in the road.
//
// Robbers climb out of it or escape down it; the robber drives it (its animation
// speed: 0 holds it, 1 plays, 2 in the tutorial; its animation "hatch_ open2" or
// "hatch_close2"; and its snd_open, snd_close). While it is held with `start` 1 it
// keeps its robber's x 90 pixels along its own angle + 1 degree, where the robber
// waits inside. Once "hatch_close2" has played the race controller is asked for a
// new robber. Its own skeleton, loaded per hatch, is drawn at its position and
// angle; it seats itself on the road at creation (feet 50 apart, 20 below the
// road line), goes 512 pixels behind the camera's left edge and at the end of
// the race room unless that room is kept frozen for the pause room.
// Units: room pixels (y down), degrees counter-clockwise with y down.
// Depends on: obj_race_control.h (cam_x, request_robber), obj_race_robber.h,
// road_seat.h, platform/skeleton, shell (sprites, sound, debug log).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_luke : public rt::Instance {
  RT_OBJECT(obj_race_luke, rt::Instance)

 public:
  static constexpr double seat_w = 50;     // footprint on the road (pixels)
  static constexpr double seat_drop = 20;  // below the road line (pixels)
  static constexpr double hold_reach = 90;  // the waiting robber's distance (pixels)

  ~obj_race_luke() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_animation_end() override;
  void on_room_end() override;
  void on_draw() override;

  int start = 0;      // 1: a robber is about to climb out of it
  int robber = -4;    // that robber (obj_race_robber), -4 none
  int snd_open = -4;  // the opening sound (obj_sound), -4 none
  int snd_close = -4; // the closing sound (obj_sound), -4 none
};

}  // namespace pc
