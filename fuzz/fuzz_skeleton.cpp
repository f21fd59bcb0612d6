// Fuzzes the skeleton readers: parse_atlas and parse_skeleton, then posing what
// loaded. An input with a NUL byte is an atlas (before it) and a skeleton JSON (after
// it); one without is a skeleton JSON against a small fixed atlas, and is also read
// as an atlas. Either reader gives data or an error, never a crash; what loads keeps
// the promises the player relies on (parents before children, indices in range,
// keys in time order), and every animation can be posed at any time.
// Depends on: skeleton/skeleton_atlas.h, skeleton/skeleton_data.h, skeleton/skeleton_pose.h.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_atlas.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_pose.h"

namespace {

using namespace rt::skel;

const char* const k_atlas =
    "car.png\n"
    "size: 256, 128\n"
    "format: RGBA8888\n"
    "filter: Linear, Linear\n"
    "repeat: none\n"
    "body\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 200, 80\n"
    "  orig: 200, 80\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "wheel\n"
    "  bounds: 200, 0, 50, 50\n"
    "  offsets: 2, 2, 54, 54\n"
    "  rotate: 90\n";

void check(bool ok) {
  if (!ok) std::abort();
}

void check_atlas(const Atlas& a) {
  check(!a.pages.empty());
  for (const AtlasRegion& r : a.regions) {
    check(r.page >= 0 && r.page < static_cast<int>(a.pages.size()));
    check(r.width >= 0 && r.height >= 0 && r.orig_width >= 0 && r.orig_height >= 0);
    check(r.degrees == 0 || r.degrees == 90);
  }
}

template <class K>
bool in_time_order(const std::vector<K>& keys) {
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time < keys[i - 1].time) return false;
  return true;
}

void check_skeleton(const SkeletonData& d) {
  const int bones = static_cast<int>(d.bones.size()), slots = static_cast<int>(d.slots.size());
  check(bones > 0);
  for (int i = 0; i < bones; ++i) check(d.bones[i].parent >= -1 && d.bones[i].parent < i);
  for (const SlotData& s : d.slots) check(s.bone >= 0 && s.bone < bones);
  check(!d.skins.empty() && d.skins[0].name == "default");
  for (const Skin& s : d.skins) {
    check(static_cast<int>(s.slots.size()) == slots);
    for (const auto& by_name : s.slots)
      for (const auto& [name, index] : by_name)
        check(index >= 0 && index < static_cast<int>(d.attachments.size()));
  }
  for (const RegionAttachment& a : d.attachments) check(a.page >= 0 && a.page < static_cast<int>(d.pages.size()));
  for (const Animation& an : d.animations) {
    check(an.duration >= 0);
    for (const Timeline& tl : an.timelines) {
      check(!tl.keys.empty() && in_time_order(tl.keys));
      check(tl.values >= 1 && tl.values <= 4);
      int targets = tl.property >= Property::rgba ? slots : bones;
      check(tl.target >= 0 && tl.target < targets);
    }
    for (const AttachmentTimeline& tl : an.attachments) check(tl.slot >= 0 && tl.slot < slots && in_time_order(tl.keys));
    check(in_time_order(an.draw_order));
    for (const DrawOrderKey& k : an.draw_order) {
      if (k.order.empty()) continue;
      check(static_cast<int>(k.order.size()) == slots);
      std::vector<bool> seen(slots, false);
      for (int s : k.order) {
        check(s >= 0 && s < slots && !seen[s]);
        seen[s] = true;
      }
    }
    check(in_time_order(an.events));
    for (const EventKey& e : an.events) check(e.event >= 0 && e.event < static_cast<int>(d.events.size()));
  }
}

void pose_everything(const SkeletonData& d) {
  Pose pose;
  std::vector<int> events;
  for (const Animation& an : d.animations) {
    for (double f : {0.0, 0.25, 0.5, 0.999, 1.0}) {
      pose_setup(d, pose);
      pose_apply(d, an, an.duration * f, pose);
      pose_world(d, pose);
      for (int s : pose.draw_order) check(s >= 0 && s < static_cast<int>(d.slots.size()));
    }
    events.clear();
    events_between(an, 0, true, an.duration, true, events);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string in(reinterpret_cast<const char*>(data), size);
  std::string error;
  Atlas atlas;
  std::string json_text;
  size_t nul = in.find('\0');
  if (nul == std::string::npos) {
    Atlas as_atlas;
    if (parse_atlas(in, as_atlas, error)) check_atlas(as_atlas);
    check(parse_atlas(k_atlas, atlas, error));
    json_text = in;
  } else {
    if (parse_atlas(in.substr(0, nul), atlas, error)) check_atlas(atlas);
    else atlas = {};
    json_text = in.substr(nul + 1);
  }
  SkeletonData skel;
  error.clear();
  if (!parse_skeleton(json_text, atlas, skel, error)) {
    check(!error.empty() && skel.bones.empty());
    return 0;
  }
  check_skeleton(skel);
  pose_everything(skel);
  return 0;
}
