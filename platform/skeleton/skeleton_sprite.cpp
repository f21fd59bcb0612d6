// skeleton_sprite.cpp: skeleton sprite handles, loading with a cache by path, the
// animation advance of every instance, and the sprite hooks for the core.
// Depends on: skeleton_state.h, core (world, handles, debug), io/file_bytes.h, gfx/gfx.h.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/debug.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_bytes.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_state.h"

namespace rt::skel {

Shared::~Shared() {
  for (int p : pages) sprite_delete(p);
}

namespace {
// An atlas page of more than this many pixels (a quarter of the largest shared
// texture page) keeps a texture of its own: a full-screen picture is drawn by
// itself, and in a shared page it would push the images drawn with it onto another.
constexpr long alone_pixels = 1024L * 1024;
}  // namespace

int page_sprite(Shared& sh, int i) {
  if (i < 0 || i >= static_cast<int>(sh.pages.size())) return noone;
  if (sh.pages[i] == noone && !sh.page_tried[i]) {
    sh.page_tried[i] = 1;
    const AtlasPage& page = sh.data.pages.at(i);
    const bool alone = static_cast<long>(page.width) * page.height > alone_pixels;
    sh.pages[i] = alone ? sprite_add_alone(sh.page_files[i], 0, 0) : sprite_add(sh.page_files[i], 0, 0);
    if (sh.pages[i] == noone) debug_message("skeleton: atlas page unreadable: " + sh.page_files[i]);
  }
  return sh.pages[i];
}

Registry& registry() {
  // Never destroyed: page sprites must not be freed after the drawing layer has gone.
  static Registry* r = new Registry;
  return *r;
}

Shared* shared_of(int spr) {
  auto& s = registry().sprites;
  auto it = s.find(spr);
  return it == s.end() ? nullptr : it->second.get();
}

State* state_of(const Instance& inst, Shared** sh) {
  Shared* shared = shared_of(inst.sprite_index);
  if (!shared) return nullptr;
  State& st = registry().states[inst.id];
  if (st.identity != &inst || st.sprite != inst.sprite_index) {
    st = State{};
    st.identity = &inst;
    st.sprite = inst.sprite_index;
  }
  if (sh) *sh = shared;
  return &st;
}

double room_fps() {
  World* w = World::current();
  return w && w->room_speed() > 0 ? w->room_speed() : 60.0;
}

namespace {

std::string atlas_path_for(const std::string& json_path) {
  const std::string ext = ".json";
  if (json_path.size() >= ext.size() && json_path.compare(json_path.size() - ext.size(), ext.size(), ext) == 0)
    return json_path.substr(0, json_path.size() - ext.size()) + ".atlas";
  return json_path + ".atlas";
}

std::string folder_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Box of the setup pose with the default skin, in room orientation (y down).
void make_mask(Shared& sh) {
  const SkeletonData& d = sh.data;
  Pose pose;
  pose_setup(d, pose);
  pose_world(d, pose);
  double lo_x = std::numeric_limits<double>::max(), hi_x = std::numeric_limits<double>::lowest();
  double lo_y = lo_x, hi_y = hi_x;
  for (size_t s = 0; s < d.slots.size(); ++s) {
    int a = d.skins[0].find(static_cast<int>(s), pose.slots[s].attachment);
    if (a < 0) continue;
    double w[8];
    bone_to_skeleton(pose.bones[d.slots[s].bone], d.attachments[a].local.data(), w);
    for (int i = 0; i < 4; ++i) {
      lo_x = std::min(lo_x, w[i * 2]);
      hi_x = std::max(hi_x, w[i * 2]);
      lo_y = std::min(lo_y, w[i * 2 + 1]);
      hi_y = std::max(hi_y, w[i * 2 + 1]);
    }
    sh.has_mask = true;
  }
  if (sh.has_mask) {
    sh.mask[0] = lo_x;
    sh.mask[1] = -hi_y;
    sh.mask[2] = hi_x;
    sh.mask[3] = -lo_y;
  }
}

std::shared_ptr<Shared> load(const std::string& json_path, std::string& error) {
  std::optional<std::string> json_text = read_file_bytes(json_path, max_asset_file_bytes);
  if (!json_text) {
    error = "file missing";
    return nullptr;
  }
  std::string atlas_path = atlas_path_for(json_path);
  std::optional<std::string> atlas_text = read_file_bytes(atlas_path, max_asset_file_bytes);
  if (!atlas_text) {
    error = "atlas missing: " + atlas_path;
    return nullptr;
  }
  Atlas atlas;
  if (!parse_atlas(*atlas_text, atlas, error)) return nullptr;
  auto sh = std::make_shared<Shared>();
  sh->path = json_path;
  for (AtlasPage& page : atlas.pages) {
    std::string png = folder_of(atlas_path) + page.name;
    std::error_code ec;
    const bool sized = page.width > 0 && page.height > 0;
    int spr = noone;
    // A page of known size waits for its first draw; one without is read now for it.
    if (sized ? !std::filesystem::is_regular_file(png, ec) : (spr = sprite_add(png, 0, 0)) == noone) {
      error = "atlas page missing: " + png;
      return nullptr;  // the pages loaded so far go with `sh`
    }
    sh->pages.push_back(spr);
    sh->page_files.push_back(png);
    sh->page_tried.push_back(!sized);
    if (!sized) {
      page.width = sprite_get_width(spr);
      page.height = sprite_get_height(spr);
    }
  }
  if (!parse_skeleton(*json_text, atlas, sh->data, error)) return nullptr;
  make_mask(*sh);
  return sh;
}

// ---- advance ---------------------------------------------------------------------

// One game frame of the instance's animation: image_index moves by image_speed
// frames; events passed on the way are kept; the end fires as skeleton.h says.
// Forwards an event is passed when from < t <= to, backwards when to <= t < from.
void advance(World& world, Instance& inst) {
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  if (!st) return;
  st->events.clear();
  if (st->anim < 0) return;
  const Animation& anim = sh->data.animations[st->anim];
  double fps = room_fps();
  double end = anim.duration * fps;  // frames
  double speed = inst.image_speed;
  if (end <= 0 || speed == 0 || !std::isfinite(speed) || !std::isfinite(inst.image_index)) return;

  double from = inst.image_index;
  if (st->loop) {
    from = std::fmod(from, end);
    if (from < 0) from += end;
  } else {
    from = std::clamp(from, 0.0, end);
  }
  double to = from + speed;
  bool ended = false;
  std::vector<int> evs;
  auto pass = [&](double lo, bool lo_in, double hi, bool hi_in) {
    events_between(anim, lo / fps, lo_in, hi / fps, hi_in, evs);
  };
  bool first = st->fresh;
  st->fresh = false;
  if (speed > 0) {
    if (!st->loop && from >= end) {
      to = end;  // held at its end
    } else if (to >= end) {
      pass(from, first, end, true);
      if (st->loop) {
        to = std::fmod(to, end);
        pass(0, true, to, true);
      } else {
        to = end;
      }
      ended = true;
    } else {
      pass(from, first, to, true);
    }
  } else {
    if (!st->loop && from <= 0) {
      to = 0;  // held at its start
    } else if (to <= 0 && !(st->loop && to == 0)) {
      pass(0, true, from, false);
      if (st->loop) {
        to = end + std::fmod(to, end);
        if (to >= end) to = 0;
        pass(to, true, end, true);
      } else {
        to = 0;
      }
      ended = true;
    } else {
      pass(to, true, from, false);
    }
  }
  inst.image_index = to;
  for (int e : evs) st->events.push_back(sh->data.events[e].name);
  if (ended) {
    st->ended = anim.name;
    world.run_handler(&inst, [](Instance& i) { i.on_animation_end(); });
  }
}

void animate(World& world) {
  std::vector<int> ids;
  for (Instance* i : world.all(Instance::static_kind()))
    if (shared_of(i->sprite_index)) ids.push_back(i->id);
  // By handle: an end handler may destroy other instances.
  for (int id : ids)
    if (Instance* i = world.find(id)) advance(world, *i);

  auto& states = registry().states;
  for (auto it = states.begin(); it != states.end();) {
    Instance* i = world.find(it->first);
    if (i) {
      it->second.room = i->persistent ? -1 : world.room();
      ++it;
    } else if (it->second.room >= 0 && world.room_frozen(it->second.room)) {
      ++it;  // waits with its frozen room
    } else {
      it = states.erase(it);
    }
  }
}

// ---- sprite hooks ---------------------------------------------------------------

void hook_draw_self(Instance& self) {
  if (shared_of(self.sprite_index)) {
    skeleton_draw(self);
  } else if (registry().previous.draw_self) {
    registry().previous.draw_self(self);
  }
}

bool hook_mask_rect(int spr, double& l, double& t, double& r, double& b) {
  if (Shared* sh = shared_of(spr)) {
    if (!sh->has_mask) return false;
    l = sh->mask[0], t = sh->mask[1], r = sh->mask[2], b = sh->mask[3];
    return true;
  }
  auto prev = registry().previous.mask_rect;
  return prev ? prev(spr, l, t, r, b) : false;
}

int hook_frame_count(int spr) {
  if (shared_of(spr)) return 0;  // animated here, not by the core
  auto prev = registry().previous.frame_count;
  return prev ? prev(spr) : 0;
}

}  // namespace
}  // namespace rt::skel

