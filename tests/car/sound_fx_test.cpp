// The car's engine loops (slow below 5.2 px/frame, fast above 6.5, the one playing
// kept in between, the boosted loop while boosted, all left alone while broken), the
// siren with its fade to 0.3, and the boost trail and wheel sparks emitted in view
// coordinates. The car floats (no gravity, off the road) so its velocity is the one
// the test sets each frame.
#include "car_fixture.h"
#include "platform/audio/audio.h"
#include "platform/fx/particles.h"
#include "platform/input/input.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"

namespace car_test {
namespace {

class Floating : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::physics_world_gravity(0, 0);
    for (int id : parts()) rt::phy_position_set(id, rt::phy_position_x(id), rt::phy_position_y(id) - 150);
  }
  std::vector<int> parts() {
    pc::obj_race_car& c = r.car();
    return {c.id, c.frontWheel, c.backWheel, c.afrontWheel, c.abackWheel};
  }
  // One frame at horizontal velocity v (pixels per frame).
  void frame_at(double v) {
    for (int id : parts()) rt::phy_speed_set(id, v, 0);
    r.h.step();
  }
  bool plays(int snd) { return snd != rt::noone && pc::audio_playing(snd) == 1; }

  RaceCar r;
};

TEST_F(Floating, EngineLoopsSwitchAtTheThresholdsAndKeepPlayingBetweenThem) {
  pc::obj_race_car& c = r.car();
  struct Step {
    double v;
    bool slow, fast;
  };
  const Step steps[] = {
      {3, true, false},  {6, true, false},  // between: the slow loop goes on
      {6.6, false, true}, {5.3, false, true},  // between: the fast loop goes on
      {5.1, true, false}, {8, false, true},
  };
  for (const Step& s : steps) {
    frame_at(s.v);
    frame_at(s.v);
    ASSERT_EQ(c.grounded, 0);
    EXPECT_EQ(plays(c.snd_slow), s.slow) << "at " << s.v;
    EXPECT_EQ(plays(c.snd_fast), s.fast) << "at " << s.v;
    EXPECT_FALSE(plays(c.snd_boosted)) << "at " << s.v;
  }
  // One loop instance each, however many frames it plays.
  const int fast = c.snd_fast;
  for (int i = 0; i < 30; ++i) frame_at(8);
  EXPECT_EQ(c.snd_fast, fast);

  // Boosted: only the boosted loop.
  c.robber_finded = 1;
  c.boosted = 1;
  frame_at(8);
  EXPECT_TRUE(plays(c.snd_boosted));
  EXPECT_FALSE(plays(c.snd_fast));
  EXPECT_FALSE(plays(c.snd_slow));
  EXPECT_EQ(c.snd_fast, rt::noone);
  c.boosted = 0;
  frame_at(3);
  EXPECT_FALSE(plays(c.snd_boosted));
  EXPECT_TRUE(plays(c.snd_slow));

  // Broken: whatever plays is left alone.
  c.brocken = 1;
  frame_at(9);
  frame_at(9);
  EXPECT_TRUE(plays(c.snd_slow));
  EXPECT_FALSE(plays(c.snd_fast));

  // The streams are the race controller's preloaded ones.
  const auto* s = r.h.world().find<pc::obj_sound>(c.snd_slow);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->stream, r.rc().loaded_engine_slow);
  EXPECT_EQ(s->loop, 1);
}

TEST_F(Floating, SirenPlaysAtAThirdDuringAChaseAndStopsAfterIt) {
  pc::obj_race_car& c = r.car();
  frame_at(3);
  EXPECT_EQ(c.snd_alarm, rt::noone);
  c.robber_finded = 1;
  frame_at(3);
  const int siren = c.snd_alarm;
  ASSERT_TRUE(plays(siren));
  const auto* s = r.h.world().find<pc::obj_sound>(siren);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->stream, r.rc().loaded_alarm);
  EXPECT_EQ(s->loop, 1);
  for (int i = 0; i < 30; ++i) frame_at(3);  // the fade takes 120 ms
  EXPECT_EQ(c.snd_alarm, siren);             // started once
  EXPECT_NEAR(rt::audio_sound_get_gain(s->sound), 0.3, 1e-6);
  c.robber_finded = 0;
  frame_at(3);
  EXPECT_EQ(c.snd_alarm, rt::noone);
  EXPECT_EQ(pc::audio_playing(siren), 0);
}

