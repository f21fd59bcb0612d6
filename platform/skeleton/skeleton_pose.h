// skeleton_pose.h: posing a skeleton at a time of an animation, and placing it in the room.
//
// A Pose is one instance's bones (local values and world transform), slot colours and
// attachment names, and draw order. It is built from the setup pose, then an
// animation is applied at a time (seconds), then the world transforms are worked out
// parents first. All in skeleton space (y up); Placement maps skeleton space to the
// room (y down) with an instance's position, scale (negative mirrors) and angle.
// Pure maths: no drawing, no handles.
// Depends on: skeleton_data.h.
#pragma once

#include <string>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace rt::skel {

struct BonePose {
  // Local values, relative to the parent (units as in BoneData).
  double x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, shear_x = 0, shear_y = 0;
  // World transform in skeleton space: a point (px, py) of the bone's own space is
  // at (a px + b py + world_x, c px + d py + world_y).
  double a = 1, b = 0, c = 0, d = 1, world_x = 0, world_y = 0;
};

struct SlotPose {
  Rgba colour;
  std::string attachment;  // name in the skin; empty: nothing shown
};

struct Pose {
  std::vector<BonePose> bones;
  std::vector<SlotPose> slots;
  std::vector<int> draw_order;  // slot indices, back to front
};

// The setup pose (local values only; call pose_world afterwards).
void pose_setup(const SkeletonData& data, Pose& pose);
// Applies `anim` at `time` seconds (0..duration) over the pose's local values. Before
// a timeline's first key the setup values stay.
void pose_apply(const SkeletonData& data, const Animation& anim, double time, Pose& pose);
// World transforms of every bone from their local values, parents first.
void pose_world(const SkeletonData& data, Pose& pose);

// The value number `v` of a timeline at `time` (at or after its first key).
double timeline_value(const Timeline& tl, int v, double time);

// Four corners given in a bone's space (x, y pairs) in skeleton space.
void bone_to_skeleton(const BonePose& bone, const double local[8], double out[8]);

// Events keyed between two times of an animation, in key order; each end is in or out.
void events_between(const Animation& anim, double lo, bool lo_in, double hi, bool hi_in,
                    std::vector<int>& out);

// Skeleton space to room coordinates for an instance.
struct Placement {
  double x = 0, y = 0;             // room pixels
  double xscale = 1, yscale = 1;   // negative mirrors
  double angle = 0;                // degrees counter-clockwise on screen
  void to_room(double sx, double sy, double& rx, double& ry) const;
  // A direction (skeleton space) as a room angle in degrees counter-clockwise on screen.
  double angle_to_room(double dx, double dy) const;
};

}  // namespace rt::skel
