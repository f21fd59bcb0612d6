// Bodies in the runtime's units: gravity, velocities, rotation, pushes, mass, flags
// and the fixture shapes.
#include <cmath>

#include "physics_fixture.h"

namespace phys_test {
namespace {

using rt::FixtureDef;

TEST_F(PhysicsTest, ABoxFallsAtTheChosenGravity) {
  Thing* b = make(500, 0, box(10, 10, 1));
  const int n_frames = 60;
  frames(n_frames);

  // Box2D integrates velocity first, then position, over n sub-steps of h frames:
  // y = g h^2 n (n + 1) / 2.
  const double g = rt::physics_gravity_pixels;
  const double h = 1.0 / rt::physics_substeps;
  const double n = n_frames * rt::physics_substeps;
  EXPECT_NEAR(b->y, g * h * h * n * (n + 1) / 2, 0.05);
  // Within 1% of the free fall 1/2 g t^2, and of 20 m/s^2: 10 m = 500 px in one second.
  EXPECT_NEAR(b->y, 0.5 * g * n_frames * n_frames, 0.01 * b->y);
  EXPECT_NEAR(b->y, 500, 5);
  EXPECT_NEAR(rt::phy_speed_y(b), g * n_frames, 1e-3);
  EXPECT_NEAR(b->x, 500, 1e-3);
  EXPECT_NEAR(b->image_angle, 0, 1e-9);
}

TEST_F(PhysicsTest, GravityAndSubStepsAreSettable) {
  rt::physics_world_gravity(0, 0);
  Thing* still = make(100, 100, box(10, 10, 1));
  frames(30);
  EXPECT_NEAR(still->y, 100, 1e-4);

  rt::physics_world_gravity(0, 0.5);
  rt::physics_world_update_iterations(1);
  Thing* b = make(300, 0, box(10, 10, 1));
  frames(10);
  // One step a frame: y = g n (n + 1) / 2 with n frames.
  EXPECT_NEAR(b->y, 0.5 * 10 * 11 / 2, 1e-3);
}

TEST_F(PhysicsTest, VelocitiesAndRotationAreInPixelsPerFrameAndDegrees) {
  rt::physics_world_gravity(0, 0);
  Thing* b = make(200, 200, box(10, 10, 1));
  rt::phy_speed_set(b, 3, -2);
  rt::phy_angular_velocity_set(b, 2);
  EXPECT_NEAR(rt::phy_speed_x(b), 3, 1e-5);
  EXPECT_NEAR(rt::phy_speed_y(b), -2, 1e-5);
  EXPECT_NEAR(rt::phy_speed(b), std::sqrt(13.0), 1e-5);
  EXPECT_NEAR(rt::phy_angular_velocity(b), 2, 1e-5);
  frames(10);
  EXPECT_NEAR(b->x, 230, 1e-3);
  EXPECT_NEAR(b->y, 180, 1e-3);
  // Positive body rotation is clockwise on the screen: the drawn angle goes the other way.
  EXPECT_NEAR(rt::phy_rotation(b), 20, 1e-3);
  EXPECT_NEAR(b->image_angle, -20, 1e-3);
}

TEST_F(PhysicsTest, TeleportsMoveBodyAndInstanceAtOnce) {
  Thing* b = make(100, 100, box(10, 10, 1), 30);
  EXPECT_NEAR(rt::phy_rotation(b), -30, 1e-4);  // made from the drawn angle
  rt::phy_position_set(b, 400, 50);
  rt::phy_rotation_set(b, -90);  // a quarter turn counter-clockwise
  EXPECT_DOUBLE_EQ(b->x, 400);
  EXPECT_DOUBLE_EQ(b->y, 50);
  EXPECT_DOUBLE_EQ(b->image_angle, 90);
  EXPECT_NEAR(rt::phy_position_x(b), 400, 1e-3);
  EXPECT_NEAR(rt::phy_position_y(b), 50, 1e-3);
  // Writing x directly is not a teleport: the body puts it back after the step.
  b->x = 0;
  frames(1);
  EXPECT_NEAR(b->x, 400, 1e-3);
  EXPECT_NEAR(b->image_angle, 90, 1e-3);
}

TEST_F(PhysicsTest, ImpulsesAndForcesAreInNewtonSecondsAndNewtons) {
  rt::physics_world_gravity(0, 0);
  const double px_per_frame = rt::physics_pixels_per_metre / 60.0;  // 1 m/s
  Thing* b = make(100, 100, box(10, 10, 1));
  rt::phy_mass_set(b, 2);
  rt::physics_apply_impulse(b, 100, 100, 1, 0);  // 1 N s on 2 kg: 0.5 m/s
  EXPECT_NEAR(rt::phy_speed_x(b), 0.5 * px_per_frame, 1e-5);
  EXPECT_NEAR(rt::phy_angular_velocity(b), 0, 1e-9);

  Thing* f = make(300, 100, box(10, 10, 1));
  rt::phy_mass_set(f, 2);
  rt::physics_apply_force(f, 300, 100, 6, 0);  // 3 m/s^2 over the whole frame (1/60 s)
  frames(1);
  EXPECT_NEAR(rt::phy_speed_x(f), 3.0 / 60 * px_per_frame, 1e-5);
  frames(1);  // the force was for one frame only
  EXPECT_NEAR(rt::phy_speed_x(f), 3.0 / 60 * px_per_frame, 1e-5);

  // Pushing the top to the right turns the body clockwise on the screen.
  Thing* s = make(500, 100, box(10, 10, 1));
  rt::physics_apply_impulse(s, 500, 90, 0.1, 0);
  EXPECT_GT(rt::phy_angular_velocity(s), 0);
  frames(5);
  EXPECT_LT(s->image_angle, 0);
}

TEST_F(PhysicsTest, MassSetByHandCentresOnTheOriginAndKeepsTheInertia) {
  rt::physics_world_gravity(0, 0);
  FixtureDef d;
  d.box_from_origin(40, 20);  // its centroid lies at (20, 10) from the origin
  d.density = 1;
  d.group = 1;
  Thing* a = make(100, 100, d);
  Thing* b = make(300, 100, d);
  EXPECT_NEAR(rt::phy_mass(a), 0.8 * 0.4, 1e-5);
  double inertia = rt::phy_inertia(a);
  rt::phy_mass_set(a, 1.4);
  EXPECT_NEAR(rt::phy_mass(a), 1.4, 1e-6);
  EXPECT_NEAR(rt::phy_inertia(a), inertia, 1e-6);
  // An impulse at the origin goes through a's centre of mass now, not b's.
  rt::physics_apply_impulse(a, 100, 100, 0, 1);
  rt::physics_apply_impulse(b, 300, 100, 0, 1);
  EXPECT_NEAR(rt::phy_angular_velocity(a), 0, 1e-9);
  EXPECT_NE(rt::phy_angular_velocity(b), 0);
  // Binding again recomputes the mass from the densities.
  rt::physics_fixture_bind(box(5, 5, 1), a);
  EXPECT_NEAR(rt::phy_mass(a), 0.32 + 0.04, 1e-5);
}

TEST_F(PhysicsTest, InactiveBodiesNeitherMoveNorTouch) {
  Thing* floor = make(100, 300, box(100, 10, 0));
  Thing* b = make(100, 100, box(10, 10, 1));
  rt::phy_active_set(floor, false);
  rt::phy_active_set(b, false);
  EXPECT_FALSE(rt::phy_active(b));
  frames(30);
  EXPECT_NEAR(b->y, 100, 1e-6);
  rt::phy_active_set(b, true);
  frames(60);
  EXPECT_GT(b->y, 320);  // fell through the inactive floor
  EXPECT_TRUE(b->touched.empty());
}

TEST_F(PhysicsTest, BodyKindsAndStartFlags) {
  Thing* fixed = make(100, 100, box(10, 10, 0));
  FixtureDef k = box(10, 10, 0);
  k.kinematic = true;
  Thing* kin = make(200, 100, k);
  rt::phy_speed_set(kin, 1, 0);
  FixtureDef sleepy = box(10, 10, 1);
  sleepy.awake = false;
  Thing* asleep = make(300, 100, sleepy);
  EXPECT_FALSE(rt::phy_awake(asleep));
  frames(30);
  EXPECT_NEAR(fixed->y, 100, 1e-9);
  EXPECT_NEAR(kin->y, 100, 1e-4);  // no gravity on a kinematic body
  EXPECT_NEAR(kin->x, 230, 1e-3);
  EXPECT_NEAR(asleep->y, 100, 1e-9);
  rt::physics_apply_impulse(asleep, 300, 100, 0, 0.01);  // wakes it
  frames(30);
  EXPECT_GT(asleep->y, 110);
  // A density fixture on a fixed body makes it move.
  rt::physics_fixture_bind(box(5, 5, 1), fixed);
  frames(30);
  EXPECT_GT(fixed->y, 110);
}

TEST_F(PhysicsTest, FixtureShapes) {
  struct Case {
    const char* name;
    FixtureDef def;
    bool valid;
    double mass;  // kg at density 1
  };
  auto poly = [](std::vector<rt::PhysicsPoint> p) {
    FixtureDef d;
    d.polygon(std::move(p));
    d.density = 1;
    return d;
  };
  auto circle = [](double r) {
    FixtureDef d;
    d.circle(r);
    d.density = 1;
    return d;
  };
  const double a = 1.0 / (rt::physics_pixels_per_metre * rt::physics_pixels_per_metre);  // m^2 per px^2
  const Case cases[] = {
      {"square, counter-clockwise on screen", poly({{0, 0}, {0, 50}, {50, 50}, {50, 0}}), true, 2500 * a},
      {"square, clockwise on screen", poly({{0, 0}, {50, 0}, {50, 50}, {0, 50}}), true, 2500 * a},
      {"points out of order stand for their hull", poly({{0, 0}, {50, 50}, {50, 0}, {0, 50}}), true, 2500 * a},
      {"a dent is filled by the hull", poly({{0, 0}, {25, 10}, {50, 0}, {50, 50}, {0, 50}}), true, 2500 * a},
      {"road half sloping down", poly({{0, 0}, {96, 100}, {96, 110}, {0, 110}}), true, (96 * 10 + 96 * 100 / 2.0) * a},
      {"collinear points", poly({{0, 0}, {10, 10}, {20, 20}}), false, 0},
      {"two points", poly({{0, 0}, {10, 0}}), false, 0},
      {"nine corners", poly({{100, 0}, {77, 64}, {17, 98}, {-50, 87}, {-94, 34}, {-94, -34}, {-50, -87}, {17, -98},
                             {77, -64}}),
       false, 0},
      {"circle", circle(20), true, M_PI * 400 * a},
      {"zero circle", circle(0), false, 0},
      {"box by half-extents", box(20, 10, 1), true, 800 * a},
      {"flat box", box(20, 0, 1), false, 0},
      {"no shape", FixtureDef{}, false, 0},
  };
  double x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Thing* t = w.create<Thing>(x += 300, 0, 0);
    int f = rt::physics_fixture_bind(c.def, t);
    EXPECT_EQ(f != rt::noone, c.valid);
    EXPECT_EQ(rt::physics_has_body(t), c.valid);
    if (c.valid) {
      EXPECT_NEAR(rt::phy_mass(t), c.mass, 1e-4 * c.mass);
    }
  }
}

}  // namespace
}  // namespace phys_test
