// The progress bar: the level and target a race starts with (saved level, switch,
// tutorial), the fill, the icon pulse, the level end that happens once, the
// level-up with its save and drain, the level resumed by the next race, the fit
// beside the banner, and the catch star's flight and single arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/core/value.h"
#include "platform/services/os.h"
#include "race/obj_race_car.h"
#include "race/obj_race_p_station.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_star.h"
#include "race_fixture.h"
#include "services/obj_persistent_mediation.h"
#include "shell/sound.h"

namespace {

using race_test::Race;
using race_test::RaceOptions;

pc::obj_race_progress& bar(Race& r) { return *r.h.first<pc::obj_race_progress>(); }
bool plays(int snd) { return snd != rt::noone && pc::audio_playing(snd) == 1; }

// A new race (the bar made again) after the game map's "level_save" is set to `v`
// (nullopt: removed) with the switch and the tutorial as given.
void new_race(Race& r, std::optional<rt::Value> v, int level_save, int tutorial) {
  if (v) rt::ds_map_set(pc::game, "level_save", *v);
  else rt::ds_map_delete(pc::game, "level_save");
  pc::level_save = level_save;
  pc::race_tutorial = tutorial;
  r.run([](pc::obj_race_control& rc) { rc.restart_race(); });
}

class Progress : public ::testing::Test {
 protected:
  ~Progress() override { pc::race_tutorial = 0; }
  Race r{RaceOptions{.pixels = false}};
};

TEST_F(Progress, TheFirstLevelComesFromTheSavedLevelTheSwitchAndTheTutorial) {
  struct Case {
    std::optional<rt::Value> saved;
    int level_save, tutorial;
    int lvl, target;
  };
  const Case cases[] = {
      {5, 1, 0, 5, 10},       {1, 1, 0, 1, 2},        {12, 1, 0, 12, 24},
      {0, 1, 0, 1, 2},        {-3, 1, 0, 1, 2},       {std::nullopt, 1, 0, 1, 2},
      {"seven", 1, 0, 1, 2},  {2.5, 1, 0, 2, 4},      {5, 0, 0, 1, 2},
      {5, 2, 0, 1, 2},        {5, 1, 1, 1, 4},        {1e300, 1, 0, 1, 2},
      {2147483647, 1, 0, 1000000, 2000000},
  };
  for (const Case& c : cases) {
    new_race(r, c.saved, c.level_save, c.tutorial);
    const auto& b = bar(r);
    const std::string what = (c.saved ? c.saved->to_text() : "missing") + " switch " +
                             std::to_string(c.level_save) + " tutorial " + std::to_string(c.tutorial);
    EXPECT_EQ(b.lvl_cur, c.lvl) << what;
    EXPECT_EQ(b.prog_max, c.target) << what;
    EXPECT_EQ(b.prog_cur, 0) << what;
    EXPECT_EQ(b.perc_cur, 0) << what;
  }
}

TEST_F(Progress, ACatchFillsTheBarStepByStepPulsesTheIconAndAsksForARobber) {
  auto& b = bar(r);
  const int waiting = r.rc().create_robber;
  b.add_progress();
  EXPECT_EQ(b.prog_cur, 1);
  EXPECT_DOUBLE_EQ(b.perc_need, 0.5);
  EXPECT_TRUE(plays(b.snd_add));
  EXPECT_EQ(r.rc().create_robber, waiting + 1);
  EXPECT_EQ(r.rc().to_house, 0);
  // A tenth of the way each frame, 0.01 to 0.05; the icon swells twice from the
  // frame after the run starts, then a new run starts on the next frame.
  const double pulse[] = {0,    0.05, 0.1, 0.15, 0.2, 0.15, 0.1, 0.05, 0, 0.05,
                          0.1,  0.15, 0.2, 0.15, 0.1, 0.05, 0,   0,    0.05};
  for (double want : pulse) {
    const double before = b.perc_cur;
    r.h.step();
    const double d = b.perc_cur - before;
    EXPECT_NEAR(d, std::clamp((0.5 - before) / 10, 0.01, 0.05), 1e-12);
    EXPECT_NEAR(b.change_scl, want, 1e-9);
  }
  for (int i = 0; i < 100 && b.perc_cur < b.perc_need; ++i) r.h.step();
  EXPECT_GE(b.perc_cur, 0.5);
  EXPECT_LT(b.perc_cur, 0.51);
  // Once the pulse run ends, the icon rests.
  r.h.step(20);
  EXPECT_EQ(b.scl, 0);
  EXPECT_EQ(b.change_scl, 0);
}

TEST_F(Progress, AFullBarEndsTheLevelOnceAndLaterCatchesOnlyCount) {
  auto& b = bar(r);
  b.add_progress();
  b.add_progress();
  EXPECT_DOUBLE_EQ(b.perc_need, 1);
  EXPECT_TRUE(plays(b.snd_lvlup));
  EXPECT_EQ(r.rc().to_house, 1);
  EXPECT_EQ(r.h.first<pc::obj_race_car>()->to_house, 1);
  ASSERT_EQ(r.h.count<pc::obj_race_p_station>(), 1);
  // Full but still filling: a star is ignored.
  b.add_progress();
  EXPECT_EQ(b.prog_cur, 2);
  for (int i = 0; i < 200 && b.perc_cur < 1; ++i) r.h.step();
  EXPECT_EQ(b.perc_cur, 1);
  EXPECT_EQ(b.perc_need, 1);
  EXPECT_EQ(b.prog_cur, 0);
  // Filled: stars count towards the next level, but the level does not end again.
  const int pieces = r.rc().count_ground;
  for (int k = 1; k <= 3; ++k) {
    b.add_progress();
    EXPECT_EQ(b.prog_cur, std::min(k, 2));
  }
  EXPECT_EQ(r.h.count<pc::obj_race_p_station>(), 1);
  EXPECT_EQ(r.rc().count_ground, pieces);
}

TEST_F(Progress, LevelUpRaisesSavesAndDrainsTheFullBar) {
  auto& b = bar(r);
  b.add_progress();
  b.add_progress();
  for (int i = 0; i < 200 && b.perc_cur < 1; ++i) r.h.step();
  b.level_up();
  EXPECT_EQ(b.lvl_cur, 2);
  EXPECT_EQ(b.prog_max, 4);
  EXPECT_EQ(b.perc_need, 0);
  EXPECT_EQ(b.downgrade, 1);
  EXPECT_EQ(rt::ds_map_find_value(pc::game, "level_save").num(), 2);
  EXPECT_EQ(race_test::saved("level_save").num(), 2);  // in "game.data" at once
  double before = b.perc_cur;
  int frames = 0;
  while (b.downgrade == 1 && frames < 100) {
    r.h.step();
    ++frames;
    if (b.perc_cur > 0) {
      EXPECT_NEAR(before - b.perc_cur, 0.05, 1e-9);
    }
    before = b.perc_cur;
  }
  EXPECT_EQ(b.perc_cur, 0);
  EXPECT_EQ(frames, 20);
  // An empty bar does not drain.
  b.level_up();
  EXPECT_EQ(b.downgrade, 0);
  EXPECT_EQ(b.prog_max, 6);
}

TEST_F(Progress, WithTheSwitchOffNothingIsSaved) {
  new_race(r, 4, 0, 0);
  auto& b = bar(r);
  b.level_up();
  EXPECT_EQ(b.lvl_cur, 2);
  EXPECT_EQ(rt::ds_map_find_value(pc::game, "level_save").num(), 4);
}

TEST_F(Progress, TheTutorialNeedsFourThenEightThenSixAndSavesItsLevels) {
  new_race(r, 7, 1, 1);
  auto& b = bar(r);
  const int targets[] = {4, 8, 6, 6};
  EXPECT_EQ(b.prog_max, targets[0]);
  for (int lvl = 2; lvl <= 4; ++lvl) {
    b.level_up();
    EXPECT_EQ(b.lvl_cur, lvl);
    EXPECT_EQ(b.prog_max, targets[lvl - 1]) << lvl;
    EXPECT_EQ(race_test::saved("level_save").num(), lvl);
  }
}

TEST_F(Progress, TheNextRaceResumesTheLevelReached) {
  for (int i = 0; i < 4; ++i) bar(r).level_up();
  r.h.world().room_goto(pc::rm_menu);
  r.h.step(2);
  r.h.world().room_goto(pc::rm_race);
  r.h.step(2);
  EXPECT_EQ(bar(r).lvl_cur, 5);
  EXPECT_EQ(bar(r).prog_max, 10);
}

TEST_F(Progress, TheBarShrinksToStayLeftOfTheBanner) {
  struct Case {
    rt::Os os;
    double b_width;
    double scale;
  };
  // The bar's right edge at scale 1 is 0.7 x 271 + 135.5 = 325.2 from the left edge;
  // with display and visible area both 1024 wide, a banner w wide starts at 512 - w/2.
  const Case cases[] = {
      {rt::Os::android, 300, 1},                        // starts at 362
      {rt::Os::android, 400, (271 - 28.2) / 271},       // 312: 28.2 too far right
      {rt::Os::ios, 390, (271 - 28.2) / 271},           // 10 wider on iOS
      {rt::Os::desk, 1, 1},                             // 320 on any other system
      {rt::Os::android, 1100, 0},                       // covers the whole bar
  };
  auto* med = r.h.world().find<pc::obj_persistent_mediation>(pc::mediation_obj);
  ASSERT_NE(med, nullptr);
  pc::display_w = pc::game_w = 1024;
  for (const Case& c : cases) {
    rt::os_set(c.os);
    med->b_width = c.b_width;
    auto& b = bar(r);
    b.scale = 1;
    b.x0 = 512;
    b.fit_beside_banner();
    EXPECT_NEAR(b.scale, c.scale, 1e-9) << c.b_width;
    EXPECT_NEAR(b.xstart, pc::deltaW + 0.7 * 271 * c.scale, 1e-9) << c.b_width;
    EXPECT_NE(b.x0, 512);
  }
  rt::os_set(rt::Os::desk);
  // No banner size yet: nothing fitted, tried again every frame.
  med->b_width = 0;
  bar(r).x0 = 512;
  bar(r).scale = 1;
  r.h.step(3);
  EXPECT_EQ(bar(r).x0, 512);
  EXPECT_EQ(bar(r).scale, 1);
}

// ---- the star ------------------------------------------------------------------------

TEST_F(Progress, AStarFliesFromTheCarToTheBarAndCountsItsCatchOnce) {
  auto& b = bar(r);
  auto* car = r.h.first<pc::obj_race_car>();
  r.h.step(5);
  r.h.world().destroy_all<pc::obj_race_robber>();
  car->robber_finded = 1;
  const int id = pc::create_race_star();
  auto* star = r.h.world().find<pc::obj_race_star>(id);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->x, car->window_x);
  EXPECT_EQ(star->y, car->window_y);
  EXPECT_EQ(star->depth, car->depth - 1);
  EXPECT_EQ(car->robber_finded, 0);  // no robber left on the road
  int frames = 0;
  double perc = star->perc;
  while (r.h.world().find<pc::obj_race_star>(id) && frames < 200) {
    // The ends as the frame begins (the car moves and the bar follows the camera later).
    const double x1 = car->x, y1 = car->y - 60, x2 = b.x - 60, y2 = b.y;
    r.h.step();
    ++frames;
    if (auto* s = r.h.world().find<pc::obj_race_star>(id)) {
      perc = std::min(perc * 1.1, 1.0);
      EXPECT_NEAR(s->perc, perc, 1e-12);
      // On the line from above the car to left of the bar.
      EXPECT_NEAR(s->x, x1 + (x2 - x1) * s->perc, 1e-6);
      EXPECT_NEAR(s->y, y1 + (y2 - y1) * s->perc, 1e-6);
      EXPECT_EQ(b.prog_cur, 0);
    }
  }
  EXPECT_GT(frames, 30);
  EXPECT_LE(frames, 50);
  EXPECT_EQ(b.prog_cur, 1);
  r.h.step(30);
  EXPECT_EQ(b.prog_cur, 1);
}

TEST_F(Progress, AStarKeepsTheChaseOnWhileRobbersRemainAndNeedsACarAndABar) {
  auto* car = r.h.first<pc::obj_race_car>();
  r.h.world().create<pc::obj_race_robber>(car->x + 400, car->y, -16);
  car->robber_finded = 1;
  EXPECT_NE(pc::create_race_star(), rt::noone);
  EXPECT_EQ(car->robber_finded, 1);
  r.h.world().destroy_all<pc::obj_race_progress>();
  r.h.step();
  EXPECT_EQ(pc::create_race_star(), rt::noone);
  EXPECT_EQ(r.h.count<pc::obj_race_star>(), 0);  // the one in flight went with the bar
}

}  // namespace
