// skeleton_pose.cpp: timelines, world transforms and placement. See skeleton_pose.h.
#include "platform/skeleton/skeleton_pose.h"

#include <algorithm>
#include <cmath>

namespace rt::skel {

namespace {

constexpr double deg = M_PI / 180.0;

// The last key at or before `time` (keys sorted by time), or -1 when all are later.
template <class K>
int key_at(const std::vector<K>& keys, double time) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](double t, const K& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Cubic Bezier through p0, p1, p2, p3 at parameter s.
double cubic(double p0, double p1, double p2, double p3, double s) {
  double u = 1 - s;
  return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// The segment from (t0, v0) to (t1, v1) with control points (cx1, cy1), (cx2, cy2):
// the control times lie within [t0, t1], so time grows with s and the s that gives
// `time` is found by halving the interval.
double bezier_at(const Key& k, const Key& next, int v, double time) {
  const double* c = &k.bezier[v * 4];
  double lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    double mid = (lo + hi) / 2;
    if (cubic(k.time, c[0], c[2], next.time, mid) < time) lo = mid;
    else hi = mid;
  }
  return cubic(k.v[v], c[1], c[3], next.v[v], (lo + hi) / 2);
}

}  // namespace

double timeline_value(const Timeline& tl, int v, double time) {
  int i = std::max(0, key_at(tl.keys, time));
  const Key& k = tl.keys[i];
  if (i + 1 >= static_cast<int>(tl.keys.size())) return k.v[v];
  const Key& next = tl.keys[i + 1];
  switch (k.curve) {
    case CurveKind::stepped:
      return k.v[v];
    case CurveKind::bezier:
      return bezier_at(k, next, v, time);
    case CurveKind::linear:
      break;
  }
  double span = next.time - k.time;
  if (span <= 0) return next.v[v];
  return k.v[v] + (next.v[v] - k.v[v]) * (time - k.time) / span;
}

void pose_setup(const SkeletonData& data, Pose& pose) {
  pose.bones.resize(data.bones.size());
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const BoneData& b = data.bones[i];
    BonePose& p = pose.bones[i];
    p = {};
    p.x = b.x;
    p.y = b.y;
    p.rotation = b.rotation;
    p.scale_x = b.scale_x;
    p.scale_y = b.scale_y;
    p.shear_x = b.shear_x;
    p.shear_y = b.shear_y;
  }
  pose.slots.resize(data.slots.size());
  pose.draw_order.resize(data.slots.size());
  for (size_t i = 0; i < data.slots.size(); ++i) {
    pose.slots[i].colour = data.slots[i].colour;
    pose.slots[i].attachment = data.slots[i].attachment;
    pose.draw_order[i] = static_cast<int>(i);
  }
}

void pose_apply(const SkeletonData& data, const Animation& anim, double time, Pose& pose) {
  for (const Timeline& tl : anim.timelines) {
    if (time < tl.keys.front().time) continue;
    auto val = [&](int v) { return timeline_value(tl, v, time); };
    if (tl.property >= Property::rgba) {
      Rgba& c = pose.slots[tl.target].colour;
      if (tl.property == Property::alpha) {
        c.a = val(0);
      } else {
        c.r = val(0);
        c.g = val(1);
        c.b = val(2);
        if (tl.property == Property::rgba) c.a = val(3);
      }
      continue;
    }
    const BoneData& setup = data.bones[tl.target];
    BonePose& b = pose.bones[tl.target];
    switch (tl.property) {
      case Property::rotate: b.rotation = setup.rotation + val(0); break;
      case Property::translate: b.x = setup.x + val(0); b.y = setup.y + val(1); break;
      case Property::translate_x: b.x = setup.x + val(0); break;
      case Property::translate_y: b.y = setup.y + val(0); break;
      case Property::scale: b.scale_x = setup.scale_x * val(0); b.scale_y = setup.scale_y * val(1); break;
      case Property::scale_x: b.scale_x = setup.scale_x * val(0); break;
      case Property::scale_y: b.scale_y = setup.scale_y * val(0); break;
      case Property::shear: b.shear_x = setup.shear_x + val(0); b.shear_y = setup.shear_y + val(1); break;
      case Property::shear_x: b.shear_x = setup.shear_x + val(0); break;
      case Property::shear_y: b.shear_y = setup.shear_y + val(0); break;
      default: break;
    }
  }
  for (const AttachmentTimeline& tl : anim.attachments) {
    int i = key_at(tl.keys, time);
    if (i >= 0) pose.slots[tl.slot].attachment = tl.keys[i].name;
  }
  int i = key_at(anim.draw_order, time);
  if (i >= 0 && !anim.draw_order[i].order.empty()) pose.draw_order = anim.draw_order[i].order;
}

