// particle_draw.cpp: drawing particle systems through the drawing layer, and the
// drawer instances that put automatically drawn systems in the world's draw pass.
//
// The core's draw pass draws instances by depth, so a system drawn at a depth gets
// an invisible instance of its own (kind fx_particle_drawer, persistent, no sprite,
// no mask) at that depth whose draw event draws the system. It lives in the current
// world while the system draws automatically; a drawer that vanished with the
// world's instances (a restart) is made again in the next frame.
// Depends on: fx_internal.h, particle_shapes.h, core (world), gfx.
#include <algorithm>
#include <array>

#include "platform/core/world.h"
#include "platform/fx/fx_internal.h"
#include "platform/fx/particle_shapes.h"
#include "platform/gfx/gfx.h"

namespace rt {
namespace {

class fx_particle_drawer : public Instance {
  RT_OBJECT(fx_particle_drawer, Instance)
 public:
  int sys = noone;
  void on_draw() override { part_system_drawit(sys); }
};

}  // namespace

namespace fx_detail {

void drawer_remove(PartSystem& s) {
  if (s.drawer == noone) return;
  if (World* w = World::current()) w->destroy(s.drawer);
  s.drawer = noone;
}

void drawer_sync(int sys, PartSystem& s) {
  World* w = World::current();
  if (!s.auto_draw || !w) {
    drawer_remove(s);
    return;
  }
  auto* d = w->find<fx_particle_drawer>(s.drawer);
  if (!d) {
    d = w->create<fx_particle_drawer>(0, 0, s.depth);
    d->sys = sys;
    d->persistent = true;
    s.drawer = d->id;
  }
  d->depth = s.depth;
}

}  // namespace fx_detail

using namespace fx_detail;

void part_system_drawit(int sys) {
  PartSystem* s = find_system(sys);
  if (!s || s->particles.empty()) return;
  // Each shape's sprite is looked up once per call: without GL it stays -4 and
  // nothing is drawn.
  constexpr int unknown = noone - 1;
  std::array<int, static_cast<int>(PtShape::smoke) + 1> shape_sprite;
  shape_sprite.fill(unknown);
  bool additive = false;
  for (const Particle& p : s->particles) {
    ParticleState st = state_of(p);
    if (st.alpha <= 0 || st.size <= 0) continue;
    int spr = st.sprite, frame = 0;
    if (spr == noone) {
      int& cached = shape_sprite[static_cast<int>(st.shape)];
      if (cached == unknown) cached = pt_shape_sprite(st.shape);
      spr = cached;
    } else {
      int n = sprite_get_number(spr);
      if (n <= 0) continue;
      frame = st.stretch ? std::min(n - 1, static_cast<int>(st.fraction * n)) : st.frame % n;
    }
    if (spr == noone) continue;
    if (st.additive != additive) {
      additive = st.additive;
      gpu_set_blendmode(additive ? Blend::add : Blend::normal);
    }
    draw_sprite_ext(spr, frame, st.x, st.y, st.xscale, st.yscale, st.angle, st.colour, st.alpha);
  }
  // Normal blending is every draw's starting point; leave it so.
  if (additive) gpu_set_blendmode(Blend::normal);
}

}  // namespace rt
