// particles.cpp: the particle simulation (systems, types, emitters), free of GL.
// The motion rules are written out in particles.h.
// Depends on: fx_internal.h, core (handles, random).
#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/fx/fx_internal.h"

namespace rt {
namespace fx_detail {
namespace {

// Angles are kept in degrees throughout; multiplying by this gives the radians that std::sin and
// std::cos take, and dividing by it converts back.
constexpr double deg = M_PI / 180.0;
// A double on purpose: p.age is an int, and with an int period age / 8 would be 0 for the first
// eight frames, which would freeze the wiggle.
constexpr double wiggle_period_frames = 8;

// The registry holds one reference to each type and every live particle holds another. Setters
// change the shared object in place, so a new increment, colour or gravity also reaches particles
// already out, while the min and max ranges matter only at spawn.
std::map<int, std::shared_ptr<PartType>>& types() {
  static std::map<int, std::shared_ptr<PartType>> t;
  return t;
}

PartType* find_type(int type) {
  auto it = types().find(type);
  return it == types().end() ? nullptr : it->second.get();
}

// An emitter is found only through the system that owns it, so a valid emitter handle paired with
// another system's handle gives null.
Emitter* find_emitter(int sys, int em) {
  PartSystem* s = find_system(sys);
  if (!s) return nullptr;
  auto it = s->emitters.find(em);
  return it == s->emitters.end() ? nullptr : &it->second;
}

// Reads the particle without changing it, so the offset is worked out afresh from phase and age
// each time. With phase 0 and age 2 the sine is at its peak and the full amplitude is returned.
double wiggle(double amplitude, const Particle& p) {
  if (amplitude == 0) return 0;
  return amplitude * std::sin(2 * M_PI * (p.phase + p.age / wiggle_period_frames));
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Mixes each 8-bit channel by itself, since mixing the packed number would carry from one channel
// into the next. Halfway from 0x0000FF to 0xFF0000, both outer channels come to 127.5, round to
// 128, and give 0x800080. t must lie in 0..1 for the channels to stay within a byte.
int lerp_colour(int c1, int c2, double t) {
  int out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    double a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
    out |= static_cast<int>(std::lround(lerp(a, b, t))) << shift;
  }
  return out;
}

// Value of a one-, two- or three-stage quantity at life fraction f.
template <class T, class Lerp>
T staged(int stages, const T* v, double f, Lerp mix) {
  if (stages <= 1) return v[0];
  if (stages == 2) return mix(v[0], v[1], f);
  // Each half of the life is stretched to a full 0..1 mix: f = 0.75 gives the midpoint of v[1] and
  // v[2], and f = 0.5 gives v[1] itself.
  return f < 0.5 ? mix(v[0], v[1], f * 2) : mix(v[1], v[2], (f - 0.5) * 2);
}

// A value in [-1, 1) thickening towards 0: a sum of four uniform numbers, rescaled.
double gaussian_unit() {
  return (random(1) + random(1) + random(1) + random(1) - 2) / 2;
}

// Picks a point in a unit shape around 0, then scales it by the half extents: xmin 10 and xmax 30
// give centre 20 and half width 10, so u = -0.5 lands on x = 15. An emitter whose region was never
// set has zero extents and yields (0, 0).
void region_point(const Emitter& e, double& x, double& y) {
  double cx = (e.xmin + e.xmax) / 2, cy = (e.ymin + e.ymax) / 2;
  double hw = (e.xmax - e.xmin) / 2, hh = (e.ymax - e.ymin) / 2;
  bool g = e.distr == PsDistr::gaussian;
  switch (e.shape) {
    case PsShape::rectangle: {
      double u = g ? gaussian_unit() : random_range(-1, 1);
      double v = g ? gaussian_unit() : random_range(-1, 1);
      x = cx + u * hw;
      y = cy + v * hh;
      break;
    }
    case PsShape::ellipse: {
      // Uniform over the area: the radius goes as the square root.
      double r = g ? std::fabs(gaussian_unit()) : std::sqrt(random(1));
      double a = random(2 * M_PI);
      x = cx + r * std::cos(a) * hw;
      y = cy + r * std::sin(a) * hh;
      break;
    }
    case PsShape::diamond: {
      // A square turned by 45 degrees: |x'| + |y'| <= 1 for x' = (u + v) / 2, y' = (u - v) / 2.
      double u = g ? gaussian_unit() : random_range(-1, 1);
      double v = g ? gaussian_unit() : random_range(-1, 1);
      // The square's corners become the diamond's tips: u = v = 1 gives the right tip (1, 0), and
      // u = 1, v = -1 gives (0, 1), the bottom one.
      x = cx + (u + v) / 2 * hw;
      y = cy + (u - v) / 2 * hh;
      break;
    }
    case PsShape::line: {
      // Shifts [-1, 1) to [0, 1), so the gaussian spread is thickest at the middle of the line,
      // not at its start.
      double t = ((g ? gaussian_unit() : random_range(-1, 1)) + 1) / 2;
      x = e.xmin + t * (e.xmax - e.xmin);
      y = e.ymin + t * (e.ymax - e.ymin);
      break;
    }
  }
}

// Equal bounds take no random number, so giving a fixed setting a range shifts every later draw of
// a seeded run.
double range(double a, double b) { return a == b ? a : random_range(a, b); }

// The order of the random draws below (life, speed, direction, size, angle, phase, frame) is part
// of what a fixed seed reproduces; reordering them changes the particles.
void spawn(PartSystem& s, const std::shared_ptr<PartType>& t, double x, double y) {
  Particle p;
  p.type = t;
  p.x = x;
  p.y = y;
  // At least 1, because state_of divides by life.
  p.life = std::max(1, irandom_range(t->life_min, t->life_max));
  p.speed = range(t->speed_min, t->speed_max);
  p.direction = range(t->dir_min, t->dir_max);
  p.size = range(t->size_min, t->size_max);
  p.angle = range(t->ang_min, t->ang_max);
  p.phase = random(1);
  p.age = 0;
  p.frame0 = 0;
  if (t->sprite != noone && t->sprite_random) p.frame0 = irandom(1 << 20);  // wrapped when drawn
  // Appending keeps the vector oldest first, which is the drawing order. It may also move the
  // storage, so no reference to a particle may be held across a spawn.
  s.particles.push_back(std::move(p));
}

// How many particles an emission of n gives: n, or for n < 0 one with chance 1 / -n.
int emission_count(int n) {
  if (n >= 0) return n;
  return random(1) < 1.0 / -static_cast<double>(n) ? 1 : 0;
}

// The type is looked up at each emission, so a stream whose type has been destroyed emits nothing
// and takes no random numbers.
void emit(PartSystem& s, const Emitter& e, int type, int n) {
  auto it = types().find(type);
  if (it == types().end()) return;
  int count = emission_count(n);
  for (int i = 0; i < count; ++i) {
    double x = 0, y = 0;
    region_point(e, x, y);
    spawn(s, it->second, x, y);
  }
}

void step_particle(Particle& p) {
  const PartType& t = *p.type;
  // An increment against the motion slows the particle to a halt, never past zero.
  if (t.speed_incr < 0 && p.speed >= 0)
    p.speed = std::max(0.0, p.speed + t.speed_incr);
  else if (t.speed_incr > 0 && p.speed < 0)
    p.speed = std::min(0.0, p.speed + t.speed_incr);
  else
    p.speed += t.speed_incr;
  p.direction += t.dir_incr;
  p.size = std::max(0.0, p.size + t.size_incr);
  p.angle += t.ang_incr;
  // Skipping this without gravity keeps a negative speed negative; the round trip through a vector
  // would turn speed -2 at direction 0 into speed 2 at direction 180.
  if (t.grav_amount != 0) {
    double vx = p.speed * std::cos(p.direction * deg) + t.grav_amount * std::cos(t.grav_dir * deg);
    // Minus signs because y grows downwards. Speed 3 to the right with gravity 4 at 270 gives (3,
    // 4), hence speed 5 and a direction of about -53 degrees.
    double vy = -p.speed * std::sin(p.direction * deg) - t.grav_amount * std::sin(t.grav_dir * deg);
    p.speed = std::hypot(vx, vy);
    // A motion that cancels out to zero has no angle, so the last direction is kept.
    if (p.speed > 0) p.direction = std::atan2(-vy, vx) / deg;
  }
  double s = p.speed + wiggle(t.speed_wiggle, p);
  double d = (p.direction + wiggle(t.dir_wiggle, p)) * deg;
  p.x += s * std::cos(d);
  p.y -= s * std::sin(d);
  // Aged last, so this move wiggled with the old age while state_of will see the new one.
  ++p.age;
}

}  // namespace

// Map nodes don't move, so a pointer from find_system stays valid while other systems are created
// or destroyed.
std::map<int, PartSystem>& systems() {
  static std::map<int, PartSystem> s;
  return s;
}

PartSystem* find_system(int sys) {
  auto it = systems().find(sys);
  return it == systems().end() ? nullptr : &it->second;
}

ParticleState state_of(const Particle& p) {
  const PartType& t = *p.type;
  ParticleState st;
  st.type = t.handle;
  st.x = p.x;
  st.y = p.y;
  st.speed = p.speed;
  st.direction = p.direction;
  // A wiggle larger than the size could go negative and mirror the image; at 0 part_system_drawit
  // skips the particle.
  st.size = std::max(0.0, p.size + wiggle(t.size_wiggle, p));
  st.xscale = st.size * t.xscale;
  st.yscale = st.size * t.yscale;
  st.angle = p.angle + wiggle(t.ang_wiggle, p) + (t.ang_relative ? p.direction : 0);
  double f = std::clamp(static_cast<double>(p.age) / p.life, 0.0, 1.0);
  st.colour = staged(t.colours, t.colour, f, lerp_colour);
  st.alpha = staged(t.alphas, t.alpha, f, lerp);
  st.age = p.age;
  st.life = p.life;
  st.sprite = t.sprite;
  st.shape = t.shape;
  st.additive = t.additive;
  st.fraction = f;
  st.stretch = t.sprite_stretch;
  st.frame = p.frame0 + (t.sprite_animate ? p.age : 0);
  return st;
}

void particles_frame() {
  for (auto& [h, s] : systems()) {
    if (s.auto_update) part_system_update(h);
  }
  // A system's drawer can vanish with the world's instances (a restart clears them).
  for (auto& [h, s] : systems()) drawer_sync(h, s);
}

void particles_reset() {
  // Must come before the clear: the drawer handles are stored in the systems, and without them the
  // drawer instances could no longer be destroyed.
  for (auto& [h, s] : systems()) drawer_remove(s);
  systems().clear();
  types().clear();
}

}  // namespace fx_detail

using namespace fx_detail;

// ---- systems --------------------------------------------------------------------

int part_system_create() {
  int h = next_resource_handle();
  PartSystem& s = systems()[h];
  drawer_sync(h, s);
  return h;
}

void part_system_destroy(int sys) {
  PartSystem* s = find_system(sys);
  if (!s) return;
  // Before the erase, which would take the drawer's handle with it.
  drawer_remove(*s);
  systems().erase(sys);
}

bool part_system_exists(int sys) { return find_system(sys) != nullptr; }

void part_system_depth(int sys, int depth) {
  if (PartSystem* s = find_system(sys)) {
    // The depth is stored even while automatic drawing is off, and the drawer made when it is
    // switched on again takes it up.
    s->depth = depth;
    drawer_sync(sys, *s);
  }
}

int part_system_get_depth(int sys) {
  PartSystem* s = find_system(sys);
  return s ? s->depth : 0;
}

void part_system_automatic_draw(int sys, bool on) {
  if (PartSystem* s = find_system(sys)) {
    s->auto_draw = on;
    drawer_sync(sys, *s);
  }
}

void part_system_automatic_update(int sys, bool on) {
  if (PartSystem* s = find_system(sys)) s->auto_update = on;
}

// Emission comes first, so new particles move in the same update and are first drawn at age 1.
// Removal must come before the step: a particle of life 1 is stepped to age 1, drawn once and
// removed at the next update, whereas removing after the step would drop it undrawn.
void part_system_update(int sys) {
  PartSystem* s = find_system(sys);
  if (!s) return;
  for (auto& [h, e] : s->emitters)
    if (e.stream_n != 0) emit(*s, e, e.stream_type, e.stream_n);
  std::erase_if(s->particles, [](const Particle& p) { return p.age >= p.life; });
  for (Particle& p : s->particles) step_particle(p);
}

void part_system_clear(int sys) {
  if (PartSystem* s = find_system(sys)) {
    s->particles.clear();
    s->emitters.clear();
  }
}

void part_particles_clear(int sys) {
  if (PartSystem* s = find_system(sys)) s->particles.clear();
}

int part_particles_count(int sys) {
  PartSystem* s = find_system(sys);
  return s ? static_cast<int>(s->particles.size()) : 0;
}

void part_particles_create(int sys, double x, double y, int type, int n) {
  PartSystem* s = find_system(sys);
  auto it = types().find(type);
  if (!s || it == types().end()) return;
  for (int i = 0; i < n; ++i) spawn(*s, it->second, x, y);
}

std::vector<ParticleState> part_particles_state(int sys) {
  std::vector<ParticleState> out;
  if (PartSystem* s = find_system(sys))
    for (const Particle& p : s->particles) out.push_back(state_of(p));
  return out;
}

// ---- types ----------------------------------------------------------------------

int part_type_create() {
  int h = next_resource_handle();
  auto t = std::make_shared<PartType>();
  t->handle = h;
  types()[h] = std::move(t);
  return h;
}

// Drops only the registry's reference; the settings are freed with the last particle that uses
// them.
void part_type_destroy(int type) { types().erase(type); }
bool part_type_exists(int type) { return find_type(type) != nullptr; }

void part_type_shape(int type, PtShape shape) {
  if (PartType* t = find_type(type)) {
    t->shape = shape;
    // A sprite takes precedence over a shape when drawing, so it has to be cleared for the shape
    // to show.
    t->sprite = noone;
  }
}

// Animate and stretch are read at every draw and so affect live particles at once; random is read
// only at spawn. Where both apply, stretch wins over animate.
void part_type_sprite(int type, int sprite, bool animate, bool stretch, bool random) {
  if (PartType* t = find_type(type)) {
    t->sprite = sprite;
    t->sprite_animate = animate;
    t->sprite_stretch = stretch;
    t->sprite_random = random;
  }
}

void part_type_size(int type, double size_min, double size_max, double size_increment,
                    double size_wiggle) {
  if (PartType* t = find_type(type)) {
    t->size_min = size_min;
    t->size_max = size_max;
    t->size_incr = size_increment;
    t->size_wiggle = size_wiggle;
  }
}

void part_type_scale(int type, double xscale, double yscale) {
  if (PartType* t = find_type(type)) {
    t->xscale = xscale;
    t->yscale = yscale;
  }
}

void part_type_colour1(int type, int c1) {
  if (PartType* t = find_type(type)) {
    t->colours = 1;
    t->colour[0] = t->colour[1] = t->colour[2] = c1;
  }
}

void part_type_colour2(int type, int c1, int c2) {
  if (PartType* t = find_type(type)) {
    t->colours = 2;
    t->colour[0] = c1;
    t->colour[1] = c2;
    t->colour[2] = c2;
  }
}

void part_type_colour3(int type, int c1, int c2, int c3) {
  if (PartType* t = find_type(type)) {
    t->colours = 3;
    t->colour[0] = c1;
    t->colour[1] = c2;
    t->colour[2] = c3;
  }
}

void part_type_alpha1(int type, double a1) {
  if (PartType* t = find_type(type)) {
    t->alphas = 1;
    t->alpha[0] = t->alpha[1] = t->alpha[2] = a1;
  }
}

void part_type_alpha2(int type, double a1, double a2) {
  if (PartType* t = find_type(type)) {
    t->alphas = 2;
    t->alpha[0] = a1;
    t->alpha[1] = t->alpha[2] = a2;
  }
}

void part_type_alpha3(int type, double a1, double a2, double a3) {
  if (PartType* t = find_type(type)) {
    t->alphas = 3;
    t->alpha[0] = a1;
    t->alpha[1] = a2;
    t->alpha[2] = a3;
  }
}

void part_type_life(int type, int life_min, int life_max) {
  if (PartType* t = find_type(type)) {
    // Accepts the bounds in either order and lifts both to 1: (50, 10) becomes 10..50, and (0, -5)
    // becomes 1..1.
    t->life_min = std::max(1, std::min(life_min, life_max));
    t->life_max = std::max(1, std::max(life_min, life_max));
  }
}

void part_type_speed(int type, double speed_min, double speed_max, double speed_increment,
                     double speed_wiggle) {
  if (PartType* t = find_type(type)) {
    t->speed_min = speed_min;
    t->speed_max = speed_max;
    t->speed_incr = speed_increment;
    t->speed_wiggle = speed_wiggle;
  }
}

void part_type_direction(int type, double dir_min, double dir_max, double dir_increment,
                         double dir_wiggle) {
  if (PartType* t = find_type(type)) {
    t->dir_min = dir_min;
    t->dir_max = dir_max;
    t->dir_incr = dir_increment;
    t->dir_wiggle = dir_wiggle;
  }
}

void part_type_orientation(int type, double ang_min, double ang_max, double ang_increment,
                           double ang_wiggle, bool relative) {
  if (PartType* t = find_type(type)) {
    t->ang_min = ang_min;
    t->ang_max = ang_max;
    t->ang_incr = ang_increment;
    t->ang_wiggle = ang_wiggle;
    t->ang_relative = relative;
  }
}

// Amount 0 turns gravity off, and a negative amount pulls opposite to the direction.
void part_type_gravity(int type, double amount, double direction) {
  if (PartType* t = find_type(type)) {
    t->grav_amount = amount;
    t->grav_dir = direction;
  }
}

// Drawing switches the blend mode whenever neighbouring particles differ in it, so mixing both
// kinds in one system costs extra switches.
void part_type_blend(int type, bool additive) {
  if (PartType* t = find_type(type)) t->additive = additive;
}

// ---- emitters -------------------------------------------------------------------

int part_emitter_create(int sys) {
  PartSystem* s = find_system(sys);
  if (!s) return noone;
  int h = next_resource_handle();
  s->emitters[h] = Emitter{};
  return h;
}

void part_emitter_destroy(int sys, int em) {
  if (PartSystem* s = find_system(sys)) s->emitters.erase(em);
}

bool part_emitter_exists(int sys, int em) { return find_emitter(sys, em) != nullptr; }

void part_emitter_region(int sys, int em, double xmin, double xmax, double ymin, double ymax,
                         PsShape shape, PsDistr distr) {
  if (Emitter* e = find_emitter(sys, em)) {
    e->xmin = xmin;
    e->xmax = xmax;
    e->ymin = ymin;
    e->ymax = ymax;
    e->shape = shape;
    e->distr = distr;
  }
}

void part_emitter_burst(int sys, int em, int type, int n) {
  // The system needs no null check here, since the emitter was just found in it.
  if (Emitter* e = find_emitter(sys, em)) emit(*find_system(sys), *e, type, n);
}

// Only records the request; the first particles come with the system's next update, so none come
// while nothing updates it.
void part_emitter_stream(int sys, int em, int type, int n) {
  if (Emitter* e = find_emitter(sys, em)) {
    e->stream_type = type;
    e->stream_n = n;
  }
}

}  // namespace rt
