// fx.cpp: the effects module's hooks in the frame loop and its reset.
// Depends on: fx.h, fx_internal.h, core (world, app_control).
#include "platform/fx/fx.h"

#include "platform/core/app_control.h"
#include "platform/core/world.h"
#include "platform/fx/fx_internal.h"

namespace rt {

void fx_attach(World& w) {
  World* world = &w;
  w.add_phase_hook(Phase::after_step, [world] { fx_detail::paths_frame(*world); });
  w.add_phase_hook(Phase::animate, [] { fx_detail::particles_frame(); });
  static bool reset_registered = false;
  if (!reset_registered) {
    reset_registered = true;
    on_app_reset(fx_reset);
  }
}

void fx_reset() {
  fx_detail::particles_reset();
  fx_detail::paths_reset();
  fx_detail::curves_reset();
}

}  // namespace rt
