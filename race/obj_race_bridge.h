// obj_race_bridge.h: one piece of a plank bridge over a three-piece gap: a post
// (anchor) at either end or a plank between them. The planks are moving bodies
// hung on springy distance joints, each to the piece on its left, the last plank
// also to the right post; the posts are fixed sensors that nothing bumps into.
// lay_bridge of the race controller makes and joins the pieces; each culls itself
// 512 px behind the camera, and the right post, the last of its bridge to go,
// gives the gap's slots back to the road budget.
// Units: room pixels (y down), degrees counter-clockwise with y down, Hz.
// Depends on: obj_race_control.h (images, cam_x, free_ground, bridge_len),
// platform/physics, platform/gfx, shell/sprites.h.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_bridge : public rt::Instance {
  RT_OBJECT(obj_race_bridge, rt::Instance)

 public:
  enum Event { ev_build_body = 0 };

  static constexpr double plank_w = 55;          // a plank's length, and its right joint point
  static constexpr double laid_frequency = 30;   // Hz, the joints between posts and planks
  static constexpr double right_frequency = 40;  // Hz, the last plank to the right post
  static constexpr double rebuilt_frequency = 40;  // Hz, every joint made again after the pause room

  obj_race_bridge() = default;

  void on_step() override;
  void on_destroy() override;
  void on_draw() override;
  // Back from the pause room: the fixture and the joint to the piece on the left are
  // made anew (the frozen world kept the old ones, which go), at the distance of
  // the moment and 40 Hz, and the piece keeps the angle it had.
  void on_room_start() override;
  void on_user(int n) override;

  // Chooses the image (a post's, or either plank at even odds) and binds the fixture.
  void build_body();
  // Binds the fixture for the image the piece has; one it had before is removed.
  void bind_fixture();
  // Joins this piece to `previos` with a distance joint, from `previos`'s origin
  // (or its point plank_w along its angle when this is not the first plank) to this
  // piece's origin, the bodies colliding, damping ratio 0. A joint it had goes
  // first; with `previos` gone it is left without one.
  void join_previos(double frequency);

  // The point the rope of this piece starts at: its origin moved half its image
  // height towards the image's top (on a plank the middle of its left edge).
  void own_rope_point(double& px, double& py) const;
  // The point where the rope of the piece to its right ends: 3 above a post's
  // origin; on a plank near the middle of its right edge, reckoned with the
  // plank's own image size.
  void rope_end_point(double& px, double& py) const;

  int corner = 0;         // 1 for a post
  int left = 0;           // 1 for the left post
  int previos = -4;       // the piece to its left; -4 for the left post
  int numb = -1;          // plank index; the number of planks for the right post
  int fix_grnd_id = -4;   // the bound fixture
  int joint_id = -4;      // the joint to previos
};

}  // namespace pc