// Local matrix: the bone's x axis turned by rotation + shearX and stretched by scaleX,
// its y axis turned by rotation + 90 + shearY and stretched by scaleY. The world
// matrix is the parent's world matrix times the local one, and the bone's origin is
// its (x, y) taken through the parent's world transform.
void pose_world(const SkeletonData& data, Pose& pose) {
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const BoneData& bd = data.bones[i];
    BonePose& b = pose.bones[i];
    double rx = (b.rotation + b.shear_x) * deg, ry = (b.rotation + 90 + b.shear_y) * deg;
    double la = std::cos(rx) * b.scale_x, lb = std::cos(ry) * b.scale_y;
    double lc = std::sin(rx) * b.scale_x, ld = std::sin(ry) * b.scale_y;
    if (bd.parent < 0) {
      b.a = la, b.b = lb, b.c = lc, b.d = ld;
      b.world_x = b.x;
      b.world_y = b.y;
      continue;
    }
    const BonePose& p = pose.bones[bd.parent];
    b.world_x = p.a * b.x + p.b * b.y + p.world_x;
    b.world_y = p.c * b.x + p.d * b.y + p.world_y;
    if (bd.inherit == Inherit::only_translation) {
      b.a = la, b.b = lb, b.c = lc, b.d = ld;
    } else {
      b.a = p.a * la + p.b * lc;
      b.b = p.a * lb + p.b * ld;
      b.c = p.c * la + p.d * lc;
      b.d = p.c * lb + p.d * ld;
    }
  }
}

void bone_to_skeleton(const BonePose& bone, const double local[8], double out[8]) {
  for (int i = 0; i < 4; ++i) {
    double lx = local[i * 2], ly = local[i * 2 + 1];
    out[i * 2] = bone.a * lx + bone.b * ly + bone.world_x;
    out[i * 2 + 1] = bone.c * lx + bone.d * ly + bone.world_y;
  }
}

void events_between(const Animation& anim, double lo, bool lo_in, double hi, bool hi_in,
                    std::vector<int>& out) {
  for (const EventKey& e : anim.events) {
    bool after_lo = lo_in ? e.time >= lo : e.time > lo;
    bool before_hi = hi_in ? e.time <= hi : e.time < hi;
    if (after_lo && before_hi) out.push_back(e.event);
  }
}

// Skeleton y grows upwards, the room's downwards: scale with y flipped, then turn
// counter-clockwise on screen, then move to the instance's position.
void Placement::to_room(double sx, double sy, double& rx, double& ry) const {
  double px = sx * xscale, py = -sy * yscale;
  double c = std::cos(angle * deg), s = std::sin(angle * deg);
  rx = x + px * c + py * s;
  ry = y - px * s + py * c;
}

double Placement::angle_to_room(double dx, double dy) const {
  double px = dx * xscale, py = -dy * yscale;
  double c = std::cos(angle * deg), s = std::sin(angle * deg);
  double rx = px * c + py * s, ry = -px * s + py * c;
  return std::atan2(-ry, rx) / deg;
}

}  // namespace rt::skel
