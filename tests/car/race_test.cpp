// The car in the real race: where start_race puts it and the camera's lock, a
// minute on generated roads, the race freeze, the return from the pause room, and
// what its destruction frees.
#include <cstdio>

#include "car_fixture.h"
#include "race/obj_race_byaka.h"
#include "platform/core/value.h"
#include "platform/fx/particles.h"
#include "platform/skeleton/skeleton.h"
#include "shell/obj_sound.h"
#include "shell/pause.h"
#include "shell/sound.h"

namespace car_test {
namespace {

TEST(RaceCarStart, StandsLeftOfTheViewAndTheCameraWaitsForIt) {
  RaceCar r;
  r.no_robbers();
  pc::obj_race_car& c = r.car();
  const rt::ViewState& v = rt::view_state();
  // start_race: the camera at (0, pos_y - 250), the car at (cam_x - 200, pos_y).
  const double view_y0 = v.view_y;
  EXPECT_NEAR(view_y0, 20.31, 0.01);
  EXPECT_DOUBLE_EQ(c.xstart, -200);
  EXPECT_DOUBLE_EQ(c.ystart, view_y0 + 250);
  EXPECT_EQ(c.depth, -14);
  // Its parts one layer in front; the repair button hidden.
  for (int part : {c.frontWheel, c.backWheel, c.afrontWheel, c.abackWheel, c.btn_repair}) {
    const rt::Instance* i = r.h.world().find(part);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->depth, -15);
  }
  EXPECT_FALSE(r.h.world().find(c.btn_repair)->visible);
  EXPECT_NEAR(r.h.world().find(c.frontWheel)->x, c.x - 72, 0.5);
  EXPECT_NEAR(r.h.world().find(c.backWheel)->x, c.x + 72, 0.5);
  // The window bone, read at every drawing: (-10, 66) up in the skeleton, times 1.2.
  EXPECT_NEAR(c.window_x, c.x - 12, 1);
  EXPECT_NEAR(c.window_y, c.y - 79.2, 1);

  // Crawling in from the left, the camera stands still until the car is more than
  // 200 px right of the view's left edge.
  int lock_frame = -1;
  for (int f = 0; f < 400 && lock_frame < 0; ++f) {
    const double before = c.x;
    r.h.step();
    if (c.cam_lock == 1) {
      lock_frame = f;
      EXPECT_GT(before, 195);  // it crossed 200 px in its step
    } else {
      ASSERT_DOUBLE_EQ(v.view_x, 0) << "frame " << f;
      ASSERT_DOUBLE_EQ(v.view_y, view_y0) << "frame " << f;
    }
  }
  ASSERT_GE(lock_frame, 0) << "the camera never locked";
  EXPECT_GT(c.x, 200);
  // Locked, it follows: half the remaining offset each frame, so it trails a moving
  // car by about one frame's travel.
  c.robber_finded = 1;
  r.h.step(240);
  EXPECT_NEAR(v.view_x, c.x - v.view_w / 4 + 60, 2 * 14);
  EXPECT_NEAR(v.view_y, c.y - v.view_h / 2 - 100, 40);
  EXPECT_EQ(c.cam_lock, 1);
  // A car standing still (unloading six prisoners at the station) is reached to
  // within a pixel on each axis.
  for (int i = 0; i < 6; ++i) rt::ds_list_add(c.catched_lst, 1);
  c.stop = 1;
  rt::physics_joint_motor_enable(c.backWheel_j, false);
  rt::physics_joint_motor_enable(c.abackWheel_j, false);
  r.h.step(120);
  EXPECT_NEAR(v.view_x, c.x - v.view_w / 4 + 60, 2);
  EXPECT_NEAR(v.view_y, c.y - v.view_h / 2 - 100, 2);
}

// A minute of a chase on the road that start_race and the scheduler lay: the car
// never sinks into the road nor turns over. Everything but the car is hidden, as the
// drawing has no part in this and would only take time.
class RaceMinute : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RaceMinute, DrivesWithoutFallingThroughOrFlipping) {
  RaceCar r(GetParam());
  pc::obj_race_car& c = r.car();
  rt::World& w = r.h.world();
  c.robber_finded = 1;
  double worst_floor = -1e9, worst_wheel = -1e9, worst_angle = 0, worst_air_angle = 0;
  int airborne = 0;
  for (int f = 0; f < 3600; ++f) {
    for (rt::Instance* i : w.all(rt::Instance::static_kind()))
      if (i != &c) i->visible = false;
    // The road alone: fences on it would slow the car.
    w.destroy_all(pc::obj_race_byaka::static_kind());
    r.h.step();
    double sy;
    // The chassis floor lies 18 px above the body origin.
    if (surface_at(w, c.x, sy)) {
      worst_floor = std::max(worst_floor, c.y - 18 - sy);
      ASSERT_LT(c.y - 18, sy) << "frame " << f << ": the floor went under the road";
    }
    for (int wheel : {c.frontWheel, c.backWheel}) {
      const rt::Instance* i = w.find(wheel);
      ASSERT_NE(i, nullptr);
      if (surface_at(w, i->x, sy)) worst_wheel = std::max(worst_wheel, i->y - sy);
    }
    worst_angle = std::max(worst_angle, std::fabs(c.image_angle));
    if (c.grounded == 0) {
      ++airborne;
      worst_air_angle = std::max(worst_air_angle, std::fabs(c.image_angle));
    }
    ASSERT_LT(std::fabs(c.image_angle), 60) << "frame " << f << ": turned over";
  }
  std::printf("seed %llu: %.0f px in a minute (%.2f px/frame), floor %.1f and wheel centres %.1f px above "
              "the road at worst, steepest %.1f deg, %d frames airborne, at most %.1f deg then\n",
              static_cast<unsigned long long>(GetParam()), c.x - c.xstart, (c.x - c.xstart) / 3600, -worst_floor,
              -worst_wheel, worst_angle, airborne, worst_air_angle);
  EXPECT_LT(worst_wheel, -10);  // a wheel's centre stays at least half its radius above
  EXPECT_LE(worst_air_angle, 36);  // the limit, plus what the wheels tug within a frame
  EXPECT_GT(c.x - c.xstart, 0.7 * 13 * 3600);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RaceMinute, ::testing::Values(1, 2, 3));

