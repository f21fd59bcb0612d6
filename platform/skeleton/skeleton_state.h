// skeleton_state.h: what skeleton.h's functions share inside the module: the loaded
// skeletons by handle and by path, and the per-instance states by instance handle.
// Not for use outside platform/skeleton.
// Depends on: skeleton_data.h, skeleton_pose.h, core/instance.h.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/instance.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_pose.h"

namespace rt::skel {

// One loaded file: its data and the page sprites, freed with the last handle.
struct Shared {
  std::string path;
  SkeletonData data;
  // Sprite per atlas page; a page whose size the atlas gives is decoded when first
  // drawn (page_sprite), so a skeleton loaded ahead costs nothing until it shows.
  std::vector<int> pages;
  std::vector<std::string> page_files;  // each page's PNG
  std::vector<char> page_tried;         // decoding was tried (a broken file is not tried every frame)
  // Setup pose box relative to the origin, room orientation (y down), unscaled.
  bool has_mask = false;
  double mask[4] = {0, 0, 0, 0};  // left, top, right, bottom
  ~Shared();
};

// The sprite of page i, decoded on first use; noone when its file cannot be read.
int page_sprite(Shared& sh, int i);

// A run-time image shown in a slot: corners in the bone's space as for a region.
struct RuntimeImage {
  int sprite = noone;
  std::array<double, 8> local{};
  std::array<float, 8> uv{};
};

struct State {
  const Instance* identity = nullptr;  // compared only, never followed: tells a new
                                       // instance that got a reused handle apart
  int sprite = noone;     // the skeleton handle this state was made for
  int room = -1;          // room the instance was last seen in; -1 persistent or unseen
  int anim = -1;          // animation index, -1 none
  bool loop = true;
  bool fresh = false;     // set, not yet advanced: an event at its start time fires
  int skin = 0;           // index into the skins; 0 is the default skin
  std::map<int, std::string> shown;  // slot -> attachment the caller chose ("" hides)
  std::map<std::string, RuntimeImage> images;
  std::string ended;
  std::vector<std::string> events;
  // The pose at (pose_anim, pose_time), kept while neither changes.
  Pose pose;
  bool pose_valid = false;
  int pose_anim = -1;
  double pose_time = 0;
};

struct Registry {
  std::map<int, std::shared_ptr<Shared>> sprites;        // by handle
  std::map<std::string, std::weak_ptr<Shared>> by_path;  // loaded once per file
  std::map<int, State> states;                           // by instance handle
  SpriteHooks previous;                                  // the hooks we wrap
};
Registry& registry();

// The loaded skeleton of a handle, or null.
Shared* shared_of(int spr);
// The instance's state and its skeleton (made or reset as needed); null when the
// instance's sprite is not a skeleton.
State* state_of(const Instance& inst, Shared** sh = nullptr);
// Frames per second of the current room (60 without a world).
double room_fps();

}  // namespace rt::skel
