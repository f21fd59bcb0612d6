// fx_fixture.h: a small world with the effects module attached, for the fx suites.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/fx/fx.h"

namespace fxtest {

class FxTest : public ::testing::Test {
 public:
  void SetUp() override {
    rt::World::set_current(&w);
    rt::fx_reset();
    rt::fx_attach(w);
    for (int n : {1, 2}) {
      rt::RoomDef d;
      d.number = n;
      d.name = "rm_" + std::to_string(n);
      w.add_room(d);
    }
    rt::random_set_seed(12345);
    w.start(1);
  }
  void TearDown() override {
    rt::fx_reset();
    w.clear();
    rt::World::set_current(nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame();
  }
  rt::World w;
};

}  // namespace fxtest
