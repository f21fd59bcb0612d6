// fx.h: the effects module: particles, paths and animation curves, and its place in
// the frame loop.
//
// fx_attach adds two hooks to a world:
// - Phase::after_step (after the step event, before the end step): every instance
//   following a path moves on and gets its path-end event (path.h);
// - Phase::animate (after the end step, before drawing): every particle system with
//   automatic update is updated (streams emit, particles move), in creation order,
//   so what the step and end step emitted has moved once when it is first drawn;
//   then the drawer instances of automatically drawn systems are checked (particles.h).
// It also registers fx_reset with the app's resets (once per run), so a restart
// frees every effect resource with the world's instances.
// Depends on: particles.h, particle_shapes.h, path.h, animcurve.h, core (world, app_control).
#pragma once

#include "platform/fx/animcurve.h"
#include "platform/fx/particle_shapes.h"
#include "platform/fx/particles.h"
#include "platform/fx/path.h"

namespace rt {

class World;

void fx_attach(World& w);
// Frees every particle system (and its drawer), type, emitter, path, path follower
// and curve.
void fx_reset();

}  // namespace rt
