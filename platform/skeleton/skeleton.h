// skeleton.h: skeleton sprites (Spine JSON + atlas) and their per-instance animation.
//
// A skeleton sprite is an integer handle (-4 none) usable as an instance's
// sprite_index. Its data is loaded once per file and shared by every handle and
// instance that uses it. Each instance that shows a skeleton gets its own state
// (animation, loop, skin, attachment changes, run-time images), made on first use and
// dropped once the instance is gone; a stale handle or an instance whose sprite is
// not a skeleton makes every call below do nothing and return false / empty / 0.
//
// Time: image_index is the current frame of the animation and image_speed the play
// speed in frames per game frame (0 holds, negative plays backwards); a frame is one
// room-speed tick, so an animation of d seconds has d x room speed frames. A looping
// animation wraps and fires the instance's animation-end event at each wrap; one that
// does not loop fires it once when it reaches its end and holds there (forwards at
// image_index = its frame count, backwards at 0). Before any animation is set the
// skeleton shows its setup pose and nothing plays.
//
// Room placement: the skeleton's origin is at the instance's (x, y); its y axis
// (upwards in the file) is flipped to the room's y down, then image_xscale and
// image_yscale (negative mirrors) and image_angle (degrees counter-clockwise on
// screen) apply, as for any sprite.
//
// Wiring: skeleton_attach(world) once per world, after the drawing layer has filled
// in rt::sprite_hooks(): it advances skeleton animations in Phase::animate and wraps
// the sprite hooks so that skeleton sprites draw, give a mask and are not animated
// by the core. One world at a time.
// Depends on: skeleton_data.h, skeleton_pose.h, core (instances, world, handles,
// debug), io/file_bytes.h, gfx/gfx.h (sprite_add, draw_texture_quad, shaders).
#pragma once

#include <string>
#include <vector>

#include "platform/core/handles.h"
#include "platform/core/instance.h"
#include "platform/core/world.h"

namespace rt {

// ---- skeleton sprites -------------------------------------------------------------
// Loads "<name>.json" with its atlas "<name>.atlas" (the same path, ".json" replaced;
// ".atlas" appended when the path does not end in ".json") and the atlas's page
// images from the atlas's folder. -4, with one debug line saying why, when a file is
// missing or malformed, a type is wrong, a bone, slot or event is unknown, or an
// attachment's region or a page image is missing. A file loaded before (and still
// held by some handle) is not read again: the new handle shares its data, unless
// its page images have been freed since (the drawing layer was shut down).
int skeleton_sprite_add(const std::string& json_path);
void skeleton_sprite_delete(int spr);
bool skeleton_is_sprite(int spr);
int skeleton_sprite_count();  // skeleton sprite handles that exist

// ---- animation --------------------------------------------------------------------
// Starts the named animation at frame 0 (again, when it is the current one). False,
// with a debug line, when the skeleton has no animation of that name.
bool skeleton_animation_set(Instance& inst, const std::string& name, bool loop = true);
std::string skeleton_animation_get(const Instance& inst);  // "" when none is set
// Frames of the named animation (the current one for ""): its duration x room speed,
// rounded; 0 when unknown.
int skeleton_animation_get_frames(const Instance& inst, const std::string& name = "");
// The animation whose end fired last on this instance (read it in on_animation_end,
// where the current animation may already have been changed); "" before any end.
std::string skeleton_animation_ended(const Instance& inst);
// Names of the animation's events passed in the latest advance, in key order.
std::vector<std::string> skeleton_animation_events(const Instance& inst);

// ---- skins and attachments ---------------------------------------------------------
// Chooses a skin by name; an unknown name falls back to the default skin (false).
// A slot's attachment missing from the chosen skin is taken from the default skin.
bool skeleton_skin_set(Instance& inst, const std::string& name);
std::string skeleton_skin_get(const Instance& inst);
// Shows `attachment` in the slot from now on, whatever the animation keys; "" hides
// the slot. False (nothing changes) for an unknown slot, or a name that is neither a
// run-time image of the instance nor in its skin or the default skin for that slot.
bool skeleton_attachment_set(Instance& inst, const std::string& slot, const std::string& attachment);
// The attachment the slot shows in the current pose; "" when it shows nothing.
std::string skeleton_attachment_get(const Instance& inst, const std::string& slot);
// Makes a run-time attachment named `name` on this instance from frame 0 of a
// sprite: the sprite's origin sits on the slot's bone, scaled and turned (degrees
// counter-clockwise) in the bone's space. Show it with skeleton_attachment_set. The
// sprite stays the caller's; once it is freed the attachment draws nothing.
bool skeleton_attachment_create(Instance& inst, const std::string& name, int sprite,
                                double xscale = 1, double yscale = 1, double rotation = 0);

// ---- pose queries ------------------------------------------------------------------
// A bone's origin in room coordinates and the direction of its x axis as a room
// angle (degrees counter-clockwise on screen), in the current pose.
bool skeleton_bone_world(const Instance& inst, const std::string& bone, double& x, double& y,
                         double& angle);
// Axis-aligned box (room coordinates) around every attachment shown in the current
// pose; false when nothing is shown.
bool skeleton_get_bounds(const Instance& inst, double& left, double& top, double& right,
                         double& bottom);

// ---- drawing -----------------------------------------------------------------------
// One textured quad of the current pose, as skeleton_draw hands it to the drawing
// layer: corners top-left, top-right, bottom-right, bottom-left of the image.
struct SkeletonQuad {
  int sprite = noone;  // atlas page or run-time image
  float uv[8] = {};    // in the sprite's texture page (as draw_texture_quad takes them)
  double xy[8] = {};   // room coordinates
  int colour = 0xFFFFFF;  // 0xBBGGRR: slot x attachment x image_blend
  double alpha = 1;       // slot x attachment x image_alpha
  std::string slot, attachment;
};
// The quads of the current pose, back to front (the slots' draw order).
std::vector<SkeletonQuad> skeleton_quads(const Instance& inst);
// Draws the instance's skeleton with its position, scale, angle, blend and alpha.
// With a shader handle, draws through it (and resets the shader afterwards);
// otherwise through whatever shader the caller has set.
void skeleton_draw(const Instance& inst, int shader = noone);

// ---- wiring --------------------------------------------------------------------------
void skeleton_attach(World& world);
// Frees every skeleton sprite and per-instance state; before the drawing layer
// shuts down (the end of an app).
void skeleton_shutdown();
// Per-instance states held (for tests: they go once their instances are gone).
int skeleton_state_count();

}  // namespace rt
