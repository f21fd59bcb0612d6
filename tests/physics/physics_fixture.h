// physics_fixture.h: a World with two rooms and the physics hook, plus small object
// kinds that count their contact events, shared by the physics suites.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace phys_test {

// Remembers every contact event: the other instance's handle, per frame.
class Thing : public rt::Instance {
  RT_OBJECT(phys_thing, rt::Instance)
 public:
  std::vector<int> touched;  // handles of the others, in delivery order
  void on_collision(rt::Instance& other) override { touched.push_back(other.id); }
};

class Ground : public Thing {
  RT_OBJECT(phys_ground, Thing)
};

// A descendant of Ground, to check that queries take descendants.
class LowGround : public Ground {
  RT_OBJECT(phys_low_ground, Ground)
};

// A box by half-extents; density 0 makes it fixed.
inline rt::FixtureDef box(double hw, double hh, double density, int group = 1) {
  rt::FixtureDef d;
  d.box(hw, hh);
  d.density = density;
  d.group = group;
  return d;
}

class PhysicsTest : public ::testing::Test {
 protected:
  rt::World w;

  void SetUp() override {
    rt::World::set_current(&w);
    rt::RoomDef a;
    a.number = 0;
    a.name = "room_a";
    w.add_room(a);
    rt::RoomDef b;
    b.number = 1;
    b.name = "room_b";
    w.add_room(b);
    rt::physics_attach(w);
    w.start(0);
  }

  void TearDown() override {
    w.clear();
    rt::World::set_current(nullptr);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame();
  }

  template <class T = Thing>
  T* make(double x, double y, const rt::FixtureDef& def, double angle = 0) {
    T* t = w.create<T>(x, y, 0);
    t->image_angle = angle;
    EXPECT_NE(rt::physics_fixture_bind(def, t), rt::noone);
    return t;
  }

};

}  // namespace phys_test