TEST(RaceCarFreeze, AFrozenRaceHoldsTheCarAndItsCountdownsButTheCapClimbs) {
  RaceCar r;
  r.no_robbers();
  pc::obj_race_car& c = r.car();
  r.h.step(150);
  ASSERT_EQ(c.grounded, 1);
  ASSERT_DOUBLE_EQ(c.max_speed, 3.9);
  c.robber_finded = 1;
  c.boosted = 1;
  c.boost_counter = 30;
  c.pause_rot = rt::phy_rotation(c);
  r.rc().pause = 1;
  r.h.step();
  const double x0 = c.x, y0 = c.y;
  for (int i = 0; i < 60; ++i) {
    r.h.step();
    ASSERT_NEAR(c.x, x0, 1) << "frame " << i;
    ASSERT_NEAR(c.y, y0, 1) << "frame " << i;
    ASSERT_NEAR(rt::phy_rotation(c), c.pause_rot, 1) << "frame " << i;
  }
  EXPECT_DOUBLE_EQ(c.boost_counter, 30);
  EXPECT_EQ(c.boosted, 1);
  EXPECT_DOUBLE_EQ(c.max_speed, 13);
  EXPECT_DOUBLE_EQ(c.image_speed, 0);
  r.rc().pause = 0;
  r.h.step(29);
  EXPECT_EQ(c.boosted, 1);
  r.h.step();
  EXPECT_EQ(c.boosted, 0);
  r.h.step(60);
  EXPECT_GT(c.x, x0 + 300);
}

