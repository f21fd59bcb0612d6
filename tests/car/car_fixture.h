// car_fixture.h: the police car headless in the real app, on a road of its own or
// in the real race.
// - OwnRoadTest: a bare race room (no controller) with a road of collision halves that
//   the test lays itself, flat or with bumps; the car is placed by the test.
// - RaceCar: the app at the menu, then the race room entered and its first frame
//   run, so start_race has made the car and the road.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "race/obj_race_antiwheel.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_car.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground_c.h"
#include "race/obj_race_wheel.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace car_test {

// The collision surface (room y) under x, from the road halves; false off the road.
inline bool surface_at(rt::World& w, double x, double& sy) {
  for (const pc::obj_race_ground_c* g : w.all<pc::obj_race_ground_c>())
    if (x >= g->x && x < g->x + g->w) {
      sy = g->y + (x - g->x) * (g->pr - g->y) / g->w;
      return true;
    }
  return false;
}

// Velocity of the car's body, pixels per frame.
inline double vx(const pc::obj_race_car& c) { return rt::phy_speed_x(c); }

class OwnRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h = std::make_unique<test::Harness>(test::HarnessOptions{.window_w = 256, .window_h = 144, .bare = true});
    h->world().room_goto(pc::rm_race);
    rt::view_set(0, 0, 1024, 576);
  }
  void TearDown() override {
    pc::race_tutorial = 0;
    h.reset();
  }

  rt::World& w() { return h->world(); }

  // Halves of 96 px from x0 whose surfaces join `heights` (one more than halves).
  void lay_road(double x0, const std::vector<double>& heights) {
    for (size_t i = 0; i + 1 < heights.size(); ++i) {
      auto* g = w().create<pc::obj_race_ground_c>(x0 + 96.0 * static_cast<double>(i), heights[i], -9);
      g->numb = static_cast<int>(i);
      g->w = 96;
      g->pr = heights[i + 1];
      g->build_body();
    }
  }
  void lay_flat(double x0, int halves, double y) { lay_road(x0, std::vector<double>(halves + 1, y)); }

  pc::obj_race_car* make_car(double x, double y) {
    car = w().create<pc::obj_race_car>(x, y, -14);
    return car;
  }
  pc::obj_race_btn_repair* btn() { return w().find<pc::obj_race_btn_repair>(car->btn_repair); }

  // Steps until the car stands on the road (at most 200 frames).
  void land() {
    for (int i = 0; i < 200 && car->grounded == 0; ++i) h->step();
    ASSERT_EQ(car->grounded, 1) << "the car never landed";
  }

  // Steps n frames; the largest and the mean horizontal velocity seen.
  struct Speeds {
    double top = -1e9, mean = 0, low = 1e9;
  };
  Speeds run(int n) {
    Speeds s;
    for (int i = 0; i < n; ++i) {
      h->step();
      s.top = std::max(s.top, vx(*car));
      s.low = std::min(s.low, vx(*car));
      s.mean += vx(*car) / n;
    }
    return s;
  }

  std::unique_ptr<test::Harness> h;
  pc::obj_race_car* car = nullptr;
};

inline const std::map<std::string, std::string> english = {{"settings.ini", "[main]\nlang=en\n"}};

class RaceCar {
 public:
  explicit RaceCar(uint64_t seed = 1, int window_w = 256, int window_h = 144)
      : h({.seed = seed, .window_w = window_w, .window_h = window_h, .files = english}) {
    h.step();  // the desk reaches the menu
    pc::race_tutorial = 0;
    h.world().room_goto(pc::rm_race);
    h.step();  // the controller's timer: start_race
  }
  ~RaceCar() { pc::race_tutorial = 0; }

  pc::obj_race_control& rc() { return *pc::race_control(); }
  pc::obj_race_car& car() { return *h.world().first<pc::obj_race_car>(); }
  // The car alone on the road: the race's first robber taken away and none asked for
  // (a robber's start sets off the chase and locks the camera on the car).
  void no_robbers() {
    h.world().destroy_all<pc::obj_race_robber>();
    rc().robber_create_counter = 1000000;
    rc().create_robber = 0;
  }

  test::Harness h;
};

}  // namespace car_test
