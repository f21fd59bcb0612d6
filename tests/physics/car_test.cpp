// A two-wheeled car of the race's build (chassis polygon, sprung motor wheels on wheel
// joints, counter-wheels in a group of their own) driving over a chain of road
// halves, flat and bumpy, for a simulated minute.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace phys_test {
namespace {

using rt::FixtureDef;

class Car : public Thing {
  RT_OBJECT(phys_car, Thing)
};
class Wheel : public Thing {
  RT_OBJECT(phys_wheel, Thing)
};
class AntiWheel : public Thing {
  RT_OBJECT(phys_antiwheel, Thing)
};

constexpr double scale = 1.2;
constexpr double wheel_radius = 20;
constexpr double half_w = 96;

struct CarParts {
  Car* car;
  Wheel* front;  // the wheel behind, at -72
  Wheel* back;   // the driven wheel, at +72
  AntiWheel* afront;
  AntiWheel* aback;
  int back_j, front_j, aback_j, afront_j;
};

class CarTest : public PhysicsTest {
 protected:
  std::vector<double> heights;  // road surface at each half's left edge, one more at the end
  std::vector<Ground*> halves;

  // Halves 96 px wide whose surfaces join the given heights.
  void lay_road(double x0, std::vector<double> h) {
    heights = std::move(h);
    road_x0 = x0;
    for (size_t i = 0; i + 1 < heights.size(); ++i) {
      double y = heights[i], pr = heights[i + 1];
      double bottom = pr - y > 70 ? pr - y + 10 : 70;
      FixtureDef d;
      d.polygon({{0, 0}, {half_w, pr - y}, {half_w, bottom}, {0, bottom}});
      d.group = 1;
      d.friction = 2.1;
      halves.push_back(make<Ground>(x0 + half_w * i, y, d));
    }
  }

  double surface(double x) const {
    double t = (x - road_x0) / half_w;
    size_t i = static_cast<size_t>(std::clamp(std::floor(t), 0.0, static_cast<double>(heights.size() - 2)));
    double f = t - static_cast<double>(i);
    return heights[i] + (heights[i + 1] - heights[i]) * f;
  }

  // The car as the race builds it, motor speed in degrees per frame.
  CarParts build_car(double x, double y, double wspeed) {
    CarParts p{};
    p.car = w.create<Car>(x, y, 0);
    FixtureDef chassis;
    std::vector<rt::PhysicsPoint> pts = {{-100, -50}, {-30, -80}, {10, -80}, {100, -50}, {100, -15}, {-100, -15}};
    for (auto& q : pts) q = {q.x * scale, q.y * scale};
    chassis.polygon(pts);
    chassis.density = 0.5;
    chassis.restitution = 0.2;
    chassis.group = 1;
    chassis.linear_damping = 0.9;
    chassis.angular_damping = 1.5;
    chassis.friction = 0.1;
    EXPECT_NE(rt::physics_fixture_bind(chassis, p.car), rt::noone);
    rt::phy_mass_set(p.car, 1.4);

    FixtureDef wheel;
    wheel.circle(wheel_radius);
    wheel.density = 0.2;
    wheel.group = 1;
    wheel.friction = 3;
    FixtureDef anti = wheel;
    anti.group = 10;
    anti.friction = 30;

    const double wx[2] = {x - 60 * scale, x + 60 * scale};
    const double wy = y - 5 * scale;
    auto join = [&](rt::Instance* wh, double speed) {
      rt::WheelJointDef j;
      j.anchor_x = wh->x;
      j.anchor_y = wh->y;
      j.axis_x = 0;
      j.axis_y = 1;
      j.motor = false;
      j.motor_speed = speed;
      j.max_torque = 28;
      j.frequency = 11;
      j.damping_ratio = 0.32;
      int h = rt::physics_joint_wheel_create(p.car, wh, j);
      EXPECT_NE(h, rt::noone);
      return h;
    };
    p.front = make<Wheel>(wx[0], wy, wheel);
    p.back = make<Wheel>(wx[1], wy, wheel);
    p.front_j = join(p.front, -wspeed);
    p.back_j = join(p.back, wspeed);
    p.afront = make<AntiWheel>(wx[0], wy, anti);
    p.aback = make<AntiWheel>(wx[1], wy, anti);
    p.aback_j = join(p.aback, -wspeed);
    p.afront_j = join(p.afront, wspeed);
    rt::physics_joint_motor_enable(p.back_j, true);
    rt::physics_joint_motor_enable(p.aback_j, true);
    return p;
  }

