// The car's part in the chase: which robber it takes and when, the boost's start
// and end, the unloading at the station, the level's end with its resets and the
// interstitial request, the tutorial's second and third levels, and a whole race
// in which levels rise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_help.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_car.h"
#include "race/obj_race_handcuffs.h"
#include "race/obj_race_p_station.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_star.h"
#include "race_fixture.h"
#include "services/mediation.h"
#include "shell/globals.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"

namespace {

using race_test::Race;
using race_test::RaceOptions;

// Stands in as the ad manager and counts the interstitial requests.
class obj_ad_probe : public rt::Instance {
  RT_OBJECT(obj_ad_probe, rt::Instance)
 public:
  int requests = 0;
  void on_create() override { persistent = true; }
  void on_user(int n) override {
    if (n == 6) ++requests;
  }
  void on_draw() override {}
};

class Chase : public ::testing::Test {
 protected:
  explicit Chase(RaceOptions o = {.pixels = false}) : r(o) {
    r.h.world().destroy_all<pc::obj_race_robber>();
  }
  ~Chase() override {
    pc::race_tutorial = 0;
    if (probe_id_ != rt::noone) {
      pc::mediation_obj = saved_mediation_;
      r.h.world().destroy(probe_id_);
    }
  }

  // The ad manager's stand-in, counting the interstitial requests until the test ends.
  obj_ad_probe* ad_probe() {
    auto* p = r.h.world().create<obj_ad_probe>(0, 0, 0);
    saved_mediation_ = pc::mediation_obj;
    probe_id_ = pc::mediation_obj = p->id;
    return p;
  }

  pc::obj_race_car& car() { return *r.h.first<pc::obj_race_car>(); }
  pc::obj_race_progress& bar() { return *r.h.first<pc::obj_race_progress>(); }
  // A robber standing still at (dx, dy) from the car's origin.
  pc::obj_race_robber* robber_at(double dx, double dy) {
    auto* rb = r.h.world().create<pc::obj_race_robber>(car().x + dx, car().y + dy, r.rc().depth_robber);
    rb->x = car().x + dx;
    rb->y = car().y + dy;
    return rb;
  }
  void check_catch() { rt::event_user(car().id, pc::obj_race_car::ev_check_catch); }
  // Runs the check until the catch clock has run out.
  void wait_catch_clock() {
    while (car().catch_counter > 0) check_catch();
  }
  // Steps until the car stands at the station (stop set), at most `frames`.
  void step_while(const std::function<bool()>& cond, int frames) {
    for (int i = 0; i < frames && cond(); ++i) r.h.step();
  }
  void w_no_obstacles() {
    r.h.world().destroy_all<pc::obj_race_byaka>();
    r.rc().create_byaka = r.rc().create_fence = 0;
    r.rc().byaka_create_counter = r.rc().fence_create_counter = 1000000;
  }
  std::vector<pc::obj_race_robber*> flying() {
    std::vector<pc::obj_race_robber*> v;
    for (auto* rb : r.h.world().all<pc::obj_race_robber>())
      if (rb->state == pc::obj_race_robber::st_to_house) v.push_back(rb);
    return v;
  }

  Race r;

