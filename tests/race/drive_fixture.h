// drive_fixture.h: the real race with its car, on a seeded road kept plain (no
// robbers, obstacles, ramps or further structures come by themselves), for the
// tests that drive the car over a structure laid at the road's end.
#pragma once

#include <cmath>

#include "platform/physics/physics.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_car.h"
#include "race/obj_race_robber.h"
#include "race_fixture.h"

namespace race_test {

class Drive {
 public:
  explicit Drive(uint64_t seed = 1) : r({.seed = seed, .pixels = false}) { plain(); }

  // Nothing but road from now on, and no robber on it.
  void plain() {
    auto& rc = r.rc();
    r.h.world().destroy_all<pc::obj_race_robber>();
    r.h.world().destroy_all<pc::obj_race_byaka>();
    rc.create_robber = rc.create_byaka = rc.create_fence = rc.create_tramp = rc.create_samokat = 0;
    rc.create_flash = 0;
    rc.robber_create_counter = rc.byaka_create_counter = rc.fence_create_counter = 1000000;
    rc.tramp_create_counter = rc.samokat_create_counter = rc.flash_create_counter = 1000000;
    rc.bridge_counter = rc.tonel_counter = rc.platform_counter = 1000000;
  }

  pc::obj_race_car& car() { return *r.h.world().first<pc::obj_race_car>(); }
  pc::obj_race_control& rc() { return r.rc(); }
  // Where the next structure starts: the road's end, and its height.
  double end_x() { return rc().start_x + 192.0 * rc().count_ground; }

  Race r;
};

}  // namespace race_test
