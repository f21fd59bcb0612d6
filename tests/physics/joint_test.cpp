// Distance joints: a rigid rod keeps its length, a spring's frequency reads back,
// and a ten-plank bridge on springy joints between two fixed posts sags under its
// own weight and holds a load.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace phys_test {
namespace {

using rt::FixtureDef;

class Plank : public Thing {
  RT_OBJECT(phys_plank, Thing)
};

double dist(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

TEST_F(PhysicsTest, ARigidRodKeepsItsLengthAndASpringStretches) {
  Thing* pivot = make(300, 100, box(5, 5, 0));
  Thing* bob = make(400, 100, box(5, 5, 1));
  rt::DistanceJointDef rod;
  rod.ax = 300;
  rod.ay = 100;
  rod.bx = 400;
  rod.by = 100;
  int j = rt::physics_joint_distance_create(pivot, bob, rod);
  ASSERT_NE(j, rt::noone);
  EXPECT_NEAR(rt::physics_joint_length(j), 100, 1e-3);

  Thing* hook = make(700, 100, box(5, 5, 0));
  Thing* weight = make(700, 200, box(5, 5, 1));
  rt::DistanceJointDef spring = rod;
  spring.ax = 700;
  spring.bx = 700;
  spring.by = 200;
  spring.frequency = 2;
  spring.damping_ratio = 0.5;
  ASSERT_NE(rt::physics_joint_distance_create(hook, weight, spring), rt::noone);

  double longest = 0, shortest = 1e9;
  for (int i = 0; i < 120; ++i) {
    w.frame();
    double d = dist(300, 100, bob->x, bob->y);
    longest = std::max(longest, d);
    shortest = std::min(shortest, d);
  }
  EXPECT_GT(bob->y, 150);  // it swung down
  EXPECT_NEAR(longest, 100, 0.5);
  EXPECT_NEAR(shortest, 100, 0.5);
  // A 2 Hz spring stretches by g / (2 pi f)^2 under its load (0.127 m = 6.3 px).
  frames(300);
  const double omega = 2 * M_PI * 2;
  EXPECT_NEAR(weight->y - 200, rt::physics_gravity / (omega * omega) * rt::physics_pixels_per_metre, 0.5);
}

TEST_F(PhysicsTest, ASpringsFrequencyReadsBackBetweenFixedAndMovingBodies) {
  Thing* hook = make(100, 100, box(5, 5, 0));
  Thing* a = make(100, 200, box(5, 5, 1));
  Thing* b = make(200, 200, box(10, 5, 3));
  rt::DistanceJointDef d;
  d.ax = d.bx = 100;
  d.ay = 100;
  d.by = 200;
  d.frequency = 30;
  const int fixed = rt::physics_joint_distance_create(hook, a, d);
  d.ax = 100;
  d.ay = 200;
  d.bx = 200;
  d.frequency = 40;
  const int moving = rt::physics_joint_distance_create(a, b, d);
  d.frequency = 0;
  const int rod = rt::physics_joint_distance_create(hook, b, d);
  EXPECT_NEAR(rt::physics_joint_frequency(fixed), 30, 1e-3);
  EXPECT_NEAR(rt::physics_joint_frequency(moving), 40, 1e-3);
  EXPECT_EQ(rt::physics_joint_frequency(rod), 0);
  EXPECT_EQ(rt::physics_joint_frequency(rt::noone), 0);
}

class BridgeTest : public PhysicsTest {
 protected:
  // A bridge over a 576 px gap from x0 at height y0: two fixed sensor posts turned a
  // quarter turn counter-clockwise, ten planks 55 px long, 3.6 px apart, on distance
  // joints of 30 Hz (40 Hz to the right post), all joined bodies colliding.
  void lay_bridge(double x0, double y0) {
    FixtureDef post;
    post.box_from_origin(20, 40);
    post.sensor = true;
    post.group = 1;
    post.friction = 2.1;
    post.restitution = 0.1;
    left = make(x0 - 10, y0, post, 90);
    right = make(x0 + 581, y0, post, 90);
    FixtureDef plank;
    plank.box_from_origin(55, 12);
    plank.density = 3;
    plank.group = 1;
    plank.friction = 2.1;
    plank.linear_damping = 0.1;
    plank.angular_damping = 0.1;
    plank.restitution = 0.1;
    for (int i = 0; i < 10; ++i) planks.push_back(make<Plank>(x0 + 58.6 * i - 5, y0 + 20, plank));
    auto join = [&](rt::Instance* a, double ax, double ay, rt::Instance* b, double hz) {
      rt::DistanceJointDef d;
      d.ax = ax;
      d.ay = ay;
      d.bx = b->x;
      d.by = b->y;
      d.frequency = hz;
      d.damping_ratio = 0;
      d.collide_connected = true;
      int j = rt::physics_joint_distance_create(a, b, d);
      EXPECT_NE(j, rt::noone);
      joints.push_back(j);
    };
    join(left, left->x, left->y, planks[0], 30);
    for (int i = 0; i + 1 < 10; ++i) join(planks[i], planks[i]->x + 55, planks[i]->y, planks[i + 1], 30);
    join(planks[9], planks[9]->x + 55, planks[9]->y, right, 40);
  }

  Thing* left = nullptr;
  Thing* right = nullptr;
  std::vector<Plank*> planks;
  std::vector<int> joints;
};

TEST_F(BridgeTest, SagsAndHoldsALoad) {
  const double x0 = 300, y0 = 300, laid = y0 + 20;
  lay_bridge(x0, y0);
  EXPECT_NEAR(rt::physics_joint_length(joints[1]), 3.6, 1e-3);  // rest length: the gap when made
  // Undamped springs keep swinging a while: compare mean heights once it has calmed.
  auto mean_of = [&](rt::Instance* a, int n, rt::Instance* above = nullptr) {
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      w.frame();
      sum += a->y;
      if (above) {
        EXPECT_LT(above->y, a->y) << "fell through at frame " << i;
      }
      EXPECT_LT(a->y, laid + 150) << "gave way at frame " << i;
    }
    return sum / n;
  };
  frames(1200);
  const double unloaded = mean_of(planks[5], 120);
  EXPECT_GT(unloaded, laid + 20);                       // sagged
  EXPECT_GT(unloaded, mean_of(planks[1], 120) + 20);  // lowest in the middle
  EXPECT_NEAR(left->y, y0, 1e-9);                       // the posts stay
  EXPECT_NEAR(left->image_angle, 90, 1e-9);

  // A 1.9 kg box dropped on the middle.
  Thing* load = make(x0 + 58.6 * 5 + 20, y0 - 100, box(20, 20, 3));
  frames(1200);
  const double loaded = mean_of(planks[5], 120, load);
  EXPECT_GT(loaded, unloaded + 3);  // sags further, and holds
  for (int j : joints) EXPECT_TRUE(rt::physics_joint_exists(j));
  // The load lies on the planks; the sensor posts report nothing of it.
  EXPECT_FALSE(load->touched.empty());
  EXPECT_EQ(std::count(left->touched.begin(), left->touched.end(), load->id), 0);
}

TEST_F(BridgeTest, DestroyingAPlankTakesItsJointsAndTheRestFalls) {
  lay_bridge(300, 300);
  frames(60);
  rt::instance_destroy(planks[4]->id);
  EXPECT_FALSE(rt::physics_joint_exists(joints[4]));  // left of the plank
  EXPECT_FALSE(rt::physics_joint_exists(joints[5]));  // right of it
  EXPECT_TRUE(rt::physics_joint_exists(joints[3]));
  frames(120);
  // The two halves hang from their posts.
  EXPECT_GT(planks[3]->y, 400);
  EXPECT_GT(planks[5]->y, 400);
  EXPECT_TRUE(rt::physics_joint_exists(joints[3]));
}

}  // namespace
}  // namespace phys_test
