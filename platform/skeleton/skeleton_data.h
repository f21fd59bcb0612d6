// skeleton_data.h: a skeleton as loaded from its JSON file, shared by every instance.
//
// Setup pose of bones and slots, skins of region attachments (placed in their atlas),
// events and animations made of timelines. Skeleton space is Spine's: x right, y up,
// angles in degrees counter-clockwise, times in seconds. Nothing here changes after
// loading; the per-instance pose lives in skeleton_pose.h.
// Depends on: skeleton_atlas.h.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_atlas.h"

namespace rt::skel {

struct Rgba {
  double r = 1, g = 1, b = 1, a = 1;  // 0..1
};

// How a bone takes its parent's world transform.
enum class Inherit { normal, only_translation };

struct BoneData {
  std::string name;
  int parent = -1;           // index of an earlier bone, -1 for a root
  double length = 0;         // skeleton units
  double x = 0, y = 0;       // relative to the parent, skeleton units
  double rotation = 0;       // degrees
  double scale_x = 1, scale_y = 1;
  double shear_x = 0, shear_y = 0;  // degrees
  Inherit inherit = Inherit::normal;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Rgba colour;
  std::string attachment;    // setup attachment name; empty: none
};

// A textured rectangle on a slot's bone.
struct RegionAttachment {
  std::string name;          // its name in the skin
  std::string path;          // its atlas region
  Rgba colour;
  int page = 0;              // atlas page index
  // Corners in the bone's space (x, y pairs): top-left, top-right, bottom-right,
  // bottom-left of the image as it is seen, and the matching texture coordinates.
  std::array<double, 8> local{};
  std::array<float, 8> uv{};
};

struct Skin {
  std::string name;
  // Per slot: attachment name -> index into SkeletonData::attachments.
  std::vector<std::map<std::string, int>> slots;
  int find(int slot, const std::string& name) const;
};

struct EventData {
  std::string name;
  int int_value = 0;
  double float_value = 0;
  std::string string_value;
};

enum class CurveKind { linear, stepped, bezier };

// One key of a timeline with up to four values. For a bezier key, `bezier` holds per
// value the two control points (time, value, time, value) of the segment that
// starts here, in absolute seconds and value units.
struct Key {
  double time = 0;
  std::array<double, 4> v{};
  CurveKind curve = CurveKind::linear;
  std::array<double, 16> bezier{};
};

enum class Property {
  rotate, translate, translate_x, translate_y, scale, scale_x, scale_y,
  shear, shear_x, shear_y,  // bone timelines
  rgba, rgb, alpha          // slot colour timelines
};

struct Timeline {
  Property property = Property::rotate;
  int target = 0;            // bone or slot index
  int values = 1;            // values per key
  std::vector<Key> keys;     // by time
};

struct AttachmentKey {
  double time = 0;
  std::string name;          // empty: the slot shows nothing
};
struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

struct DrawOrderKey {
  double time = 0;
  std::vector<int> order;    // slot indices back to front; empty: the setup order
};

struct EventKey {
  double time = 0;
  int event = 0;             // index into SkeletonData::events
};

struct Animation {
  std::string name;
  double duration = 0;       // seconds: the time of its last key
  std::vector<Timeline> timelines;
  std::vector<AttachmentTimeline> attachments;
  std::vector<DrawOrderKey> draw_order;
  std::vector<EventKey> events;
};

struct SkeletonData {
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;                  // setup draw order, back to front
  std::vector<RegionAttachment> attachments;
  std::vector<Skin> skins;                      // skins[0] is the default skin
  std::vector<EventData> events;
  std::vector<Animation> animations;
  std::vector<AtlasPage> pages;                 // the atlas pages the attachments use
  std::string notes;  // what the file holds that is not supported (skipped), or empty

  int find_bone(const std::string& name) const;
  int find_slot(const std::string& name) const;
  int find_skin(const std::string& name) const;
  int find_animation(const std::string& name) const;
};

// Builds the skeleton from its JSON text and atlas; false with `error` set (one
// sentence) when the file is malformed, has wrong types, names an unknown bone,
// slot or event, or an attachment whose region is not in the atlas.
bool parse_skeleton(const std::string& json_text, const Atlas& atlas, SkeletonData& out,
                    std::string& error);

}  // namespace rt::skel