 private:
  int probe_id_ = rt::noone, saved_mediation_ = rt::noone;
};

TEST_F(Chase, TheFirstRobberInReachIsTakenAndTheNextOnlyHalfASecondLater) {
  auto* a = robber_at(60, 0);
  auto* b = robber_at(100, 0);
  const int first = a->id, second = b->id;
  const double wait = car().catch_timer;
  ASSERT_EQ(wait, 30);
  // Nothing for half a second, as after the car's start or a catch.
  car().catch_counter = wait;
  for (int i = 0; i < wait; ++i) check_catch();
  EXPECT_EQ(a->catched, 0);
  EXPECT_EQ(r.h.count<pc::obj_race_handcuffs>(), 0);
  car().boosted = 1;
  car().boost_counter = 100;
  check_catch();
  EXPECT_EQ(a->catched, 1);
  EXPECT_EQ(a->perc, 1);
  EXPECT_EQ(b->catched, 0);
  EXPECT_EQ(rt::skeleton_animation_get(car()), "idle2");
  EXPECT_EQ(car().boosted, 0);
  EXPECT_EQ(car().boost_counter, 0);
  ASSERT_EQ(r.h.count<pc::obj_race_handcuffs>(), 1);
  auto* h = r.h.first<pc::obj_race_handcuffs>();
  EXPECT_EQ(h->rob, first);
  EXPECT_EQ(h->depth, r.rc().depth_robber - 1);
  EXPECT_EQ(h->x, car().window_x);
  EXPECT_EQ(h->y, car().window_y);
  // The second waits for the clock again.
  for (int i = 0; i < wait; ++i) check_catch();
  EXPECT_EQ(b->catched, 0);
  check_catch();
  EXPECT_EQ(b->catched, 1);
  ASSERT_EQ(r.h.count<pc::obj_race_handcuffs>(), 2);
  EXPECT_EQ(r.h.world().all<pc::obj_race_handcuffs>().back()->rob, second);
}

TEST_F(Chase, OnlyARobberThatCanBeTakenWithinReachIsTaken) {
  struct Case {
    const char* what;
    double dx, dy;
    int state;
    const char* anim;  // "" leaves it as made
    int catched;
    bool taken;
  };
  const Case cases[] = {
      {"near", 100, 0, 1, "", 0, true},
      {"just within reach, slanting", 110, 115, 1, "", 0, true},
      {"just out of reach", 120, 110, 1, "", 0, false},
      {"behind the car", -150, 0, 1, "", 0, true},
      {"boarding the helicopter", 50, 0, 2, "", 0, false},
      {"flying to the station", 50, 0, 7, "", 0, false},
      {"dropping into a manhole", 50, 0, 3, "hatch_drop", 0, false},
      {"already taken", 50, 0, 5, "", 1, false},
      {"running away", 50, 0, 8, "run", 0, true},
      {"riding a scooter", 50, 0, 6, "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r.h.world().destroy_all<pc::obj_race_robber>();
    r.h.world().destroy_all<pc::obj_race_handcuffs>();
    car().catch_counter = 0;
    auto* rb = robber_at(c.dx, c.dy);
    rb->state = c.state;
    rb->catched = c.catched;
    if (*c.anim) rt::skeleton_animation_set(*rb, c.anim);
    check_catch();
    EXPECT_EQ(r.h.count<pc::obj_race_handcuffs>(), c.taken ? 1 : 0);
    EXPECT_EQ(rb->catched, c.taken || c.catched ? 1 : 0);
  }
}

TEST_F(Chase, ABoostStartsOnlyInAChaseOfAWholeCarAndEndsByTheClock) {
  struct Case {
    int brocken, finded;
    bool starts;
  };
  for (const Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{0, 0, false}, Case{1, 0, false}}) {
    car().boosted = 0;
    car().boost_counter = 0;
    car().brocken = c.brocken;
    car().robber_finded = c.finded;
    rt::event_user(car().id, pc::obj_race_car::ev_start_boost);
    EXPECT_EQ(car().boosted, c.starts ? 1 : 0) << c.brocken << c.finded;
    EXPECT_EQ(car().boost_counter, c.starts ? car().boost_timer : 0) << c.brocken << c.finded;
  }
  // A boost during a boost starts its time again; unfrozen frames end it. No
  // obstacle comes to end it sooner.
  w_no_obstacles();
  car().brocken = 0;
  car().robber_finded = 1;
  car().catch_counter = 1e9;
  rt::event_user(car().id, pc::obj_race_car::ev_start_boost);
  r.h.step(100);
  ASSERT_EQ(car().boosted, 1);
  rt::event_user(car().id, pc::obj_race_car::ev_start_boost);
  EXPECT_EQ(car().boost_counter, 150);
  r.h.step(149);
  EXPECT_EQ(car().boosted, 1);
  r.h.step();
  EXPECT_EQ(car().boosted, 0);
}

TEST_F(Chase, AtTheStationThePrisonersLeaveOneByOneFasterAtHigherLevelsThenTheLevelEnds) {
  auto& w = r.h.world();
  auto* probe = ad_probe();
  r.h.step(120);  // on the road
  bar().lvl_cur = 4;
  for (int lvl : {3, 1, 2}) rt::ds_list_add(car().catched_lst, lvl);
  car().to_house = 1;
  r.rc().to_house = 1;
  r.rc().create_robber = r.rc().create_byaka = r.rc().create_fence = r.rc().tonel_left = 1;
  auto* st = w.create<pc::obj_race_p_station>(car().x + 400, car().y, r.rc().depth_road + 1);
  step_while([&] { return car().stop == 0; }, 200);
  ASSERT_EQ(car().stop, 1);
  const double hx = car().house_x, hy = car().house_y;
  // Sent out in the order they came aboard, each from the window, mirrored, to
  // 100 above and left of the station's door.
  std::vector<int> sent_at;
  std::vector<std::string> skins;
  int frame = 0;
  for (; frame < 200 && car().stop == 1; ++frame) {
    const int before = static_cast<int>(flying().size());
    const double wx = car().window_x, wy = car().window_y;
    r.h.step();
    auto now = flying();
    if (static_cast<int>(now.size()) > before) {
      pc::obj_race_robber* rb = now.back();
      sent_at.push_back(frame);
      skins.push_back(rt::skeleton_skin_get(*rb));
      EXPECT_LT(rb->image_xscale, 0);
      EXPECT_EQ(rb->house_x, hx - 100);
      EXPECT_EQ(rb->house_y, hy - 100);
      EXPECT_EQ(rt::skeleton_animation_get(*rb), "floating");
      EXPECT_EQ(rb->depth, r.rc().depth_robber);
      EXPECT_NEAR(rb->x, wx + 20, 25);  // it flew one frame already
      EXPECT_NEAR(rb->y, wy + 30, 25);
    }
  }
  ASSERT_EQ(sent_at.size(), 3u);
  EXPECT_EQ(skins, (std::vector<std::string>{"robber_3", "robber_1", "robber_2"}));
  // 0.5 s / level 4 between them: about 8 frames.
  for (int i = 1; i < 3; ++i) {
    EXPECT_GE(sent_at[i] - sent_at[i - 1], 7);
    EXPECT_LE(sent_at[i] - sent_at[i - 1], 10);
  }
  // The level's end, in the first grounded frame with nobody aboard.
  EXPECT_EQ(car().stop, 0);
  EXPECT_EQ(car().to_house, 0);
  EXPECT_EQ(bar().lvl_cur, 5);
  EXPECT_EQ(rt::skeleton_animation_get(car()), "idle3");
  EXPECT_TRUE(rt::physics_joint_motor_enabled(car().backWheel_j));
  EXPECT_TRUE(rt::physics_joint_motor_enabled(car().abackWheel_j));
  EXPECT_EQ(rt::skeleton_animation_get(*st), "action_open");
  EXPECT_LT(st->image_speed, 0);
  EXPECT_EQ(pc::audio_playing(st->snd_close), 1);
  pc::obj_race_control& rc = r.rc();
  EXPECT_EQ(rc.to_house, 0);
  for (int f : {rc.create_robber, rc.need_escape, rc.create_flash, rc.on_platform, rc.in_tonel, rc.tonel_left,
                rc.create_samokat, rc.create_tramp, rc.create_byaka, rc.create_fence})
    EXPECT_EQ(f, 0);
  bool fanfare = false;
  for (auto* s : w.all<pc::obj_sound>()) fanfare |= s->stream == rc.loaded_fanfara;
  EXPECT_TRUE(fanfare);
  // The robbers reach the station within half a second and are gone, with no star.
  r.h.step(40);
  EXPECT_TRUE(flying().empty());
  EXPECT_EQ(r.h.count<pc::obj_race_star>(), 0);
  EXPECT_EQ(probe->requests, 0);  // level 5
}

TEST_F(Chase, EveryThirdLevelAsksForAnInterstitialAndTheCountersStartAfresh) {
  auto* probe = ad_probe();
  r.h.step(120);
  pc::obj_race_control& rc = r.rc();
  for (int level = 2; level <= 10; ++level) {
    SCOPED_TRACE(level);
    const int asked = probe->requests;
    rc.bridge_counter = rc.tonel_counter = rc.platform_counter = rc.robber_create_counter = -1;
    rc.samokat_create_counter = rc.tramp_create_counter = rc.flash_create_counter = -1;
    rc.byaka_create_counter = rc.fence_create_counter = -1;
    // Reaching the station with nobody aboard ends the level in its first grounded frame.
    car().stop = 1;
    step_while([&] { return car().stop == 1; }, 60);
    ASSERT_EQ(car().stop, 0);
    EXPECT_EQ(bar().lvl_cur, level);
    EXPECT_EQ(probe->requests - asked, level % 3 == 0 ? 1 : 0);
    auto in = [](int v, pc::RaceRange g) { return v >= g.lo && v <= g.hi; };
    EXPECT_TRUE(in(rc.bridge_counter, rc.bridge_timer));
    EXPECT_TRUE(in(rc.tonel_counter, rc.tonel_timer));
    EXPECT_TRUE(in(rc.platform_counter, rc.platform_timer));
    EXPECT_TRUE(in(rc.robber_create_counter, rc.robber_create_range));
    EXPECT_TRUE(in(rc.samokat_create_counter, rc.samokat_create_range));
    EXPECT_TRUE(in(rc.tramp_create_counter, rc.tramp_create_range));
    EXPECT_EQ(rc.flash_create_counter, rc.flash_create_timer);
    EXPECT_EQ(rc.byaka_create_counter, 2);
    EXPECT_EQ(rc.fence_create_counter, 8);
    r.h.step(20);
  }
}

// An AdMob manager, which only tests make, hears the every-third-level request too:
// with nothing loaded it arms its load 2 s later.
TEST_F(Chase, EveryThirdLevelAlsoAsksAnAdMobManagerWhenOneExists) {
  auto* probe = ad_probe();
  const int legacy = r.h.world().create<pc::mediation>(0, 0, 0)->id;
  r.h.step(120);
  for (int level = 2; level <= 4; ++level) {
    SCOPED_TRACE(level);
    r.h.world().find<pc::mediation>(legacy)->alarm[5] = -1;
    car().stop = 1;
    step_while([&] { return car().stop == 1; }, 60);
    ASSERT_EQ(bar().lvl_cur, level);
    const int load_in = r.h.world().find<pc::mediation>(legacy)->alarm[5];
    EXPECT_EQ(load_in > 0, level == 3) << load_in;
  }
  EXPECT_EQ(probe->requests, 1);
  r.h.world().destroy(legacy);
}

class TutorialChase : public Chase {
 protected:
  TutorialChase() : Chase(RaceOptions{.tutorial = true, .pixels = false}) {}
};

TEST_F(TutorialChase, LevelTwoLaysItsScriptedRoadAtOnceAndLevelThreeEndsTheTutorial) {
  auto* probe = ad_probe();
  r.h.step(120);
  pc::obj_race_control& rc = r.rc();
  const int laid = rc.count_ground;
  const int robbers = r.h.count<pc::obj_race_robber>();
  const int counters[] = {rc.bridge_counter, rc.robber_create_counter, rc.tramp_create_counter};
  car().stop = 1;
  step_while([&] { return car().stop == 1; }, 60);
  ASSERT_EQ(bar().lvl_cur, 2);
  EXPECT_EQ(pc::race_tutorial, 1);
  // 37 road pieces, two tunnels of 5 steps, a platform and a bridge, laid in one frame.
  EXPECT_GE(rc.count_ground - laid, 37 + 10 + 2);
  EXPECT_EQ(rc.tonel_left, 0);
  // Three obstacles wait for the next pieces; robbers came on the scripted road.
  EXPECT_EQ(rc.create_byaka, 3);
  EXPECT_GT(r.h.count<pc::obj_race_robber>(), robbers);
  // The scheduler does not count in the tutorial.
  EXPECT_EQ(rc.bridge_counter, counters[0]);
  EXPECT_EQ(rc.robber_create_counter, counters[1]);
  EXPECT_EQ(rc.tramp_create_counter, counters[2]);
  EXPECT_EQ(probe->requests, 0);

  const int laid2 = rc.count_ground;
  car().stop = 1;
  step_while([&] { return car().stop == 1; }, 60);
  ASSERT_EQ(bar().lvl_cur, 3);
  EXPECT_EQ(pc::race_tutorial, 0);
  EXPECT_EQ(rc.count_ground, laid2);  // no script at level 3
  EXPECT_EQ(probe->requests, 1);      // the tutorial's level 3 too
}

// The race as a child sees it, from its start, playing as a child would: it taps
// what a hint that holds the race shows and breaks every obstacle that stands ahead
// of the car. Robbers come, the car takes them,
// the bar fills, the station takes them in and the level rises (saved in a plain
// race); a first run's tutorial ends with its third level.
struct Played {
  int levels = 0, catches = 0, stations = 0;
};
Played play_levels(Race& r, int levels) {
  Played p;
  auto* bar = r.h.first<pc::obj_race_progress>();
  const int start = bar->lvl_cur;
  bool was_stopped = false;
  for (int f = 0; f < 6 * 60 * 60 && bar->lvl_cur < start + levels; ++f) {
    pc::obj_race_car* car = r.h.first<pc::obj_race_car>();
    const int aboard = rt::ds_list_size(car->catched_lst);
    const rt::Instance* hinted = nullptr;  // a hint holds the race for its object
    if (r.rc().pause == 1)
      if (const pc::obj_help* hint = r.h.first<pc::obj_help>()) hinted = r.h.world().find(hint->target_obj);
    const pc::obj_race_byaka* ahead = nullptr;
    for (auto* b : r.h.world().all<pc::obj_race_byaka>())
      if (b->perc == 0 && b->move == 0 && b->x > car->x && b->x < r.rc().cam_x + r.rc().cam_w) ahead = b;
    if (hinted)
      r.h.tap(0, hinted->x, hinted->y);
    else if (ahead)
      r.h.tap(0, ahead->x, ahead->y - 20);
    else
      r.h.step();
    car = r.h.first<pc::obj_race_car>();
    if (rt::ds_list_size(car->catched_lst) > aboard) ++p.catches;
    if (car->stop == 1 && !was_stopped) ++p.stations;
    was_stopped = car->stop == 1;
  }
  p.levels = bar->lvl_cur - start;
  return p;
}

TEST(ChaseRace, RobbersAreCaughtTheBarFillsAndTheLevelRisesAndIsKept) {
  Race r{RaceOptions{.seed = 3, .pixels = false}};
  const int saved_switch = pc::level_save;
  pc::level_save = 1;
  const int start = r.h.first<pc::obj_race_progress>()->lvl_cur;
  const Played p = play_levels(r, 2);
  EXPECT_EQ(p.levels, 2);
  EXPECT_GE(p.catches, 2 * start + 2 * (start + 1));  // the bar's two targets
  EXPECT_EQ(p.stations, 2);
  EXPECT_EQ(race_test::saved("level_save").num(), start + 2);
  pc::level_save = saved_switch;
}

TEST(ChaseRace, AFirstRunPlaysTheTutorialToItsThirdLevel) {
  Race r{RaceOptions{.tutorial = true, .pixels = false}};
  EXPECT_EQ(race_test::saved("race_tutorial").num(-1), 0);  // never again
  const Played p = play_levels(r, 2);
  EXPECT_EQ(p.levels, 2);
  EXPECT_GE(p.catches, 4 + 8);  // the tutorial's two bars
  EXPECT_EQ(pc::race_tutorial, 0);
  EXPECT_EQ(r.h.first<pc::obj_race_progress>()->prog_max, 6);
}

}  // namespace
