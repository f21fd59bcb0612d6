// Collision groups and sensors, and the contact events: once per frame per touching
// pair, to both instances, after the step, so handlers may change the world.
#include <algorithm>

#include "physics_fixture.h"

namespace phys_test {
namespace {

using rt::FixtureDef;

TEST_F(PhysicsTest, GroupsAndSensors) {
  struct Case {
    const char* name;
    int falling_group, ground_group;
    bool sensor_ground;
    bool lands;   // stops on the ground
    bool events;  // both get contact events
  };
  const Case cases[] = {
      {"same positive group collides", 1, 1, false, true, true},
      {"a group of its own touches the road's group", 10, 1, false, false, false},
      {"a group of its own collides with itself", 10, 10, false, true, true},
      {"same negative group never collides", -2, -2, false, false, false},
      {"different positive groups", 2, 1, false, false, false},
      {"positive with negative", 1, -1, false, false, false},
      {"no group", 0, 0, false, false, false},
      {"sensor in the shared group reports without stopping", 1, 1, true, false, true},
      {"sensor in another group stays silent", 2, 1, true, false, false},
  };
  struct Made {
    Thing* falling;
    Thing* ground;
  };
  std::vector<Made> made;
  double x = 0;
  for (const Case& c : cases) {
    FixtureDef g = box(100, 10, 0, c.ground_group);
    g.sensor = c.sensor_ground;
    made.push_back({make(x, 120, box(10, 10, 1, c.falling_group)), make(x, 200, g)});
    x += 400;
  }
  frames(60);
  for (size_t i = 0; i < made.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    if (c.lands)
      EXPECT_NEAR(made[i].falling->y, 180, 1.5);
    else
      EXPECT_GT(made[i].falling->y, 230);
    EXPECT_EQ(!made[i].falling->touched.empty(), c.events);
    EXPECT_EQ(!made[i].ground->touched.empty(), c.events);
  }
}

TEST_F(PhysicsTest, AContactEventComesOncePerFrameToBoth) {
  // Two fixtures on each side, all touching: still one event a frame per pair.
  FixtureDef a = box(10, 10, 1), b = a;
  a.box_from_origin(-20, 20);
  b.box_from_origin(20, 20);
  Thing* crate = make(200, 160, a);
  rt::physics_fixture_bind(b, crate);
  Ground* left = make<Ground>(150, 200, box(50, 10, 0));
  rt::physics_fixture_bind(box(40, 10, 0), left);
  Ground* right = make<Ground>(250, 200, box(50, 10, 0));
  frames(60);  // landed across both grounds
  ASSERT_NEAR(crate->y, 170, 1.5);
  for (Thing* t : {static_cast<Thing*>(crate), static_cast<Thing*>(left), static_cast<Thing*>(right)})
    t->touched.clear();
  for (int i = 1; i <= 30; ++i) {
    w.frame();
    ASSERT_EQ(crate->touched.size(), 2u * i);
    ASSERT_EQ(left->touched.size(), 1u * i);
    ASSERT_EQ(right->touched.size(), 1u * i);
  }
  EXPECT_EQ(std::count(crate->touched.begin(), crate->touched.end(), left->id), 30);
  EXPECT_EQ(std::count(crate->touched.begin(), crate->touched.end(), right->id), 30);
  EXPECT_TRUE(std::all_of(left->touched.begin(), left->touched.end(), [&](int id) { return id == crate->id; }));

  // Lifted away: the events stop at once.
  rt::phy_position_set(crate, 200, -300);
  crate->touched.clear();
  w.frame();
  EXPECT_TRUE(crate->touched.empty());
}

TEST_F(PhysicsTest, ABounceWithinOneFrameStillCounts) {
  // Fast enough to hit and leave between two frame ends (restitution 1).
  rt::physics_world_gravity(0, 0);
  FixtureDef ball = box(5, 5, 1);
  ball.restitution = 1;
  ball.bullet = true;
  Thing* b = make(100, 140, ball);
  Ground* wall = make<Ground>(100, 200, box(100, 5, 0));
  rt::phy_speed_set(b, 0, 40);
  int frames_with_events = 0;
  for (int i = 0; i < 4; ++i) {
    size_t before = wall->touched.size();
    w.frame();
    frames_with_events += wall->touched.size() > before;
  }
  EXPECT_LT(rt::phy_speed_y(b), 0);  // it bounced
  EXPECT_EQ(frames_with_events, 1);
}

// Handlers that change the world while the events are being delivered.
class Breaker : public Thing {
  RT_OBJECT(phys_breaker, Thing)
 public:
  enum { destroy_other, rebuild_self, leave_room } action = destroy_other;
  void on_collision(rt::Instance& other) override {
    Thing::on_collision(other);
    switch (action) {
      case destroy_other:
        rt::instance_destroy(other.id);
        break;
      case rebuild_self:  // Box2D's world would be locked inside its own callbacks
        rt::physics_remove_all_fixtures(this);
        rt::physics_fixture_bind(box(30, 10, 0), this);
        break;
      case leave_room:
        rt::room_goto(1);
        break;
    }
  }
};

TEST_F(PhysicsTest, AHandlerMayDestroyTheOtherInstance) {
  Breaker* floor = make<Breaker>(100, 200, box(50, 10, 0));
  int crate = make(100, 150, box(10, 10, 1))->id;
  frames(60);
  EXPECT_FALSE(rt::instance_exists(crate));
  ASSERT_EQ(floor->touched.size(), 1u);  // the crate got none: it was gone
  EXPECT_EQ(floor->touched[0], crate);
  EXPECT_FALSE(rt::physics_has_body(crate));
  frames(5);
  EXPECT_EQ(floor->touched.size(), 1u);
}

TEST_F(PhysicsTest, AHandlerMayRebuildItsFixtures) {
  Breaker* floor = make<Breaker>(100, 200, box(50, 10, 0));
  floor->action = Breaker::rebuild_self;
  Thing* crate = make(100, 150, box(10, 10, 1));
  frames(60);
  EXPECT_GT(floor->touched.size(), 10u);
  EXPECT_NEAR(crate->y, 180, 1.5);  // still held by the rebuilt floor
}

TEST_F(PhysicsTest, AHandlerMayLeaveTheRoom) {
  Breaker* floor = make<Breaker>(100, 200, box(50, 10, 0));
  floor->action = Breaker::leave_room;
  make(100, 150, box(10, 10, 1));
  frames(60);
  EXPECT_EQ(w.room(), 1);
  EXPECT_FALSE(rt::physics_world_exists());  // the new room has none yet
}

}  // namespace
}  // namespace phys_test
