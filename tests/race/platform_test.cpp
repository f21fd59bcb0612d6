// Raised platforms: the pieces and pillars as laid, the car leaping the gap in a
// chase and dropping through it when held slow (the platform gives way and the car
// drives on beneath), the stuck watch and the slope help by scripted car positions,
// a robber running over decks, ramps and the gap, and rounds through the pause room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drive_fixture.h"
#include "platform/physics/physics.h"
#include "race/obj_race_flash.h"
#include "race/obj_race_platform.h"
#include "race/obj_race_robber.h"
#include "race_fixture.h"
#include "shell/pause.h"

namespace {

using race_test::BareRace;
using race_test::Drive;
using race_test::Race;

std::vector<pc::obj_race_platform*> of_type(rt::World& w, const std::string& type, bool is) {
  std::vector<pc::obj_race_platform*> out;
  for (auto* p : w.all<pc::obj_race_platform>())
    if ((p->type == type) == is) out.push_back(p);
  return out;
}

class Platform : public BareRace {
 protected:
  void lay() {
    x0 = rc.start_x + 192.0 * rc.count_ground;
    r0 = rc.rv;
    r.run([](pc::obj_race_control& k) { k.lay_platform(); });
  }
  double x0 = 0, r0 = 0;
};

TEST_F(Platform, IsLaidAsItsTableSays) {
  const int slots = rc.count_ground, budget = rc.free_ground;
  const long long gx = rc.gx;
  lay();
  EXPECT_EQ(rc.count_ground - slots, 17);
  EXPECT_EQ(budget - rc.free_ground, 17);
  EXPECT_EQ(rc.gx, gx);
  EXPECT_EQ(rc.rv, r0);
  EXPECT_NEAR(r.generated().back()->x, x0 + 16 * 192, 1e-9);

  struct Row {
    const char* type;
    double x, y;
    int left, jump_ramp, checked, last_platform;
    double angle;
    int in_front;  // one depth in front of the others
  };
  const Row rows[] = {
      {"ramp", 152, -9, 1, 0, 0, 0, 23, 0},       {"ramp", 336, -87, 1, 0, 0, 0, 23, 0},
      {"ramp", 520, -165, 1, 0, 0, 0, 23, 0},     {"platform", 708, -204, 0, 0, 0, 0, 0, 0},
      {"platform", 908, -204, 0, 0, 0, 0, 0, 0},  {"platform", 1108, -204, 0, 0, 0, 0, 0, 0},
      {"ramp", 1304, -243, 1, 1, 1, 0, 23, 1},    {"trigger", 1596, -143, 0, 0, 0, 0, 0, 0},
      {"ramp", 1888, -243, 0, 1, 1, 0, -23, 1},   {"platform", 2084, -204, 0, 0, 0, 0, 0, 0},
      {"platform", 2284, -204, 0, 0, 0, 0, 0, 0}, {"platform", 2484, -204, 0, 0, 0, 0, 0, 0},
      {"ramp", 2672, -165, 0, 0, 0, 0, -23, 0},   {"ramp", 2856, -87, 0, 0, 0, 0, -23, 0},
      {"ramp", 3040, -9, 0, 0, 0, 1, -23, 0},
  };
  auto pieces = of_type(r.h.world(), "pillar", false);
  ASSERT_EQ(pieces.size(), std::size(rows));
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    const Row& w = rows[i];
    const pc::obj_race_platform* p = pieces[i];
    EXPECT_EQ(p->type, w.type);
    EXPECT_NEAR(p->x, x0 + w.x, 1e-9);
    EXPECT_NEAR(p->y, r0 + w.y, 1e-9);
    EXPECT_EQ(p->left, w.left);
    EXPECT_EQ(p->jump_ramp, w.jump_ramp);
    EXPECT_EQ(p->checked, w.checked);
    EXPECT_EQ(p->last_platform, w.last_platform);
    EXPECT_NEAR(p->image_angle < 180 ? p->image_angle : p->image_angle - 360, w.angle, 1e-9);
    EXPECT_EQ(p->depth, rc.depth_platform - w.in_front);
    const bool slab = p->type != "trigger";
    EXPECT_EQ(rt::physics_fixture_exists(p->fix_grnd_id), slab);
    EXPECT_EQ(p->sprite_index, slab ? rc.spr_platform[0] : rt::noone);
  }
  // The boost pick-up over the end of the first decks, resting 200 above them.
  auto flashes = r.h.world().all<pc::obj_race_flash>();
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0]->platform, 1);
  EXPECT_NEAR(flashes[0]->x, x0 + 1208, 1e-9);
  EXPECT_NEAR(flashes[0]->ystart, r0 - 404, 1e-9);
  EXPECT_EQ(flashes[0]->depth, rc.depth_flash);
  EXPECT_EQ(flashes[0]->helped, 0) << "no platform boost tapped yet";
  // A slab 200 x 14 below the running surface, turned with its piece.
  EXPECT_EQ(pieces[3]->coord, (std::array<double, 8>{-100, 0, 100, 0, 100, 14, -100, 14}));

  struct Pillar {
    double x, y;
    int draw_top;
    const char* top_type;
    double draw_prc;
  };
  std::vector<Pillar> want = {{336, 35, 1, "left", 0.575}, {520, -43, 1, "left", 0.965}};
  for (double dx : {708, 908, 1108}) {
    want.push_back({dx, -82, 1, "flat", 1});
    want.push_back({dx, 118, 0, "flat", 0.16});
  }
  for (double dx : {2084, 2284, 2484}) {
    want.push_back({dx, -82, 1, "flat", 1});
    want.push_back({dx, 118, 0, "flat", 0.16});
  }
  want.push_back({2672, -43, 1, "right", 0.965});
  want.push_back({2856, 35, 1, "right", 0.575});
  auto pillars = of_type(r.h.world(), "pillar", true);
  ASSERT_EQ(pillars.size(), want.size());
  for (size_t i = 0; i < pillars.size(); ++i) {
    SCOPED_TRACE(i);
    const pc::obj_race_platform* p = pillars[i];
    EXPECT_NEAR(p->x, x0 + want[i].x, 1e-9);
    EXPECT_NEAR(p->y, r0 + want[i].y, 1e-9);
    EXPECT_EQ(p->draw_top, want[i].draw_top);
    EXPECT_EQ(p->top_type, want[i].top_type);
    EXPECT_NEAR(p->draw_prc, want[i].draw_prc, 1e-9);
    EXPECT_EQ(p->fix_grnd_id, rt::noone);
    EXPECT_EQ(p->sprite_index, rc.spr_platform[1]);
    EXPECT_EQ(p->depth, rc.depth_platform);
  }
}

