// Bodies over the life of instances and rooms: stale handles, destruction, frozen
// rooms, rebuilding fixtures and joints at room start; the overlap test and the
// debug lines.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "physics_fixture.h"

namespace phys_test {
namespace {

using rt::FixtureDef;

// Handles that have outlived their object must give a neutral answer (noone, 0 or false) or do
// nothing at all, and must leave living bodies alone. Instance a is the survivor that shows this
// at the end.
TEST_F(PhysicsTest, StaleHandlesAreHarmless) {
  Thing* a = make(100, 100, box(10, 10, 1));
  Thing* b = make(200, 100, box(10, 10, 1));
  rt::WheelJointDef wj;
  wj.anchor_x = 200;
  wj.anchor_y = 100;
  int joint = rt::physics_joint_wheel_create(a, b, wj);
  // A second fixture on b, beside the one make bound. Nobody removes it by hand, so its handle has
  // to die with b.
  int fix = rt::physics_fixture_bind(box(5, 5, 1), b);
  int dead = b->id;
  rt::instance_destroy(dead);
  // This handle goes stale the other way: it is removed explicitly while its owner a lives on.
  int deleted = rt::physics_fixture_bind(box(5, 5, 1), a);
  rt::physics_remove_fixture(a, deleted);

  // Ids without a body: noone, a destroyed instance, and two numbers that make did not hand out
  // here.
  for (int id : {rt::noone, dead, 0, 999999}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(rt::physics_fixture_bind(box(5, 5, 1), id), rt::noone);
    EXPECT_FALSE(rt::physics_has_body(id));
    EXPECT_EQ(rt::phy_speed_x(id), 0);
    EXPECT_EQ(rt::phy_mass(id), 0);
    EXPECT_FALSE(rt::phy_active(id));
    EXPECT_FALSE(rt::physics_test_overlap(id, 100, 100, 0, Thing::static_kind()));
    // One living end is not enough: a has a body, but without a second one no joint is made.
    EXPECT_EQ(rt::physics_joint_wheel_create(a, id, wj), rt::noone);
    // From here on no result is read. What counts is that the calls come back and that a still
    // falls at the end of the test.
    rt::phy_position_set(id, 1, 2);
    rt::phy_rotation_set(id, 3);
    rt::phy_speed_set(id, 1, 1);
    rt::phy_angular_velocity_set(id, 1);
    rt::phy_active_set(id, true);
    rt::phy_mass_set(id, 1);
    rt::physics_apply_impulse(id, 0, 0, 1, 1);
    rt::physics_apply_force(id, 0, 0, 1, 1);
    rt::physics_remove_fixture(id, fix);
    rt::physics_remove_all_fixtures(id);
    rt::physics_body_destroy(id);
  }
  for (int j : {joint, rt::noone, 12345678}) {
    SCOPED_TRACE(j);
    EXPECT_FALSE(rt::physics_joint_exists(j));  // the joint went with b
    rt::physics_joint_motor_enable(j, true);
    EXPECT_FALSE(rt::physics_joint_motor_enabled(j));
    rt::physics_joint_motor_speed_set(j, 5);
    EXPECT_EQ(rt::physics_joint_motor_speed(j), 0);
    rt::physics_joint_max_torque_set(j, 5);
    EXPECT_EQ(rt::physics_joint_length(j), 0);
    rt::physics_joint_delete(j);
  }
  EXPECT_FALSE(rt::physics_fixture_exists(fix));
  EXPECT_FALSE(rt::physics_fixture_exists(deleted));
  rt::physics_remove_fixture(a, deleted);  // twice
  // A body cannot be joined to itself; a fixture is only removed from its owner.
  EXPECT_EQ(rt::physics_joint_wheel_create(a, a, wj), rt::noone);
  int own = rt::physics_fixture_bind(box(5, 5, 1), a);
  Thing* c = make(300, 100, box(10, 10, 1));
  // c is alive and has a body, so it is ownership alone that keeps this call from removing a's
  // fixture.
  rt::physics_remove_fixture(c, own);
  EXPECT_TRUE(rt::physics_fixture_exists(own));
  frames(10);
  EXPECT_GT(a->y, 100);  // the survivor goes on
}

// With no current world the calls have nothing to act on. Queries answer noone, false, 0 or an
// empty list, and physics_world_create has no room to put a world in.
TEST_F(PhysicsTest, WithoutAWorldEveryCallIsHarmless) {
  rt::World::set_current(nullptr);
  EXPECT_EQ(rt::physics_fixture_bind(box(5, 5, 1), 100001), rt::noone);
  EXPECT_FALSE(rt::physics_world_exists());
  rt::physics_world_create();
  rt::physics_world_gravity(0, 1);
  EXPECT_EQ(rt::phy_position_x(100001), 0);
  EXPECT_TRUE(rt::physics_debug_lines().empty());
  // Back to w, to check that the physics_world_create above did not reach it while it was not the
  // current world.
  rt::World::set_current(&w);
  EXPECT_FALSE(rt::physics_world_exists());
}

TEST_F(PhysicsTest, ABodyGoesWithItsInstanceAndItsJointsWithIt) {
  Thing* floor = make(100, 200, box(50, 10, 0));
  Thing* crate = make(100, 150, box(10, 10, 1));
  frames(60);
  // The floor's top is at 200 - 10 = 190, so a crate of half height 10 rests with its centre at
  // 180.
  ASSERT_NEAR(crate->y, 180, 1.5);
  // The handle is copied first, so the check after the destroy does not have to read it through
  // floor.
  const int floor_id = floor->id;
  rt::instance_destroy(floor_id);
  EXPECT_FALSE(rt::physics_has_body(floor_id));
  frames(30);
  EXPECT_GT(crate->y, 200);  // nothing holds it now

  // Two pendulums: one loses its body, the other its pivot instance.
  auto pendulum = [&](double x) {
    Thing* hub = make(x, 100, box(5, 5, 0));
    Thing* bob = make(x + 50, 100, box(5, 5, 1));
    rt::DistanceJointDef d;
    d.ax = x;
    d.ay = 100;
    d.bx = x + 50;
    d.by = 100;
    return std::tuple{hub, bob, rt::physics_joint_distance_create(hub, bob, d)};
  };
  auto [hub1, bob1, j1] = pendulum(400);
  auto [hub2, bob2, j2] = pendulum(600);
  frames(5);
  // Only the body is destroyed here. The instance stays, but its joint cannot outlive either of
  // the bodies it ties.
  rt::physics_body_destroy(bob1);
  EXPECT_FALSE(rt::physics_joint_exists(j1));
  EXPECT_TRUE(rt::instance_exists(bob1->id));
  double y = bob1->y;
  frames(5);
  // Exact equality is right: without a body the physics step no longer writes the instance's
  // position.
  EXPECT_EQ(bob1->y, y);  // no body, no motion
  EXPECT_TRUE(rt::physics_has_body(hub1));

  EXPECT_TRUE(rt::physics_joint_exists(j2));
  rt::instance_destroy(hub2->id);
  EXPECT_FALSE(rt::physics_joint_exists(j2));
  frames(30);
  // On its 50 px rod the bob could hang no lower than 100 + 50 = 150, so passing 200 proves that
  // the rod is really gone.
  EXPECT_GT(bob2->y, 200);  // falls freely
}

// Leaving a persistent room sets its physics world aside with its instances, and coming back
// resumes it where it stopped. The flag has to be set before the room is left.
TEST_F(PhysicsTest, AFrozenRoomKeepsItsWorld) {
  w.room_set_persistent(0, true);
  Thing* anchor = make(100, 100, box(5, 5, 0));
  Thing* bob = make(200, 100, box(5, 5, 1));
  rt::DistanceJointDef d;
  d.ax = 100;
  d.ay = 100;
  d.bx = 200;
  d.by = 100;
  int j = rt::physics_joint_distance_create(anchor, bob, d);
  int fix = rt::physics_fixture_bind(box(3, 3, 1), bob);
  frames(10);
  // Taken at the last frame before leaving, to compare after the return. No frame of room 0 may
  // run in between.
  const double x = bob->x, y = bob->y, vx = rt::phy_speed_x(bob), vy = rt::phy_speed_y(bob);
  const int id = bob->id;

  w.room_goto(1);
  EXPECT_FALSE(rt::physics_world_exists());  // a room of its own
  // Handles are looked up in the current room's world, so j is unknown here although its joint
  // still exists in the frozen room.
  EXPECT_FALSE(rt::physics_joint_exists(j));
  // Binding its first fixture gives room 1 a world, with no explicit create call. The 30 frames
  // below step that world and must not move bob.
  Thing* other = make(0, 0, box(5, 5, 1));
  frames(30);
  EXPECT_GT(other->y, 50);

  w.room_goto(0);
  // The same object has to come back, not a copy; the checks that follow go on using the old
  // pointer.
  ASSERT_EQ(w.find(id), bob);
  EXPECT_TRUE(rt::physics_has_body(bob));
  EXPECT_TRUE(rt::physics_joint_exists(j));
  EXPECT_TRUE(rt::physics_fixture_exists(fix));
  EXPECT_NEAR(rt::phy_speed_x(bob), vx, 1e-6);
  EXPECT_NEAR(rt::phy_speed_y(bob), vy, 1e-6);
  EXPECT_EQ(bob->x, x);
  EXPECT_EQ(bob->y, y);
  frames(30);
  EXPECT_NEAR(std::hypot(bob->x - 100, bob->y - 100), 100, 0.5);  // still on its rod

  // Room 1 was left unfrozen: its world is gone. So is room 0's once it is too.
  w.room_goto(1);
  EXPECT_FALSE(rt::physics_world_exists());
  w.room_goto(0);
  // Cleared while room 0 is current, so the next departure drops its world instead of freezing it.
  w.room_set_persistent(0, false);
  w.room_goto(1);
  w.room_goto(0);
  EXPECT_FALSE(rt::physics_world_exists());
  EXPECT_FALSE(rt::physics_joint_exists(j));
}

// Drops its fixtures and its joint at every room start and makes them again, as
// the race does on its return from the pause room.
class Rebuilder : public Thing {
  RT_OBJECT(phys_rebuilder, Thing)
 public:
  // Half the side of the square box in pixels: 10 when first built, 20 from the first room start
  // on.
  double half = 10;
  // Kept as a handle and looked up again at each build, so a partner that has gone means no joint
  // rather than a dead pointer.
  int partner = rt::noone;
  int joint = rt::noone;
  int starts = 0;
  // Can be called repeatedly: old fixtures and the old joint go before new ones are made. On the
  // first call joint is still noone, which physics_joint_delete accepts. If the partner is
  // missing, joint keeps the handle of the deleted joint, which later calls treat as stale.
  void build() {
    rt::physics_remove_all_fixtures(this);
    FixtureDef d;
    d.box(half, half);
    d.density = 1;
    d.group = 1;
    rt::physics_fixture_bind(d, this);
    rt::physics_joint_delete(joint);
    rt::Instance* p = rt::world().find(partner);
    if (!p) return;
    rt::DistanceJointDef j;
    j.ax = x;
    j.ay = y;
    j.bx = p->x;
    j.by = p->y;
    // No length is given: the rod takes the distance between the two anchors, that is, between the
    // instances' positions at this moment.
    joint = rt::physics_joint_distance_create(this, partner, j);
  }
  void on_room_start() override {
    ++starts;
    half = 20;
    build();
  }
};

TEST_F(PhysicsTest, FixturesAndJointsAreRebuiltAtRoomStart) {
  w.room_set_persistent(0, true);
  Thing* floor = make(200, 300, box(200, 10, 0));
  Thing* partner = make(300, 180, box(5, 5, 1));
  // Created directly and not through make, because build binds the fixture itself and needs
  // partner set first.
  Rebuilder* r = w.create<Rebuilder>(200, 170, 0);
  r->partner = partner->id;
  r->build();
  int first_joint = r->joint;
  EXPECT_NEAR(rt::physics_joint_length(first_joint), std::hypot(100, 10), 1e-3);
  frames(60);
  EXPECT_NEAR(r->y, 280, 1.5);  // a 20 px box resting on the floor

  w.room_goto(1);
  w.room_goto(0);
  // One start only: the instance was made after room 0 had started, and it stayed frozen while
  // room 1 ran.
  EXPECT_EQ(r->starts, 1);
  EXPECT_FALSE(rt::physics_joint_exists(first_joint));
  ASSERT_TRUE(rt::physics_joint_exists(r->joint));
  // Made from where the two lie now.
  EXPECT_NEAR(rt::physics_joint_length(r->joint), std::hypot(partner->x - r->x, partner->y - r->y), 1e-3);
  // 40 x 40 px at density 1 and 50 px to the metre gives 1600 / 2500 = 0.64. Had the old 20 px box
  // stayed on, it would add 400 / 2500 = 0.16.
  EXPECT_NEAR(rt::phy_mass(r), 1600.0 / 2500, 1e-4);  // the new 40 px box only
  frames(60);
  // The bigger box starts 10 px deep in the floor and is pushed out: top of the floor 290, less
  // the half height 20, is 270.
  EXPECT_NEAR(r->y, 270, 1.5);  // now 40 px: rests 10 px higher
  EXPECT_FALSE(floor->touched.empty());
}

TEST_F(PhysicsTest, OverlapTest) {
  Ground* road = make<Ground>(0, 400, box(200, 10, 0));  // top at 390
  // Spans x 500 to 700 with its top also at 390, and is the one object here of the descendant
  // kind.
  make<LowGround>(600, 400, box(100, 10, 0));
  Thing* rock = make(0, 300, box(10, 10, 0));
  FixtureDef wheel;
  wheel.circle(20);
  wheel.density = 1;
  Thing* probe = make(1000, 0, wheel);
  FixtureDef stick = box(50, 2, 1);
  // 100 px long and 4 px thick, so turning it changes its reach downwards from 2 px to 50.
  Thing* pole = make(2000, 0, stick);

  struct Case {
    const char* name;
    Thing* who;
    double x, y, angle;
    const rt::Kind& kind;
    bool hit;
  };
  // The probe's radius is 20. At y 370 it just touches the road's top at 390, at 368 it is 2 px
  // short, and at x 225 its left edge is 205, past the road's end at 200. The flat pole at 380
  // reaches down to 382, the upright one at 345 to 395. At (0, 300) the probe meets only the rock.
  const Case cases[] = {
      {"resting on the road", probe, 0, 370, 0, Ground::static_kind(), true},
      {"a little above it", probe, 0, 368, 0, Ground::static_kind(), false},
      {"sunk into it", probe, 100, 395, 0, Ground::static_kind(), true},
      {"past its end", probe, 225, 380, 0, Ground::static_kind(), false},
      {"a descendant kind counts", probe, 600, 375, 0, Ground::static_kind(), true},
      {"the kind itself", probe, 600, 375, 0, LowGround::static_kind(), true},
      {"the parent kind is not a descendant", probe, 0, 375, 0, LowGround::static_kind(), false},
      {"another kind", probe, 0, 300, 0, Ground::static_kind(), false},
      {"any thing", probe, 0, 300, 0, Thing::static_kind(), true},
      {"lying flat above the road", pole, 0, 380, 0, Ground::static_kind(), false},
      {"standing up reaches it", pole, 0, 345, 90, Ground::static_kind(), true},
      {"turned through a full turn lies flat again", pole, 0, 380, 360, Ground::static_kind(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rt::physics_test_overlap(c.who, c.x, c.y, c.angle, c.kind), c.hit);
  }
  // The test does not move the body, and never counts the instance itself.
  EXPECT_EQ(probe->x, 1000);
  // Asked about its own place and its own kind, where no other Thing is near: the one possible hit
  // would be itself.
  EXPECT_FALSE(rt::physics_test_overlap(probe, 1000, 0, 0, Thing::static_kind()));
  EXPECT_TRUE(rt::physics_test_overlap<Ground>(probe, 0, 370, 0));
  rt::instance_destroy(road->id);
  EXPECT_FALSE(rt::physics_test_overlap<Ground>(probe, 0, 370, 0));
  // The rock instance is still there, but without fixtures it has no shape left to overlap.
  rt::physics_remove_all_fixtures(rock);
  EXPECT_FALSE(rt::physics_test_overlap(probe, 0, 300, 0, Thing::static_kind()));
}

TEST_F(PhysicsTest, DebugLinesAreOffByDefaultAndTraceTheShapes) {
  FixtureDef d;
  d.box_from_origin(40, 20);
  Thing* t = make(100, 200, d);
  (void)t;
  EXPECT_FALSE(rt::physics_debug_on());
  EXPECT_TRUE(rt::physics_debug_lines().empty());

  rt::physics_debug_set(true);
  std::vector<rt::PhysicsLine> lines = rt::physics_debug_lines();
  rt::physics_debug_set(false);
  ASSERT_EQ(lines.size(), 4u);
  // The limits start inverted so that the first point replaces them. Y grows downwards, which
  // makes the top the smallest y.
  double l = 1e9, r = -1e9, top = 1e9, bottom = -1e9;
  for (const auto& s : lines)
    for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
      l = std::min(l, x);
      r = std::max(r, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  // box_from_origin puts the box's corner, not its centre, on the instance: 100 to 140 across and
  // 200 to 220 down.
  EXPECT_NEAR(l, 100, 1e-3);
  EXPECT_NEAR(r, 140, 1e-3);
  EXPECT_NEAR(top, 200, 1e-3);
  EXPECT_NEAR(bottom, 220, 1e-3);

  FixtureDef c;
  c.circle(10);
  c.density = 1;
  Thing* ball = make(300, 100, c);
  Thing* pin = make(300, 50, box(2, 2, 0));
  rt::DistanceJointDef j;
  j.ax = 300;
  j.ay = 50;
  j.bx = 300;
  j.by = 100;
  rt::physics_joint_distance_create(pin, ball, j);
  rt::physics_debug_set(true);
  lines = rt::physics_debug_lines();
  rt::physics_debug_set(false);
  // box 4, pin 4, circle 16 + its turn marker, the joint 1
  EXPECT_EQ(lines.size(), 4u + 4u + 17u + 1u);
}

}  // namespace
}  // namespace phys_test