TEST_F(Floating, BoostTrailIsEmittedBehindTheCarInViewCoordinates) {
  pc::obj_race_car& c = r.car();
  frame_at(3);
  EXPECT_EQ(rt::part_particles_count(c.part_sys), 0);
  c.robber_finded = 1;
  c.boosted = 1;
  frame_at(3);
  const rt::ViewState& v = rt::view_state();
  const double a = (c.image_angle + 168) * M_PI / 180;
  const double ex = c.x - v.view_x + 120 * std::cos(a), ey = c.y - v.view_y - 120 * std::sin(a);
  auto ps = rt::part_particles_state(c.part_sys);
  ASSERT_EQ(ps.size(), 7u + 15u + 5u);  // cloud puffs, flares and smoke, one burst each
  for (const auto& p : ps) {
    // Within the 16 px square, moved once at speed 5.
    EXPECT_NEAR(p.x, ex, 8 + 5 + 1);
    EXPECT_NEAR(p.y, ey, 8 + 5 + 1);
    EXPECT_GE(p.direction, 160);
    EXPECT_LE(p.direction, 200);
  }
  // Three bursts every boosted frame.
  frame_at(3);
  EXPECT_EQ(rt::part_particles_count(c.part_sys), 2 * 27);
}

TEST_F(Floating, DeskArrowKeysSlowAndSpeedTheCar) {
  pc::obj_race_car& c = r.car();
  frame_at(8);
  const double free_run = vx(c);  // what a frame of the physics leaves of 8
  r.h.key_down(rt::vk_right);
  frame_at(8);
  // The chassis alone is sped up; the wheels, joined to it, share the change.
  EXPECT_GT(vx(c), 1.1 * free_run);
  EXPECT_LT(vx(c), 1.2 * free_run);
  r.h.key_up(rt::vk_right);
  r.h.key_down(rt::vk_left);
  frame_at(8);
  EXPECT_LT(vx(c), 0.9 * free_run);
  EXPECT_GT(vx(c), 0.8 * free_run);
  r.h.key_up(rt::vk_left);
  frame_at(8);
  EXPECT_NEAR(vx(c), free_run, 0.05);
}

TEST(RaceCarSparks, WheelsSparkOnTheRoadAboveTwentyPixelsPerFrame) {
  RaceCar r;
  pc::obj_race_car& c = r.car();
  r.h.step(150);
  ASSERT_EQ(c.grounded, 1);
  auto sparks = [&] {
    int n = 0;
    for (const auto& p : rt::part_particles_state(c.part_sys))
      if (p.type == c.wheel_part) ++n;
    return n;
  };
  EXPECT_EQ(sparks(), 0);
  c.to_house = 1;  // the station run pushes it to 26 px/frame
  int frames = 0;
  while (rt::phy_speed(c) <= 20 && frames++ < 200) r.h.step();
  r.h.step(3);
  ASSERT_GT(rt::phy_speed(c), 20);
  ASSERT_EQ(c.front_col + c.back_col, 2);
  EXPECT_GT(sparks(), 10);
  // 5 a frame from each wheel, living 10 to 20 frames.
  EXPECT_LE(sparks(), 2 * 5 * 20);
  c.to_house = 0;
  r.h.step(120);
  EXPECT_LT(rt::phy_speed(c), 20);
  EXPECT_EQ(sparks(), 0);
}

}  // namespace
}  // namespace car_test