// The car on a seeded road with a platform at its end.
struct Crossing {
  double x0, r0;
  bool passed = false, gave_way = false, leapt = false, on_platform_seen = false;
  double lowest = -1e9;  // the car's lowest point (room y)
};

struct Pace {
  const char* name;
  int chase;
  bool boost;          // the platform's boost taken on the first decks
  double hold_below;   // pixels per frame the car is held to (0: not held)
  bool leaps;          // and so the platform holds
};

class PlatformDrive : public ::testing::TestWithParam<Pace> {};

TEST_P(PlatformDrive, TheCarLeapsTheGapOrDropsThroughAndDrivesOnBeneath) {
  const Pace& pace = GetParam();
  Drive d;
  rt::World& w = d.r.h.world();
  pc::obj_race_car& car = d.car();
  car.robber_finded = pace.chase;
  Crossing run{d.end_x(), d.rc().rv};
  d.r.run([](pc::obj_race_control& k) { k.lay_platform(); });
  const double landing_x = run.x0 + 1888;
  bool boosted = false;
  for (int f = 0; f < 3000 && !run.passed; ++f) {
    if (pace.hold_below > 0 && rt::phy_speed_x(car) > pace.hold_below)
      rt::phy_speed_set(car, pace.hold_below, rt::phy_speed_y(car));
    if (pace.boost && !boosted && car.x > run.x0 + 900) {
      boosted = true;
      w.user_event(car.id, pc::obj_race_car::ev_start_boost);
    }
    d.r.h.step();
    ASSERT_LT(std::fabs(car.image_angle), 60) << "frame " << f << ": turned over";
    run.on_platform_seen |= d.rc().on_platform == 1;
    for (auto* p : w.all<pc::obj_race_platform>()) run.gave_way |= p->deactivate == 1;
    // Across the gap: on the landing ramp, up at the deck's level.
    if (std::fabs(car.x - landing_x) < 20 && car.y < run.r0 - 204) run.leapt = true;
    // Along the decks, and along the flat road under the whole platform.
    if (car.x > run.x0 + 700 && car.x < run.x0 + 2500) run.lowest = std::max(run.lowest, car.y);
    if (car.x > run.x0 && car.x < run.x0 + 17 * 192) {
      ASSERT_LT(car.y - 18, run.r0 + 36) << "frame " << f << ": the chassis floor went under the road";
    }
    run.passed = car.x > run.x0 + 3300;
  }
  EXPECT_TRUE(run.passed) << "the car stands at " << car.x - run.x0 << " into the platform";
  EXPECT_TRUE(run.on_platform_seen);
  EXPECT_EQ(d.rc().on_platform, 0);
  EXPECT_EQ(of_type(w, "trigger", true).size(), 0u) << "gone, leapt or fallen past";
  EXPECT_EQ(run.leapt, pace.leaps);
  EXPECT_EQ(run.gave_way, !pace.leaps);
  if (pace.leaps) {
    EXPECT_LT(run.lowest, run.r0) << "never down on the road under the platform";
  } else {
    EXPECT_GT(run.lowest, run.r0) << "down on the road beneath";
    for (auto* p : w.all<pc::obj_race_platform>()) {
      EXPECT_EQ(p->deactivate, 1);
      EXPECT_EQ(p->fix_grnd_id, rt::noone);
      EXPECT_TRUE(p->visible) << "still drawn";
    }
  }
}

