// The police station: laid on the station ground when the level ends (by a full
// bar or the desk's Left Shift), a begun tunnel closed before it; its opening for
// the arriving car, which it stops and repairs once; its closing; its removal once
// the car is far past; and the praise voices.
#include <gtest/gtest.h>

#include <set>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_car.h"
#include "race/obj_race_p_station.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_star.h"
#include "race/random_insp.h"
#include "race_fixture.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"

namespace {

using race_test::Race;
using race_test::RaceOptions;

bool plays(int snd) { return snd != rt::noone && pc::audio_playing(snd) == 1; }

class Station : public ::testing::Test {
 protected:
  ~Station() override { pc::race_tutorial = 0; }
  pc::obj_race_car& car() { return *r.h.first<pc::obj_race_car>(); }
  Race r{RaceOptions{.pixels = false}};
};

TEST_F(Station, LeftShiftEndsTheLevelAndLaysTheStationOnItsFlatGround) {
  auto& w = r.h.world();
  for (int i = 0; i < 2; ++i) w.create<pc::obj_race_robber>(car().x + 300 + 100 * i, car().y, -16);
  rt::ds_list_add(r.rc().create_queue, "bridge");
  const int laid = r.rc().count_ground;
  r.h.key(rt::vk_shift);
  // The robbers are gone; only the next level's first robber waits, out of a manhole
  // on the road beyond the station.
  ASSERT_EQ(r.h.count<pc::obj_race_robber>(), 1);
  EXPECT_EQ(r.h.first<pc::obj_race_robber>()->first_start, 0);
  EXPECT_EQ(car().to_house, 1);
  EXPECT_EQ(r.rc().to_house, 1);
  EXPECT_EQ(r.rc().first_rob, 0);
  ASSERT_EQ(r.h.count<pc::obj_race_p_station>(), 1);
  auto* st = r.h.first<pc::obj_race_p_station>();
  EXPECT_EQ(st->depth, r.rc().depth_road + 1);
  EXPECT_EQ(rt::skeleton_animation_get(*st), "idle_close");
  // Four flat pieces at the station's height, then the five of the road beyond;
  // the queued bridge was dropped.
  std::vector<pc::obj_race_ground*> after;
  for (auto* g : r.generated())
    if (g->numb >= laid) after.push_back(g);
  ASSERT_GE(after.size(), 9u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(after[i]->dy[0], st->y) << i;
    EXPECT_EQ(after[i]->dy[1], st->y) << i;
    EXPECT_EQ(after[i]->nx, st->y) << i;
  }
  EXPECT_EQ(st->x, after[3]->x - 100);
  EXPECT_EQ(r.rc().count_ground, laid + 9);
}

TEST_F(Station, ABegunTunnelIsClosedBeforeTheStation) {
  struct Case {
    int tonel_left;  // as the level ends; tonel_size 20
    int slots;       // laid by scr_create_p_station
    int left_after;
  };
  const Case cases[] = {
      {19, 1 + 6 + 9, 0},  // only the entrance: one middle step, then the exit
      {7, 6 + 9, 0},       // in the middle: the exit
      {1, 6 + 9, 0},       // the exit is next
      {20, 9, 20},         // only queued: dropped with the queue
      {0, 9, 0},
  };
  for (const Case& c : cases) {
    r.rc().to_house = 0;
    r.rc().tonel_left = c.tonel_left;
    const int laid = r.rc().count_ground;
    r.run([](pc::obj_race_control&) { pc::scr_create_p_station(); });
    EXPECT_EQ(r.rc().count_ground - laid, c.slots) << c.tonel_left;
    EXPECT_EQ(r.rc().tonel_left, c.left_after) << c.tonel_left;
  }
}

TEST_F(Station, TheArrivingCarIsStoppedAndRepairedOnceAndTheStationOpens) {
  auto& w = r.h.world();
  auto* gauge = r.h.first<pc::obj_race_btn_repair>();
  ASSERT_NE(gauge, nullptr);
  gauge->brocken_counter = 3;
  car().to_house = 1;
  car().brocken = 1;
  // Six prisoners aboard keep it standing (one leaves every 30 frames).
  for (int i = 0; i < 6; ++i) rt::ds_list_add(car().catched_lst, 1);
  auto* st = w.create<pc::obj_race_p_station>(car().x + 600, car().y, r.rc().depth_road + 1);
  const int id = st->id;
  ASSERT_TRUE(rt::physics_joint_motor_enabled(car().backWheel_j));
  ASSERT_TRUE(rt::physics_joint_motor_enabled(car().abackWheel_j));
  int frames = 0;
  while (st->car_near == 0 && frames < 200) {
    r.h.step();
    ++frames;
  }
  ASSERT_EQ(st->car_near, 1);
  EXPECT_LT(std::abs(car().x - st->x), 200);
  EXPECT_EQ(rt::skeleton_animation_get(*st), "action_open");
  EXPECT_TRUE(plays(st->snd_open));
  EXPECT_EQ(car().stop, 1);
  EXPECT_EQ(car().to_house, 0);
  EXPECT_EQ(car().brocken, 0);
  EXPECT_EQ(car().house_x, st->x - 30);
  EXPECT_EQ(car().house_y, st->y);
  EXPECT_EQ(rt::skeleton_animation_get(car()), "idle3");
  EXPECT_FALSE(rt::physics_joint_motor_enabled(car().backWheel_j));
  EXPECT_FALSE(rt::physics_joint_motor_enabled(car().abackWheel_j));
  EXPECT_EQ(gauge->brocken_counter, 0);

  // Open, then held open.
  const int open_frames = rt::skeleton_animation_get_frames(*st, "action_open");
  ASSERT_GT(open_frames, 3);
  for (int i = 0; i < open_frames + 2 && rt::skeleton_animation_get(*st) == "action_open"; ++i) r.h.step();
  EXPECT_EQ(rt::skeleton_animation_get(*st), "idle_open");

  // Only once: the car let go and still near is not taken again.
  car().stop = 0;
  gauge->brocken_counter = 2;
  r.h.step(3);
  EXPECT_EQ(car().stop, 0);
  EXPECT_EQ(gauge->brocken_counter, 2);

  // Closed by the car after the unloading: backwards from 3 frames before the end.
  st->close();
  EXPECT_TRUE(plays(st->snd_close));
  EXPECT_EQ(rt::skeleton_animation_get(*st), "action_open");
  EXPECT_EQ(st->image_speed, -1);
  EXPECT_EQ(st->image_index, open_frames - 3);
  int closing = 0;
  while (rt::skeleton_animation_get(*st) == "action_open" && closing < open_frames) {
    r.h.step();
    ++closing;
  }
  EXPECT_EQ(rt::skeleton_animation_get(*st), "idle_close");
  EXPECT_EQ(closing, open_frames - 3);

  // Gone once the car is more than 1024 past it, its sounds with it.
  st->x = car().x - 1000;
  r.h.step();
  ASSERT_NE(w.find<pc::obj_race_p_station>(id), nullptr);
  st->x = car().x - 1100;
  r.h.step();
  EXPECT_EQ(w.find<pc::obj_race_p_station>(id), nullptr);
}

TEST_F(Station, ClearRaceTakesTheStationAndTheStars) {
  r.h.key(rt::vk_shift);
  r.h.world().create<pc::obj_race_star>(0, 0, -15);
  r.run([](pc::obj_race_control& rc) { rc.clear_race(); });
  r.h.step();
  EXPECT_EQ(r.h.count<pc::obj_race_p_station>(), 0);
  EXPECT_EQ(r.h.count<pc::obj_race_star>(), 0);
  EXPECT_EQ(r.h.count<pc::obj_race_progress>(), 0);
}

TEST(Praise, NeverFiveNeverTheSameTwiceInARowAndEveryOtherInTurn) {
  Race r{RaceOptions{.seed = 7, .pixels = false}};
  EXPECT_EQ(pc::prev_insp, 0);
  std::set<int> heard;
  int prev = 0;
  for (int i = 0; i < 60; ++i) {
    const int snd = pc::randomInsp();
    const int n = pc::prev_insp;
    EXPECT_NE(n, 5);
    EXPECT_NE(n, prev);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 10);
    heard.insert(n);
    prev = n;
    auto* s = r.h.world().find<pc::obj_sound>(snd);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->is_voice, 1);
    EXPECT_EQ(s->loop, 0);
    EXPECT_TRUE(plays(snd)) << n;  // its file is there
    const std::string tail = "gc_inspiration_" + std::to_string(n) + ".ogg";
    EXPECT_EQ(s->name.substr(s->name.size() - tail.size()), tail) << s->name;
    pc::audio_stop(snd);
  }
  EXPECT_EQ(heard.size(), 9u);
}

}  // namespace
