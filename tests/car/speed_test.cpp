// The car's speed rules on a flat road of its own: the crawl without a chase, the
// normal top speed, damage, a broken car, a hit's slow-down, boosts, the station
// run and the stop, each from a crawl with its fields set; the countdowns.
#include <cstdio>

#include "car_fixture.h"

namespace car_test {
namespace {

class SpeedTest : public OwnRoadTest {
 protected:
  void SetUp() override {
    OwnRoadTest::SetUp();
    lay_flat(-400, 700, 400);  // 67 km of road: enough for every run below
    make_car(200, 300);
    ASSERT_NO_FATAL_FAILURE(land());
  }
};

TEST_F(SpeedTest, CrawlsWithoutAChase) {
  Speeds s = run(300);
  EXPECT_DOUBLE_EQ(car->max_speed, 3.9);
  // The cap brake holds it around the crawl: over the cap by at most one frame's drive.
  EXPECT_LT(s.top, 4.5);
  s = run(200);
  EXPECT_GT(s.mean, 3.3);
  EXPECT_LT(s.mean, 3.95);
  EXPECT_GT(s.low, 2.5);
}

TEST_F(SpeedTest, ChaseReachesTheNormalTopSpeedAndTheBrakeHoldsIt) {
  run(60);
  car->robber_finded = 1;
  run(240);
  EXPECT_DOUBLE_EQ(car->max_speed, 13);
  Speeds s = run(300);
  std::printf("chase on flat road: top %.2f mean %.2f low %.2f px/frame\n", s.top, s.mean, s.low);
  EXPECT_GT(s.top, 12.8);
  EXPECT_LT(s.top, 13.6);
  EXPECT_GT(s.mean, 11);
  EXPECT_GT(s.low, 9);
}

TEST_F(SpeedTest, TheCapClimbsByAFifthPerFrameToTheDamagedTopSpeed) {
  run(60);
  btn()->perc_cur = 0.5;
  car->robber_finded = 1;
  double expect = 3.9;
  for (int i = 0; i < 10; ++i) {
    h->step();
    expect = std::min(expect * 1.2, 13 * (1 - 0.7 * 0.5));
    EXPECT_NEAR(car->max_speed, expect, 1e-9) << "frame " << i;
  }
  EXPECT_NEAR(car->max_speed, 8.45, 1e-9);
}

// Each mode starts from a crawl, runs 300 frames to settle and is measured over
// the next 200.
struct Mode {
  const char* name;
  double damage;      // perc_cur of the repair button
  int chase, broken, slowed, boosted, to_house;
  double top_lo, top_hi;  // the fastest frame
  double mean_lo;         // the mean
};

class ModeTest : public SpeedTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(ModeTest, HoldsItsSpeed) {
  const Mode& m = GetParam();
  run(60);
  btn()->perc_cur = m.damage;
  car->robber_finded = m.chase;
  car->brocken = m.broken;
  car->slowed = m.slowed;
  if (m.slowed) car->slow_counter = 100000;
  car->boosted = m.boosted;
  if (m.boosted) car->boost_counter = 100000;
  car->to_house = m.to_house;
  run(300);
  Speeds s = run(200);
  std::printf("%s: top %.2f mean %.2f low %.2f px/frame\n", m.name, s.top, s.mean, s.low);
  EXPECT_GE(s.top, m.top_lo);
  EXPECT_LE(s.top, m.top_hi);
  EXPECT_GE(s.mean, m.mean_lo);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, ModeTest,
    ::testing::Values(
        // name, damage, chase, broken, slowed, boosted, to_house, top range, mean at least
        Mode{"chase", 0, 1, 0, 0, 0, 0, 12.8, 13.6, 11},
        Mode{"chase_half_damaged", 0.5, 1, 0, 0, 0, 0, 8.3, 8.9, 7},        // 13 (1 - 0.35)
        Mode{"chase_broken", 1, 1, 1, 0, 0, 0, 3.8, 4.5, 3.3},              // the crawl
        Mode{"chase_slowed", 0, 1, 0, 1, 0, 0, 3.8, 4.5, 3.3},              // the crawl
        Mode{"boosted", 0, 1, 0, 0, 1, 0, 28.5, 30.5, 27},                  // 10 + 20
        Mode{"boosted_half_damaged", 0.5, 1, 0, 0, 1, 0, 19, 20.5, 18.5},   // 10 + 10
        Mode{"boost_flag_on_a_broken_car", 1, 1, 1, 0, 1, 0, 3.8, 4.5, 3.3},  // no push
        Mode{"station_run", 0, 0, 0, 0, 0, 1, 25, 26.5, 24},                // 13 (2 - 0)
        Mode{"station_run_broken", 1, 0, 1, 0, 0, 1, 12.5, 13.5, 12},       // 13 (2 - 1)
        Mode{"station_run_slowed", 0, 1, 0, 1, 0, 1, 25, 26.5, 24}),        // no cap brake
    [](const ::testing::TestParamInfo<Mode>& i) { return std::string(i.param.name); });

TEST_F(SpeedTest, StopHoldsTheCarAtTheStation) {
  car->robber_finded = 1;
  run(200);
  // Standing at the station while it unloads eight prisoners (one each 30 frames).
  for (int i = 0; i < 8; ++i) rt::ds_list_add(car->catched_lst, 1);
  car->stop = 1;
  // The station switches the drive off as it stops the car.
  rt::physics_joint_motor_enable(car->backWheel_j, false);
  rt::physics_joint_motor_enable(car->abackWheel_j, false);
  run(30);
  const double x0 = car->x;
  Speeds s = run(60);
  EXPECT_LT(s.top, 0.3);
  EXPECT_NEAR(car->x, x0, 2);
  // Even with the drive on, the car only creeps on within each frame.
  rt::physics_joint_motor_enable(car->backWheel_j, true);
  rt::physics_joint_motor_enable(car->abackWheel_j, true);
  s = run(60);
  EXPECT_LT(s.mean, 1);
}

TEST_F(SpeedTest, SlowDownAndBoostCountDownAndEnd) {
  car->robber_finded = 1;
  car->slowed = 1;
  car->slow_counter = 48;  // 0.8 s
  EXPECT_DOUBLE_EQ(car->slow_time, 48);
  run(47);
  EXPECT_EQ(car->slowed, 1);
  EXPECT_DOUBLE_EQ(car->max_speed, 3.9);
  run(1);
  EXPECT_EQ(car->slowed, 0);
  run(60);
  EXPECT_DOUBLE_EQ(car->max_speed, 13);

  EXPECT_DOUBLE_EQ(car->boost_timer, 150);  // 2.5 s
  car->boosted = 1;
  car->boost_counter = car->boost_timer;
  run(149);
  EXPECT_EQ(car->boosted, 1);
  EXPECT_GT(vx(*car), 25);
  run(1);
  EXPECT_EQ(car->boosted, 0);
  run(120);  // braked back to the cap
  EXPECT_LT(vx(*car), 13.6);

  // Standing at the station ends a running boost at once.
  car->boosted = 1;
  car->boost_counter = 100;
  car->stop = 1;
  run(1);
  EXPECT_EQ(car->boosted, 0);
  car->stop = 0;
  // A boost without a countdown (the desk key) runs on.
  car->boosted = 1;
  car->boost_counter = 0;
  run(300);
  EXPECT_EQ(car->boosted, 1);
}

}  // namespace
}  // namespace car_test
