// obj_race_robber.h: a robber of the race: how it stands on the ground and how it
// is drawn.
//
// A robber has no physics body. At the start of every step follow_ground (user
// event 1) finds the road height under its two feet, `width` / 2 left and right of
// x, and keeps them in x1, y1, x2, y2; put_on_road then stands the robber on them
// (y 60 below their mean road line, turned from foot to foot). While it climbs out
// of a manhole, drops into one or climbs into a helicopter ("hatch_jump_1",
// "hatch_drop", "exit") the part of the figure inside a rectangle beside it is
// hidden through shd_mask_rectangle, so it seems to come out of the opening.
// The race controller counts robbers (at most four at a time) and clears them. An
// obstacle laid ahead of a robber may be handed to it (byaka) by scr_create_byaka.
// Units: room pixels (y down), degrees counter-clockwise with y down, frames.
// Depends on: obj_race_control.h (pause, spr_robber, robber_scale),
// obj_race_ground.h, platform/skeleton, platform/gfx (shaders), shell/sprites.h.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_robber : public rt::Instance {
  RT_OBJECT(obj_race_robber, rt::Instance)

 public:
  enum Event { ev_decide_escape = 0, ev_follow_ground = 1 };

  // The robber's origin stands this far below the road line (pixels).
  static constexpr double road_drop = 60;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;

  // Finds the ground under both feet (nothing while the race is frozen). A foot
  // that meets no road piece keeps last frame's values; the robber is levelled at
  // its right foot's height when the feet differ by more than 100 or the direction
  // from foot to foot points backwards or steeper than 60 degrees.
  void follow_ground();
  // y = mean of y1, y2 + road_drop; the angle from (x - 25, y1) to (x + 25, y2).
  void put_on_road();
  // The rectangle hidden while climbing or sinking (room pixels, axis-aligned);
  // false when the current animation is drawn plainly.
  bool mask_rect(double& left, double& top, double& right, double& bottom) const;

  double width = 50;  // between the two foot points (pixels)
  // Foot points: x1, x2 are the offsets of the left and right foot from the origin
  // of the road piece under each; y1, y2 the road line's height there (room y).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int on_platform = 0;     // 1 while it runs on an elevated platform
  int escape_counter = 0;  // the escape clock (frames)
  int luke = -4;           // its manhole (obj_race_luke), -4 none

  int byaka = -4;            // the obstacle it was handed to throw, -4 none
  double normal_speed = 13;  // pixels per frame
  double mspeed = 13;        // its running speed, pixels per frame
};

}  // namespace pc
