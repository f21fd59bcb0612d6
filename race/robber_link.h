// robber_link.h: the robber a prop acts on, found by its handle.
//
// The cash machine, helicopter, scooter and handcuffs read and set a robber's
// `state`, `perc`, `on_samokat`, `samokat` and `to_copter`; robber_link() is the one
// place that finds the robber (nullptr when it is gone).
// Depends on: obj_race_robber.h, platform/core (world).
#pragma once

#include "race/obj_race_robber.h"

namespace pc {

using RobberLink = obj_race_robber;

// Robber `rob`; nullptr when no such robber exists.
RobberLink* robber_link(int rob);

}  // namespace pc
