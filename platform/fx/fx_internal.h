// fx_internal.h: what the files of the effects module share among themselves.
// Not for the game: use fx.h.
// Depends on: particles.h, core (world).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/handles.h"
#include "platform/fx/particles.h"

namespace rt {
class World;
}

namespace rt::fx_detail {

struct PartType {
  int handle = noone;
  PtShape shape = PtShape::disk;
  int sprite = noone;  // when set, drawn in place of the shape
  bool sprite_animate = false, sprite_stretch = false, sprite_random = false;
  double size_min = 1, size_max = 1, size_incr = 0, size_wiggle = 0;
  double xscale = 1, yscale = 1;
  int colours = 1;
  int colour[3] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  int alphas = 1;
  double alpha[3] = {1, 1, 1};
  int life_min = 100, life_max = 100;  // frames
  double speed_min = 0, speed_max = 0, speed_incr = 0, speed_wiggle = 0;
  double dir_min = 0, dir_max = 0, dir_incr = 0, dir_wiggle = 0;
  double ang_min = 0, ang_max = 0, ang_incr = 0, ang_wiggle = 0;
  bool ang_relative = false;
  double grav_amount = 0, grav_dir = 270;
  bool additive = false;
};

struct Particle {
  // Shared so that a destroyed type's particles finish with its settings.
  std::shared_ptr<const PartType> type;
  double x, y;
  double speed, direction;  // base motion, gravity folded in
  double size, angle;       // base size and orientation
  double phase;             // wiggle phase, 0..1
  int age, life;
  int frame0;               // start frame of a sprite
};

struct Emitter {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  PsShape shape = PsShape::rectangle;
  PsDistr distr = PsDistr::linear;
  int stream_type = noone;
  int stream_n = 0;
};

struct PartSystem {
  int depth = 0;
  bool auto_draw = true, auto_update = true;
  int drawer = noone;                 // handle of the drawer instance
  std::vector<Particle> particles;    // oldest first
  std::map<int, Emitter> emitters;    // by handle, creation order
};

std::map<int, PartSystem>& systems();
PartSystem* find_system(int sys);
ParticleState state_of(const Particle& p);

// The drawer instance of a system: made, moved to its depth or removed as its
// automatic drawing and depth say (particle_draw.cpp).
void drawer_sync(int sys, PartSystem& s);
void drawer_remove(PartSystem& s);

// Per-frame work and resets of the parts, called from fx.cpp.
void particles_frame();
void particles_reset();
void paths_frame(World& w);
void paths_reset();
void curves_reset();

}  // namespace rt::fx_detail
