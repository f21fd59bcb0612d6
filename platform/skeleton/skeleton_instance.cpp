// skeleton_instance.cpp: per-instance animation, skins, attachments, pose queries
// and drawing. See skeleton.h.
// Depends on: skeleton_state.h, core/debug.h, core/value.h (whole_int), gfx/gfx.h, gfx/gfx_record.h (kinds of recorded draws).
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/debug.h"
#include "platform/core/value.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_record.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_state.h"

namespace rt::skel {
namespace {

// Seconds into the animation that image_index stands for.
double time_of(const State& st, const Animation& anim, double image_index) {
  // An animation without length would make the fmod below divide by zero, so it stays at its
  // start, as does an image_index that is infinite or not a number.
  if (anim.duration <= 0 || !std::isfinite(image_index)) return 0;
  double t = image_index / room_fps();
  // With a duration of 1 second at 30 frames a second, image_index 45 is 1.5 seconds: held at 1
  // without looping, wrapped to 0.5 with it.
  if (!st.loop) return std::clamp(t, 0.0, anim.duration);
  t = std::fmod(t, anim.duration);
  // fmod keeps the sign of its first argument, so -0.25 in a 1 second loop becomes 0.75.
  return t < 0 ? t + anim.duration : t;
}

// Works out the pose on demand and keeps it in the state, so several queries and a draw at the
// same time share one calculation. The reference is to that stored pose, which the next rebuild
// overwrites.
const Pose& pose_of(State& st, const Shared& sh, const Instance& inst) {
  double t = st.anim >= 0 ? time_of(st, sh.data.animations[st.anim], inst.image_index) : 0;
  if (!st.pose_valid || st.pose_anim != st.anim || st.pose_time != t) {
    // Each rebuild starts from the setup pose, lays the animation over it and only then works out
    // the world transforms, which depend on the final local values.
    pose_setup(sh.data, st.pose);
    if (st.anim >= 0) pose_apply(sh.data, sh.data.animations[st.anim], t, st.pose);
    pose_world(sh.data, st.pose);
    st.pose_valid = true;
    st.pose_anim = st.anim;
    st.pose_time = t;
  }
  return st.pose;
}

// What a slot shows: a region of the skin (or the default skin), a run-time image,
// or nothing.
struct Shown {
  // Set even when nothing of that name is found, so test any() before trusting it.
  std::string name;
  const RegionAttachment* region = nullptr;
  const RuntimeImage* image = nullptr;
  bool any() const { return region || image; }
};

// The slot's name comes from the run-time choice if there is one, otherwise from the pose. That
// name is looked up among the run-time images first, then in the current skin, then in the default
// skin, so a run-time image hides a skin attachment of the same name.
Shown shown_in(const State& st, const Shared& sh, const Pose& pose, int slot) {
  Shown out;
  // An entry with an empty name hides the slot, while no entry at all leaves the slot to the pose.
  auto chosen = st.shown.find(slot);
  out.name = chosen != st.shown.end() ? chosen->second : pose.slots[slot].attachment;
  if (out.name.empty()) return out;
  auto img = st.images.find(out.name);
  if (img != st.images.end()) {
    out.image = &img->second;
    return out;
  }
  int a = sh.data.skins[st.skin].find(slot, out.name);
  if (a < 0 && st.skin != 0) a = sh.data.skins[0].find(slot, out.name);
  if (a >= 0) out.region = &sh.data.attachments[a];
  return out;
}

Placement placement_of(const Instance& inst) {
  return {inst.x, inst.y, inst.image_xscale, inst.image_yscale, inst.image_angle};
}

// Turns 0..1 into 0..255, so 0.5 becomes 128. Clamping first keeps a value above 1 from spilling
// into the next colour's bits when the channels are packed.
int channel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace
}  // namespace rt::skel

namespace rt {

using namespace skel;

// ---- animation ------------------------------------------------------------------

bool skeleton_animation_set(Instance& inst, const std::string& name, bool loop) {
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  if (!st) return false;
  int a = sh->data.find_animation(name);
  // An unknown name leaves the current animation, its looping and its image_index as they were.
  if (a < 0) {
    debug_message("skeleton_animation_set: no animation \"" + name + "\" in " + sh->path);
    return false;
  }
  st->anim = a;
  st->loop = loop;
  st->fresh = true;
  inst.image_index = 0;
  return true;
}

std::string skeleton_animation_get(const Instance& inst) {
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  return st && st->anim >= 0 ? sh->data.animations[st->anim].name : "";
}

int skeleton_animation_get_frames(const Instance& inst, const std::string& name) {
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  if (!st) return 0;
  // An empty name asks about the current animation; without one the index is -1 and the answer is
  // 0.
  int a = name.empty() ? st->anim : sh->data.find_animation(name);
  if (a < 0) return 0;
  // The duration comes from the file: an absurd one gives the most frames there are.
  return whole_int(std::round(sh->data.animations[a].duration * room_fps())).value_or(std::numeric_limits<int>::max());
}

std::string skeleton_animation_ended(const Instance& inst) {
  State* st = state_of(inst);
  return st ? st->ended : "";
}

std::vector<std::string> skeleton_animation_events(const Instance& inst) {
  State* st = state_of(inst);
  return st ? st->events : std::vector<std::string>{};
}

// ---- skins and attachments --------------------------------------------------------

bool skeleton_skin_set(Instance& inst, const std::string& name) {
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  if (!st) return false;
  int s = sh->data.find_skin(name);
  // An unknown name gives -1, which becomes 0: the instance falls back to the default skin and the
  // caller gets false.
  st->skin = std::max(s, 0);
  return s >= 0;
}

std::string skeleton_skin_get(const Instance& inst) {
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  return st ? sh->data.skins[st->skin].name : "";
}

bool skeleton_attachment_set(Instance& inst, const std::string& slot, const std::string& attachment) {
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  if (!st) return false;
  int s = sh->data.find_slot(slot);
  if (s < 0) return false;
  // An empty name is accepted and hides the slot. Any other must be a run-time image or be in the
  // current or default skin for this slot. Only the name is stored, so after a change of skin it
  // is looked up afresh and may then show nothing.
  if (!attachment.empty() && !st->images.count(attachment) &&
      sh->data.skins[st->skin].find(s, attachment) < 0 && sh->data.skins[0].find(s, attachment) < 0)
    return false;
  st->shown[s] = attachment;
  return true;
}

std::string skeleton_attachment_get(const Instance& inst, const std::string& slot) {
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  if (!st) return "";
  int s = sh->data.find_slot(slot);
  if (s < 0) return "";
  // Goes through the same lookup as drawing, so a name that leads to no region or image is
  // reported as "".
  Shown shown = shown_in(*st, *sh, pose_of(*st, *sh, inst), s);
  return shown.any() ? shown.name : "";
}

bool skeleton_attachment_create(Instance& inst, const std::string& name, int sprite, double xscale,
                                double yscale, double rotation) {
  State* st = state_of(inst);
  if (!st || name.empty() || !sprite_exists(sprite)) return false;
  // The image's corners around its origin, y up as in the bone's space.
  double w = sprite_get_width(sprite), h = sprite_get_height(sprite);
  double ox = sprite_get_xoffset(sprite), oy = sprite_get_yoffset(sprite);
  // Top-left, top-right, bottom-right, bottom-left. A 10 x 20 sprite with its origin at (5, 5)
  // runs from (-5, 5) to (5, -15).
  double corners[8] = {-ox, oy, w - ox, oy, w - ox, oy - h, -ox, oy - h};
  double rad = rotation * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
  RuntimeImage img;
  img.sprite = sprite;
  for (int i = 0; i < 4; ++i) {
    // Scaled before it is turned, so the scales act along the image's own axes.
    double px = corners[i * 2] * xscale, py = corners[i * 2 + 1] * yscale;
    img.local[i * 2] = px * c - py * s;
    img.local[i * 2 + 1] = px * s + py * c;
  }
  float uv[4];
  sprite_get_uvs(sprite, 0, uv);
  img.uv = {uv[0], uv[1], uv[2], uv[1], uv[2], uv[3], uv[0], uv[3]};
  // Replaces an earlier image of the same name. Only the sprite's index is kept, so skeleton_quads
  // checks again that the sprite exists.
  st->images[name] = img;
  return true;
}

// ---- pose queries -------------------------------------------------------------------

bool skeleton_bone_world(const Instance& inst, const std::string& bone, double& x, double& y,
                         double& angle) {
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  if (!st) return false;
  int b = sh->data.find_bone(bone);
  if (b < 0) return false;
  const BonePose& p = pose_of(*st, *sh, inst).bones[b];
  Placement place = placement_of(inst);
  place.to_room(p.world_x, p.world_y, x, y);
  angle = place.angle_to_room(p.a, p.c);
  return true;
}

// Covers the full quads that would be drawn, see-through edges included. When nothing is shown it
// returns false and leaves the four outputs untouched.
bool skeleton_get_bounds(const Instance& inst, double& left, double& top, double& right,
                         double& bottom) {
  std::vector<SkeletonQuad> quads = skeleton_quads(inst);
  if (quads.empty()) return false;
  left = top = std::numeric_limits<double>::max();
  // lowest() is the most negative double; min() would be the smallest positive one and spoil
  // bounds that lie below zero.
  right = bottom = std::numeric_limits<double>::lowest();
  for (const SkeletonQuad& q : quads)
    for (int i = 0; i < 4; ++i) {
      left = std::min(left, q.xy[i * 2]);
      right = std::max(right, q.xy[i * 2]);
      top = std::min(top, q.xy[i * 2 + 1]);
      bottom = std::max(bottom, q.xy[i * 2 + 1]);
    }
  return true;
}

// ---- drawing --------------------------------------------------------------------------

std::vector<SkeletonQuad> skeleton_quads(const Instance& inst) {
  std::vector<SkeletonQuad> out;
  Shared* sh = nullptr;
  State* st = state_of(inst, &sh);
  if (!st) return out;
  const Pose& pose = pose_of(*st, *sh, inst);
  Placement place = placement_of(inst);
  // Red is in the lowest byte, then green, then blue; the same layout is packed again into
  // q.colour below.
  double blend_r = (inst.image_blend & 0xFF) / 255.0;
  double blend_g = ((inst.image_blend >> 8) & 0xFF) / 255.0;
  double blend_b = ((inst.image_blend >> 16) & 0xFF) / 255.0;
  // Back to front, so the quads come out in the order they have to be painted.
  for (int slot : pose.draw_order) {
    Shown shown = shown_in(*st, *sh, pose, slot);
    if (!shown.any()) continue;
    SkeletonQuad q;
    const double* local;
    Rgba c = pose.slots[slot].colour;
    if (shown.region) {
      q.sprite = page_sprite(*sh, shown.region->page);
      if (q.sprite == noone) continue;
      local = shown.region->local.data();
      // Atlas coordinates are the atlas image's own: into its place in its texture.
      float r[4];
      sprite_get_uvs(q.sprite, 0, r);
      for (int i = 0; i < 8; i += 2) {
        // If the page image spans 0.5 to 1 across its texture, an atlas coordinate of 0.25 becomes
        // 0.625.
        q.uv[i] = r[0] + (r[2] - r[0]) * shown.region->uv[i];
        q.uv[i + 1] = r[1] + (r[3] - r[1]) * shown.region->uv[i + 1];
      }
      const Rgba& ac = shown.region->colour;
      c = {c.r * ac.r, c.g * ac.g, c.b * ac.b, c.a * ac.a};
    } else {
      // The sprite may have been deleted since the attachment was created; its slot is then left
      // out.
      if (!sprite_exists(shown.image->sprite)) continue;
      q.sprite = shown.image->sprite;
      local = shown.image->local.data();
      std::copy(shown.image->uv.begin(), shown.image->uv.end(), q.uv);
    }
    double world[8];
    // Two steps: from the bone's space to the skeleton's, then by the instance's position, scale
    // and angle into the room.
    bone_to_skeleton(pose.bones[sh->data.slots[slot].bone], local, world);
    for (int i = 0; i < 4; ++i) place.to_room(world[i * 2], world[i * 2 + 1], q.xy[i * 2], q.xy[i * 2 + 1]);
    q.colour = channel(c.r * blend_r) | channel(c.g * blend_g) << 8 | channel(c.b * blend_b) << 16;
    q.alpha = c.a * inst.image_alpha;
    q.slot = sh->data.slots[slot].name;
    q.attachment = shown.name;
    out.push_back(std::move(q));
  }
  return out;
}

void skeleton_draw(const Instance& inst, int shader) {
  std::vector<SkeletonQuad> quads = skeleton_quads(inst);
  // Leaves before the shader is touched when there is nothing to draw.
  if (quads.empty()) return;
  if (shader != noone) shader_set(shader);
  DrawKindScope kind(DrawKind::skeleton);
  for (const SkeletonQuad& q : quads) draw_texture_quad(q.sprite, q.uv, q.xy, q.colour, q.alpha);
  if (shader != noone) shader_reset();
}

}  // namespace rt