TEST(RaceCarPause, TheReturnFromThePauseRoomKeepsTheVelocityAndRebuildsTheWheels) {
  RaceCar r;
  pc::obj_race_car& c = r.car();
  rt::World& w = r.h.world();
  c.robber_finded = 1;
  r.h.step(240);
  const double vx0 = rt::phy_speed_x(c), vy0 = rt::phy_speed_y(c);
  ASSERT_GT(vx0, 9);
  const int old_fixture = c.fix_grnd_id;
  const int old_wheels[] = {c.frontWheel, c.backWheel, c.afrontWheel, c.abackWheel};
  const double x0 = c.x;

  pc::pause_game();
  ASSERT_EQ(w.room(), pc::rm_pause);
  EXPECT_DOUBLE_EQ(c.prev_speed_x, vx0);
  EXPECT_DOUBLE_EQ(c.prev_speed_y, vy0);
  r.h.step(30);
  pc::unpause_game();
  ASSERT_EQ(w.room(), pc::rm_race);

  // Room start: a new chassis fixture of mass 1.4, the velocity back, new wheels.
  EXPECT_FALSE(rt::physics_fixture_exists(old_fixture));
  EXPECT_TRUE(rt::physics_fixture_exists(c.fix_grnd_id));
  EXPECT_NEAR(rt::phy_mass(c), 1.4, 1e-6);
  EXPECT_DOUBLE_EQ(rt::phy_speed_x(c), vx0);
  EXPECT_DOUBLE_EQ(rt::phy_speed_y(c), vy0);
  for (int old : old_wheels) EXPECT_EQ(w.find(old), nullptr);
  EXPECT_EQ(w.count<pc::obj_race_wheel>(), 2);
  EXPECT_EQ(w.count<pc::obj_race_antiwheel>(), 2);
  EXPECT_TRUE(rt::physics_joint_motor_enabled(c.backWheel_j));
  EXPECT_TRUE(rt::physics_joint_motor_enabled(c.abackWheel_j));
  EXPECT_FALSE(rt::physics_joint_motor_enabled(c.frontWheel_j));
  EXPECT_FALSE(rt::physics_joint_motor_enabled(c.afrontWheel_j));
  EXPECT_EQ(w.find<pc::obj_race_wheel>(c.backWheel)->back, 1);
  EXPECT_EQ(w.find<pc::obj_race_wheel>(c.frontWheel)->back, 0);
  EXPECT_NEAR(c.x, x0, 1e-6);

  // It drives on at its speed, on the road.
  r.h.step();
  EXPECT_NEAR(rt::phy_speed_x(c), vx0, 2);
  r.h.step(120);
  EXPECT_EQ(c.grounded, 1);
  EXPECT_GT(rt::phy_speed_x(c), 9);
  EXPECT_GT(c.x, x0 + 120 * 9);
}

TEST(RaceCarDestroy, FreesEverythingAndStopsItsLoops) {
  RaceCar r;
  pc::obj_race_car& c = r.car();
  rt::World& w = r.h.world();
  c.robber_finded = 1;
  c.boosted = 1;
  c.catch_counter = 1e9;  // no catch ends the boost
  r.h.step(60);
  c.snd_brocken = pc::sound_play(1, r.rc().loaded_engine_brocken, 1);
  r.h.step();
  const int sounds[] = {c.snd_boosted, c.snd_alarm, c.snd_brocken};
  for (int s : sounds) ASSERT_EQ(pc::audio_playing(s), 1);
  const int spr = c.sprite_index, wheel_spr = c.spr_wheel, ps = c.part_sys, list = c.catched_lst;
  const int maps[] = {c.boneW, c.boneM1, c.boneM2};
  const int types[] = {c.pt_1, c.pt_2, c.pt_3, c.wheel_part};
  ASSERT_TRUE(rt::skeleton_is_sprite(spr));
  ASSERT_TRUE(rt::sprite_exists(wheel_spr));

  w.destroy(&c);
  for (int s : sounds) EXPECT_EQ(pc::audio_playing(s), 0);
  EXPECT_FALSE(rt::skeleton_is_sprite(spr));
  EXPECT_FALSE(rt::sprite_exists(wheel_spr));
  EXPECT_FALSE(rt::part_system_exists(ps));
  for (int t : types) EXPECT_FALSE(rt::part_type_exists(t));
  for (int m : maps) EXPECT_FALSE(rt::ds_map_exists_map(m));
  EXPECT_FALSE(rt::ds_list_exists(list));
  EXPECT_EQ(w.count<pc::obj_race_wheel>(), 0);
  EXPECT_EQ(w.count<pc::obj_race_antiwheel>(), 0);
  EXPECT_EQ(w.count<pc::obj_race_btn_repair>(), 0);
  r.h.step(5);
  EXPECT_EQ(w.count<pc::obj_race_car>(), 0);
}

}  // namespace
}  // namespace car_test
