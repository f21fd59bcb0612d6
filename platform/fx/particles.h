// particles.h: particle systems, particle types and emitters.
//
// A particle system holds live particles and emitters. Each frame (Phase::animate,
// see fx.h) every system with automatic update runs part_system_update: streams
// emit, then every particle ages and moves once. A system with automatic drawing
// is drawn in the world's draw pass at its depth, in between the instances (lower
// depth in front), by an invisible persistent drawer instance of its own; with
// automatic drawing off, the game draws it with part_system_drawit wherever it
// likes (e.g. in draw GUI).
//
// A particle type is a resource of its own: it outlives the instance that made it,
// and destroying it stops further emission of it while the particles already out
// finish their lives with its settings.
//
// Units: positions in room pixels, speeds in pixels per frame, life in frames,
// angles in degrees counter-clockwise with y down (direction 0 is right, 90 up,
// 270 down), size as a factor of the shape's image (the built-in shapes are 64 x 64
// pixels), colours 0xBBGGRR, alpha 0..1.
//
// Motion of one particle, once per update, in this order:
//   age check: a particle whose age has reached its life is removed (so it is drawn
//              in exactly `life` frames);
//   speed += speed_increment (a negative increment slows a particle to a halt and
//            keeps it there; a positive one does so to a particle with a negative speed);
//   direction += direction_increment; size += size_increment (not below 0);
//   orientation += orientation_increment;
//   gravity: the motion vector (speed, direction) gets the gravity vector added,
//            and speed and direction are taken back from the sum;
//   position += the motion vector of (speed + speed wiggle, direction + direction
//              wiggle); age += 1.
// So with gravity g and no increments or wiggles, after n updates the velocity is
// v0 + n g and the position p0 + n v0 + g n (n + 1) / 2.
// A wiggle w is an oscillation w sin(2 pi (phase + age / 8)) added around the value
// (a period of 8 frames, a random phase per particle); it never accumulates.
//
// Colour and alpha follow the particle's life fraction f = age / life: one stage is
// constant, two go linearly from the first to the second, three go from the first
// to the second over the first half of the life and on to the third over the second.
//
// Random numbers come from rt::random (core/random.h), so a fixed seed gives the
// same particles. Drawing never draws a random number.
//
// Handles come from rt::next_resource_handle(); -4 is none. Every call with a stale
// or wrong handle does nothing (and answers 0 or false).
// Depends on: core (handles, random, world), gfx (drawing, in particle_draw.cpp).
#pragma once

#include <vector>

namespace rt {

// Built-in particle shapes: white, soft-edged 64 x 64 images, tinted by the colour.
enum class PtShape { disk, square, star, flare, spark, cloud, smoke };
// Emitter regions and how particles are spread over them.
enum class PsShape { rectangle, ellipse, diamond, line };
enum class PsDistr { linear, gaussian };  // gaussian: thicker towards the centre

// ---- systems --------------------------------------------------------------------
// A new system: depth 0, drawn automatically, updated automatically.
int part_system_create();
void part_system_destroy(int sys);  // its particles and emitters go with it
bool part_system_exists(int sys);
void part_system_depth(int sys, int depth);
int part_system_get_depth(int sys);
void part_system_automatic_draw(int sys, bool on);
void part_system_automatic_update(int sys, bool on);
// One update: streams emit, particles age and move (see above).
void part_system_update(int sys);
// Draws the system's particles now, oldest first, in the current drawing target.
void part_system_drawit(int sys);
// Removes every particle and every emitter; the system's settings stay.
void part_system_clear(int sys);
void part_particles_clear(int sys);
int part_particles_count(int sys);
// n particles of a type at a point (n <= 0: none).
void part_particles_create(int sys, double x, double y, int type, int n);

// ---- types ----------------------------------------------------------------------
// A new type: disk shape, size 1, scale 1, white, alpha 1, life 100 frames, at rest,
// direction 0, orientation 0, no gravity, normal blending.
int part_type_create();
void part_type_destroy(int type);
bool part_type_exists(int type);
void part_type_shape(int type, PtShape shape);
// A sprite in place of a shape. animate: the frame advances by one per update;
// stretch: the frames are spread over the life; random: each particle starts on a
// random frame. Neither animate nor stretch: the start frame stays.
void part_type_sprite(int type, int sprite, bool animate, bool stretch, bool random);
void part_type_size(int type, double size_min, double size_max, double size_increment,
                    double size_wiggle);
void part_type_scale(int type, double xscale, double yscale);
void part_type_colour1(int type, int c1);
void part_type_colour2(int type, int c1, int c2);
void part_type_colour3(int type, int c1, int c2, int c3);
void part_type_alpha1(int type, double a1);
void part_type_alpha2(int type, double a1, double a2);
void part_type_alpha3(int type, double a1, double a2, double a3);
void part_type_life(int type, int life_min, int life_max);  // frames, at least 1
void part_type_speed(int type, double speed_min, double speed_max, double speed_increment,
                     double speed_wiggle);
void part_type_direction(int type, double dir_min, double dir_max, double dir_increment,
                         double dir_wiggle);
// The drawn angle; relative: added to the particle's direction of motion.
void part_type_orientation(int type, double ang_min, double ang_max, double ang_increment,
                           double ang_wiggle, bool relative);
void part_type_gravity(int type, double amount, double direction);  // pixels per frame per frame
void part_type_blend(int type, bool additive);

// ---- emitters -------------------------------------------------------------------
// An emitter of a system, with an empty region at (0, 0) and no stream.
int part_emitter_create(int sys);
void part_emitter_destroy(int sys, int em);
bool part_emitter_exists(int sys, int em);
// The region from (xmin, ymin) to (xmax, ymax); a line runs from the first corner
// to the second.
void part_emitter_region(int sys, int em, double xmin, double xmax, double ymin, double ymax,
                         PsShape shape, PsDistr distr);
// n particles now; n < 0: one particle with a chance of 1 in -n.
void part_emitter_burst(int sys, int em, int type, int n);
// n particles at every update of the system (replacing the emitter's stream);
// n < 0: one with a chance of 1 in -n per update; 0 switches the stream off.
void part_emitter_stream(int sys, int em, int type, int n);

// ---- reading particles back (tests, tools) --------------------------------------
// A particle as it would be drawn now.
struct ParticleState {
  int type;                 // the type's handle (it may have been destroyed since)
  double x, y;              // room pixels
  double speed, direction;  // pixels per frame, degrees (base values, wiggles aside)
  double size;              // with its wiggle, not below 0
  double xscale, yscale;    // size times the type's scale
  double angle;             // drawn angle, degrees
  int colour;               // 0xBBGGRR
  double alpha;
  int age, life;            // frames
  double fraction;          // age / life, 0..1
  // The sprite drawn (-4 for a built-in shape) and its frame, not yet wrapped by the
  // sprite's frame count; with stretch the frame is floor(fraction x count) instead.
  int sprite, frame;
  bool stretch;
  PtShape shape;
  bool additive;
};
std::vector<ParticleState> part_particles_state(int sys);

}  // namespace rt