// At the chase's top speed alone the car falls short of the landing ramp: the climb
// up the take-off ramp and the chassis's damping in the air cost too much of it.
// The boost floating over the first decks is what carries it across.
INSTANTIATE_TEST_SUITE_P(Paces, PlatformDrive,
                         ::testing::Values(Pace{"boosted_chase", 1, true, 0, true},
                                           Pace{"chase", 1, false, 0, false},
                                           Pace{"held_slow", 0, false, 4, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The stuck watch and the slope help, by car positions the test sets.
class PlatformWatch : public ::testing::Test {
 protected:
  PlatformWatch() {
    x0 = d.end_x();
    r0 = d.rc().rv;
    d.r.run([](pc::obj_race_control& k) { k.lay_platform(); });
    deck = of_type(d.r.h.world(), "platform", true)[0];
  }
  // One frame with the car at (x, y), standing.
  void at(double x, double y) {
    rt::phy_position_set(d.car(), x, y);
    rt::phy_speed_set(d.car(), 0, 0);
    d.r.h.step();
  }
  bool given_way() { return deck->deactivate == 1; }

  Drive d;
  double x0 = 0, r0 = 0;
  pc::obj_race_platform* deck = nullptr;
};

TEST_F(PlatformWatch, ACarHeldNearADeckForThreeSecondsInAllMakesItGiveWay) {
  const double y = deck->y - 30;
  for (int f = 0; f < 100; ++f) at(deck->x - 50, y);  // 99 frames without progress
  for (int f = 0; f < 60; ++f) at(deck->x - 400, y);  // away: not counted
  d.rc().pause = 1;
  for (int f = 0; f < 60; ++f) at(deck->x - 60, y);  // frozen: not counted
  d.rc().pause = 0;
  EXPECT_EQ(deck->prev_cnt, 99);
  for (int f = 0; f < 81; ++f) at(deck->x - 60, y);  // 180 in all
  EXPECT_FALSE(given_way());
  at(deck->x - 60, y);
  EXPECT_TRUE(given_way());
  for (auto* p : d.r.h.world().all<pc::obj_race_platform>()) EXPECT_EQ(p->fix_grnd_id, rt::noone);
}

TEST_F(PlatformWatch, ACarGettingFurtherIsNotStuckAndARampUpHelpsACrawlingCar) {
  for (int f = 0; f < 400; ++f) at(deck->x - 100 + f * 0.5, deck->y - 30);
  EXPECT_FALSE(given_way());
  auto* ramp = of_type(d.r.h.world(), "ramp", true)[1];
  rt::phy_position_set(d.car(), ramp->x - 60, ramp->y - 40);
  rt::phy_speed_set(d.car(), 1, 0);
  d.r.h.step();
  EXPECT_GT(rt::phy_speed_x(d.car()), 2.5) << "pushed to 3 a frame";
  EXPECT_EQ(ramp->prev_cnt, 0) << "a ramp up keeps no watch";
}

TEST(PlatformBoost, PointsItselfOutUntilAPlatformBoostIsTappedOutsideTheTutorial) {
  struct Case {
    bool tutorial;
    int tapped;  // platform_flash_help_cnt
    int helped;
  } cases[] = {{false, 0, 0}, {false, 1, 1}, {true, 1, 0}, {true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tutorial ? "tutorial" : "race") + ", tapped " + std::to_string(c.tapped));
    Race r({.tutorial = c.tutorial, .pixels = false});
    r.remove_car();
    r.h.world().destroy_all<pc::obj_race_flash>();
    r.rc().platform_flash_help_cnt = c.tapped;
    r.rc().flash_help_cnt = 1;  // the road sort's counter plays no part
    r.run([](pc::obj_race_control& k) { k.lay_platform(); });
    auto flashes = r.h.world().all<pc::obj_race_flash>();
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->helped, c.helped);
  }
}

TEST_F(Platform, ARobberRunsUpOverTheGapAndDown) {
  lay();
  auto* rob = r.h.world().create<pc::obj_race_robber>(x0 - 100, r0, rc.depth_robber);
  rob->state = pc::obj_race_robber::st_run;
  rob->image_speed = 1;
  const double trigger_x = x0 + 1596, trigger_y = r0 - 143;
  bool on_deck = false, arched = false;
  for (int f = 0; f < 800 && rob->x < x0 + 3200; ++f) {
    Race::move_camera(rob->x - 400, rc.cam_y);
    r.h.step();
    ASSERT_TRUE(r.h.world().exists(rob->id));
    const double feet = (rob->y1 + rob->y2) / 2;
    if (std::fabs(rob->x - (x0 + 908)) < 80) {
      on_deck = true;
      EXPECT_EQ(rob->on_platform, 1);
      EXPECT_NEAR(feet, r0 - 204 - 50, 1e-6);
    }
    if (std::fabs(rob->x - trigger_x) < 10) {
      arched = true;
      EXPECT_NEAR(feet, trigger_y - 250, 10) << "high over the middle of the gap";
    }
    if (rob->x > x0 + 25) {
      EXPECT_LT(feet, r0 + 1) << "frame " << f << ": never below the road";
    }
  }
  EXPECT_TRUE(on_deck);
  EXPECT_TRUE(arched);
  EXPECT_GE(rob->x, x0 + 3200) << "it ran across";
  EXPECT_EQ(rob->on_platform, 0);
  EXPECT_NEAR(rob->y2, r0, 1e-6) << "and on along the road";
}

// Twenty trips through the pause room in a row with the car on a standing
// platform's deck, then twenty once it has given way.
TEST(PlatformPause, TwentyRoundsRebuildAStandingPlatformsSlabsAndLeaveAGivenWayOneBare) {
  Drive d;
  pc::obj_race_car& car = d.car();
  car.robber_finded = 1;
  const double x0 = d.end_x();
  d.r.run([](pc::obj_race_control& k) { k.lay_platform(); });
  rt::World& w = d.r.h.world();
  for (int f = 0; f < 600 && car.x < x0 + 700; ++f) d.r.h.step();
  ASSERT_GT(car.x, x0 + 700) << "the car is on the deck";
  d.rc().road_check_counter = 1000000;  // the road behind stays, so the holdings stay
  d.r.h.step();
  pc::pause_game();  // the pause room's own pictures are made on the first visit
  pc::unpause_game();
  d.r.h.step();
  const test::Holdings before = test::holdings(w);
  const double vx = rt::phy_speed_x(car), vy = rt::phy_speed_y(car);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    if (round == 20) pc::platform_give_way();
    auto pieces = w.all<pc::obj_race_platform>();
    std::vector<int> slabs;
    for (auto* p : pieces) slabs.push_back(p->fix_grnd_id);
    pc::pause_game();
    pc::unpause_game();
    ASSERT_EQ(w.room(), pc::rm_race);
    EXPECT_NEAR(rt::phy_speed_x(car), vx, 1e-5);
    EXPECT_NEAR(rt::phy_speed_y(car), vy, 1e-5);
    ASSERT_EQ(w.all<pc::obj_race_platform>().size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      const pc::obj_race_platform* p = pieces[i];
      const bool slab = round < 20 && (p->type == "ramp" || p->type == "platform");
      EXPECT_EQ(rt::physics_fixture_exists(p->fix_grnd_id), slab) << i;
      EXPECT_FALSE(rt::physics_fixture_exists(slabs[i]) && slabs[i] != p->fix_grnd_id) << i << ": a second slab";
      EXPECT_EQ(p->deactivate, round < 20 ? 0 : 1);
    }
  }
  // The car's wheels, made anew at every return, leave their old bodies to the next
  // step; then the race holds what it held.
  d.r.h.step();
  EXPECT_EQ(test::holdings(w), before);
}

}  // namespace