namespace rt {

int skeleton_sprite_add(const std::string& json_path) {
  using namespace skel;
  Registry& reg = registry();
  std::shared_ptr<Shared> sh;
  auto cached = reg.by_path.find(json_path);
  if (cached != reg.by_path.end()) sh = cached->second.lock();
  // Pages freed under it (the drawing layer of an earlier app): read the file again.
  if (sh && !std::all_of(sh->pages.begin(), sh->pages.end(), [](int p) { return p == noone || sprite_exists(p); }))
    sh = nullptr;
  if (!sh) {
    std::string error;
    sh = load(json_path, error);
    if (!sh) {
      debug_message("skeleton_sprite_add: " + json_path + ": " + error);
      return noone;
    }
    if (!sh->data.notes.empty())
      debug_message("skeleton_sprite_add: " + json_path + ": skipped " + sh->data.notes);
    reg.by_path[json_path] = sh;
  }
  int handle = next_resource_handle();
  reg.sprites[handle] = sh;
  return handle;
}

void skeleton_sprite_delete(int spr) {
  using namespace skel;
  Registry& reg = registry();
  if (reg.sprites.erase(spr) == 0) return;
  for (auto it = reg.by_path.begin(); it != reg.by_path.end();)
    it = it->second.expired() ? reg.by_path.erase(it) : std::next(it);
}

bool skeleton_is_sprite(int spr) { return skel::shared_of(spr) != nullptr; }

int skeleton_sprite_count() { return static_cast<int>(skel::registry().sprites.size()); }

void skeleton_attach(World& world) {
  using namespace skel;
  SpriteHooks& h = sprite_hooks();
  SpriteHooks& prev = registry().previous;
  // Wrap each hook once; a hook someone else installed since is wrapped afresh.
  if (h.draw_self != &hook_draw_self) {
    prev.draw_self = h.draw_self;
    h.draw_self = &hook_draw_self;
  }
  if (h.mask_rect != &hook_mask_rect) {
    prev.mask_rect = h.mask_rect;
    h.mask_rect = &hook_mask_rect;
  }
  if (h.frame_count != &hook_frame_count) {
    prev.frame_count = h.frame_count;
    h.frame_count = &hook_frame_count;
  }
  world.add_phase_hook(Phase::animate, [&world] { animate(world); });
}

void skeleton_shutdown() {
  skel::Registry& reg = skel::registry();
  reg.states.clear();
  reg.by_path.clear();
  reg.sprites.clear();  // the last handle of each file frees its pages
}

int skeleton_state_count() { return static_cast<int>(skel::registry().states.size()); }

}  // namespace rt
