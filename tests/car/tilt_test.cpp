// Ground contact and the tilt limit: only the road halves count as ground; an
// airborne car (in the air, or on a bridge, platform or ramp) is held within 30
// degrees of level, a car on the road follows its slope.
#include "car_fixture.h"

namespace car_test {
namespace {

// A fixed body that holds the car up without being road (as a bridge plank does).
class not_road : public rt::Instance {
  RT_OBJECT(not_road, rt::Instance)
};

TEST_F(OwnRoadTest, AirborneTiltIsHeldWithinThirtyDegrees) {
  make_car(200, 100);  // no road at all: it falls
  h->step();
  ASSERT_EQ(car->grounded, 0);
  // Turned far over, it is set back to the limit; the wheel joints, still holding
  // the wheels where the turn put them, tug it a few degrees further within the frame.
  for (double start : {50.0, -75.0, 170.0}) {
    rt::phy_rotation_set(*car, start);
    rt::phy_angular_velocity_set(*car, 0);
    h->step();
    const double limit = start > 0 ? 30 : -30;
    EXPECT_NEAR(rt::phy_rotation(*car), limit, 4) << start;
  }
  // Spun hard all the way down, it never turns over: each frame starts at the limit.
  double worst = 0;
  for (int i = 0; i < 60; ++i) {
    rt::phy_angular_velocity_set(*car, 6);
    h->step();
    ASSERT_EQ(car->grounded, 0);
    worst = std::max(worst, std::fabs(car->image_angle));
  }
  EXPECT_GT(worst, 30);
  EXPECT_LT(worst, 40);
}

TEST_F(OwnRoadTest, OnTheRoadTheCarFollowsASlopeSteeperThanTheLimit) {
  // Flat, then a climb of 40 degrees (80 px per 96 px half), then flat again.
  std::vector<double> hts(8, 400);
  for (int i = 0; i < 5; ++i) hts.push_back(hts.back() - 80);
  for (int i = 0; i < 10; ++i) hts.push_back(hts.back());
  lay_road(0, hts);
  make_car(200, 300);
  ASSERT_NO_FATAL_FAILURE(land());
  car->robber_finded = 1;
  double steepest = 0;
  bool grounded_steep = false;
  for (int i = 0; i < 400 && car->x < 1500; ++i) {
    h->step();
    steepest = std::max(steepest, car->image_angle);
    if (car->grounded == 1 && car->image_angle > 33) grounded_steep = true;
  }
  EXPECT_GT(car->x, 1300) << "it climbed the slope";
  EXPECT_GT(steepest, 35);
  EXPECT_TRUE(grounded_steep);
}

TEST_F(OwnRoadTest, OnlyTheRoadCountsAsGround) {
  rt::FixtureDef d;
  d.box_from_origin(3000, 40);
  d.group = 1;
  d.friction = 2.1;
  auto* plank = w().create<not_road>(-500, 400, 0);
  ASSERT_NE(rt::physics_fixture_bind(d, plank), rt::noone);
  make_car(200, 300);
  h->step(120);
  // It stands on the plank, yet both wheels report no road.
  EXPECT_NEAR(car->y, 400 - 14, 6);
  EXPECT_EQ(car->front_col, 0);
  EXPECT_EQ(car->back_col, 0);
  EXPECT_EQ(car->grounded, 0);
  // So no crawl cap and no brake: without a chase it runs past the crawl...
  EXPECT_DOUBLE_EQ(car->max_speed, 13);
  EXPECT_GT(vx(*car), 8);
  // ...and the tilt limit holds.
  rt::phy_rotation_set(*car, 45);
  h->step();
  EXPECT_LE(std::fabs(car->image_angle), 31);

  // On a road half both wheels report contact, each its own.
  w().destroy(car);  // wheels report to the race's one car
  lay_flat(3000, 20, 440);
  make_car(3100, 350);
  h->step(100);
  EXPECT_EQ(car->front_col, 1);
  EXPECT_EQ(car->back_col, 1);
  EXPECT_EQ(car->grounded, 1);
}

}  // namespace
}  // namespace car_test