  // Drives `n` frames; fails at the first frame where the car sinks into the road:
  // a wheel's centre less than half its radius above the surface, or the chassis
  // origin (18 px under its floor, so it may dip below a crest it scrapes) more than
  // 25 px under it.
  void drive(const CarParts& p, int n) {
    for (int i = 0; i < n; ++i) {
      w.frame();
      for (rt::Instance* wheel : {static_cast<rt::Instance*>(p.front), static_cast<rt::Instance*>(p.back)})
        ASSERT_LT(wheel->y, surface(wheel->x) - wheel_radius / 2) << "frame " << i << ", x " << wheel->x;
      ASSERT_LT(p.car->y, surface(p.car->x) + 25) << "frame " << i << ", x " << p.car->x;
      ASSERT_LT(std::fabs(p.car->image_angle), 60) << "tipped over at frame " << i;
    }
  }

  double road_x0 = 0;
};

// Motor speed (degrees per frame) whose wheel rim runs at `v` pixels per frame.
double motor_for(double v) { return v / (wheel_radius * M_PI / 180.0); }

TEST_F(CarTest, DrivesAMinuteOnAFlatRoadAtTheSetSpeed) {
  const double target = 8;  // pixels per frame
  lay_road(0, std::vector<double>(330, 400));
  CarParts p = build_car(200, 380, motor_for(target));
  ASSERT_NO_FATAL_FAILURE(drive(p, 600));
  double x0 = p.car->x;
  ASSERT_NO_FATAL_FAILURE(drive(p, 3000));
  EXPECT_NEAR((p.car->x - x0) / 3000, target, 0.05 * target);
  EXPECT_NEAR(rt::phy_speed_x(p.car), target, 0.05 * target);
  // Resting on its springs, level, its wheels on the road.
  EXPECT_NEAR(p.car->image_angle, 0, 1);
  EXPECT_NEAR(p.back->y, 400 - wheel_radius, 2);
  // The driven wheel turns clockwise on the screen; the free one follows the road.
  EXPECT_GT(rt::phy_angular_velocity(p.back), 0);
  EXPECT_NEAR(rt::phy_angular_velocity(p.front), rt::phy_angular_velocity(p.back), 0.1 * motor_for(target));
  // The counter-wheels touch nothing: they hang with the car and spin the other way.
  EXPECT_TRUE(p.aback->touched.empty());
  EXPECT_TRUE(p.afront->touched.empty());
  EXPECT_LT(rt::phy_angular_velocity(p.aback), 0);
}

TEST_F(CarTest, DrivesAMinuteOnABumpyRoadWithoutFallingThrough) {
  const double target = 8;
  std::vector<double> h;
  for (int i = 0; i < 330; ++i)
    h.push_back(i < 6 ? 400 : 400 + 30 * std::sin(i * 0.9) + 15 * std::sin(i * 2.3));  // slopes up to ~30 degrees
  lay_road(0, h);
  CarParts p = build_car(200, 380, motor_for(target));
  ASSERT_NO_FATAL_FAILURE(drive(p, 3600));
  // It bounces over the crests, so it keeps well over half the set speed.
  EXPECT_GT(p.car->x - 200, 0.5 * target * 3600);
}

TEST_F(CarTest, MotorsSwitchOffAndOn) {
  lay_road(0, std::vector<double>(60, 400));
  CarParts p = build_car(200, 380, motor_for(8));
  frames(240);
  EXPECT_GT(rt::phy_speed_x(p.car), 7);
  rt::physics_joint_motor_enable(p.back_j, false);
  rt::physics_joint_motor_enable(p.aback_j, false);
  EXPECT_FALSE(rt::physics_joint_motor_enabled(p.back_j));
  frames(240);  // rolls out, slowed by the chassis damping
  EXPECT_LT(rt::phy_speed_x(p.car), 3);
  rt::physics_joint_motor_speed_set(p.back_j, motor_for(4));
  rt::physics_joint_motor_enable(p.back_j, true);
  EXPECT_NEAR(rt::physics_joint_motor_speed(p.back_j), motor_for(4), 1e-3);
  frames(240);
  EXPECT_NEAR(rt::phy_speed_x(p.car), 4, 0.3);
}

}  // namespace
}  // namespace phys_test
