// The repair gauge in the real race: the ring for one to five hits (the desk key's
// and the obstacles'), its hint timer and voice, taps and holds, a hit during a
// hold, a release before the hold is done, the station's repair, and the car's
// speed cap following the shown damage as it rises and drains.
#include <array>
#include <cmath>
#include <set>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/help.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_car.h"
#include "race/obj_race_p_station.h"
#include "race/spawn.h"
#include "race_fixture.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"

namespace {

using pc::obj_race_btn_repair;
using race_test::Race;
using race_test::RaceOptions;

int playing_stream(Race& r, int stream) {
  int n = 0;
  for (auto* s : r.h.world().all<pc::obj_sound>())
    if (s->stream == stream && stream != rt::noone && pc::audio_playing(s->id)) ++n;
  return n;
}

// Degrees clockwise from straight up of an offset (y down), 0 to 360.
double clockwise(double dx, double dy) {
  double a = std::atan2(dx, -dy) * 180 / M_PI;
  return a < 0 ? a + 360 : a;
}

// A race with its car driving and no obstacles of the road's own.
class Repair : public ::testing::Test {
 protected:
  explicit Repair(RaceOptions o = {.pixels = false}) : r(o) {
    r.h.step(60);
    car = r.h.first<pc::obj_race_car>();
    gauge = r.h.first<obj_race_btn_repair>();
    r.h.world().destroy_all(pc::obj_race_byaka::static_kind());
  }

  pc::obj_race_control& rc() { return r.rc(); }
  int fps() { return static_cast<int>(r.h.world().room_speed()); }

  // The desk key's hit, then frames until the shown fraction has reached its aim.
  void key_hits(int n) {
    for (int i = 0; i < n; ++i) r.h.key(rt::vk_numpad8);
    settle();
  }
  void settle() {
    for (int f = 0; f < 100 && (gauge->perc_cur < gauge->perc_need || gauge->downgrade == 1); ++f) r.h.step();
  }

  // An obstacle running into the car, as the road's would.
  void obstacle_hit() {
    const rt::ViewState& v = rt::view_state();
    pc::obj_race_ground* g = nullptr;
    for (auto* p : r.pieces())
      if (p->tonel == 0 && p->x > v.view_x + v.view_w / 2 && (!g || p->x < g->x)) g = p;
    ASSERT_NE(g, nullptr);
    std::set<int> before;
    for (auto* b : r.h.world().all<pc::obj_race_byaka>()) before.insert(b->id);
    r.run([&](pc::obj_race_control&) { pc::scr_create_byaka(g->id, "box", 1); });
    pc::obj_race_byaka* b = nullptr;
    for (auto* o : r.h.world().all<pc::obj_race_byaka>())
      if (!before.count(o->id)) b = o;
    ASSERT_NE(b, nullptr);
    b->move = 0;
    b->perc = 0;
    r.h.world().run_handler(b, [&](rt::Instance& i) { i.on_collision(*car); });
  }

  // The gauge's hint timer runs in the next frame, with no other hint or hint voice
  // about: the road's obstacles and boosts, which hint too, are taken away.
  void hint_now() {
    clear_others();
    gauge->alarm[0] = 1;
  }
  void clear_others() {
    auto& w = r.h.world();
    w.destroy_all(pc::obj_race_byaka::static_kind());
    if (const rt::Kind* k = rt::kind_by_name("obj_race_flash")) w.destroy_all(*k);
    r.run([](pc::obj_race_control& c) {
      pc::help_remove();
      if (c.help_voice != rt::noone) pc::audio_stop(c.help_voice);
    });
  }

  void press() { r.h.press(0, gauge->x, gauge->y); }
  void release() { r.h.release(0, gauge->x, gauge->y); }
  void tap() {
    press();
    r.h.step();
    release();
    r.h.step();
  }

  Race r;
  pc::obj_race_car* car = nullptr;
  obj_race_btn_repair* gauge = nullptr;
};

class TutorialRepair : public Repair {
 protected:
  TutorialRepair() : Repair({.tutorial = true, .pixels = false}) {}
};

// ---- the ring --------------------------------------------------------------------------

TEST(RepairRing, TheOutlineRunsClockwiseFromTheTopAroundTheImageBorderWithoutDiagonals) {
  for (auto [w, h] : {std::pair{90.0, 90.0}, std::pair{100.0, 60.0}}) {
    const auto o = obj_race_btn_repair::ring_outline(w, h);
    ASSERT_EQ(o.size(), 69u);
    EXPECT_NEAR(o.front().dx, 0, 1e-9);
    EXPECT_NEAR(o.front().dy, -h / 2, 1e-9);
    EXPECT_NEAR(o.back().dx, o.front().dx, 1e-9);
    EXPECT_NEAR(o.back().dy, o.front().dy, 1e-9);
    double last = -1;
    for (size_t i = 0; i < o.size(); ++i) {
      const double a = i + 1 == o.size() ? 360 : clockwise(o[i].dx, o[i].dy);
      EXPECT_GT(a, last) << i;
      last = a;
      // On the border: one coordinate at the rectangle's half size.
      EXPECT_TRUE(std::fabs(std::fabs(o[i].dx) - w / 2) < 1e-6 || std::fabs(std::fabs(o[i].dy) - h / 2) < 1e-6) << i;
      EXPECT_NEAR(o[i].u, 0.5 + o[i].dx / w, 1e-9);
      EXPECT_NEAR(o[i].v, 0.5 + o[i].dy / h, 1e-9);
    }
    if (w == h) {
      EXPECT_NEAR(clockwise(o[8].dx, o[8].dy), 40, 1e-6);
      EXPECT_NEAR(clockwise(o[9].dx, o[9].dy), 50, 1e-6);
      EXPECT_NEAR(clockwise(o[26].dx, o[26].dy), 140, 1e-6);
    }
  }
}

TEST(RepairRing, ItsTintGoesFromGreenOverYellowToRed) {
  struct Case {
    double p;
    int r, g, b;
  };
  for (const Case& c : {Case{0, 0, 255, 102}, Case{0.25, 128, 255, 51}, Case{0.5, 255, 255, 0},
                        Case{0.75, 255, 128, 0}, Case{1, 255, 0, 0}})
    EXPECT_EQ(obj_race_btn_repair::ring_colour(c.p), rt::make_colour_rgb(c.r, c.g, c.b)) << c.p;
}

// Hits 1 to 5 by the desk key: the ring grows a fifth each, the fifth breaks the car;
// the key neither smokes nor slows and never counts past five.
TEST_F(Repair, EachHitGrowsTheRingByAFifthAndTheFifthBreaksTheCar) {
  ASSERT_NE(gauge, nullptr);
  EXPECT_FALSE(gauge->visible);
  EXPECT_EQ(gauge->ring_triangles(), 0);
  for (int hits = 1; hits <= 5; ++hits) {
    key_hits(1);
    SCOPED_TRACE(hits);
    EXPECT_EQ(gauge->brocken_counter, hits);
    EXPECT_TRUE(gauge->visible);
    EXPECT_GE(gauge->perc_cur, hits / 5.0 - 1e-9);
    EXPECT_LT(gauge->perc_cur, hits / 5.0 + 0.01);
    // The ring's leading edge at about 72 degrees a hit.
    const int n = gauge->ring_triangles();
    EXPECT_EQ(n, static_cast<int>(std::ceil(69 * std::min(gauge->perc_cur, 1.0) - 1e-9)) - 1);
    const auto& lead = gauge->vert[n];
    const double a = n == 68 ? 360 : clockwise(lead.dx, lead.dy);
    EXPECT_NEAR(a, 72 * hits, 7.5) << "a ray every 5 degrees, the diagonals left out";
    EXPECT_EQ(car->brocken, hits == 5 ? 1 : 0);
    EXPECT_EQ(car->slowed, 0);
    EXPECT_NE(rt::skeleton_animation_get(*car), "idle4");
  }
  key_hits(1);
  EXPECT_EQ(gauge->brocken_counter, 5);
  EXPECT_DOUBLE_EQ(gauge->perc_cur, 1);
}

TEST_F(Repair, ItRidesAboveTheRoofTiltingWithTheCar) {
  key_hits(1);
  for (int f = 0; f < 30; ++f) {
    // Placed in its step from where the car stood before this frame's physics.
    const double cx = car->x, cy = car->y, a = car->image_angle * M_PI / 180;
    r.h.step();
    EXPECT_NEAR(gauge->x, cx - 150 * std::sin(a), 1e-6);
    EXPECT_NEAR(gauge->y, cy - 150 * std::cos(a), 1e-6);
  }
}

// Drawn: the ring's band (radius 34 to 41 of the ring image) green near the top after
// one hit and untouched beyond its reach; red before the top after five; the hold
// sector yellow over the button's face from the top clockwise.
class RepairDrawn : public Repair {
 protected:
  RepairDrawn() : Repair({.window_w = 1024, .window_h = 576}) {}

  // The last frame's colour at `r` pixels from the gauge's centre, `deg` clockwise
  // from straight up.
  std::array<int, 3> at(double deg, double radius) {
    const int s = rt::application_surface();
    std::vector<unsigned char> px;
    EXPECT_TRUE(rt::surface_get_pixels(s, px));
    const int w = rt::surface_get_width(s), h = rt::surface_get_height(s);
    const rt::ViewState& v = rt::view_state();
    const double a = deg * M_PI / 180;
    const int ix = static_cast<int>((gauge->x + radius * std::sin(a) - v.view_x) * w / v.view_w);
    const int iy = static_cast<int>((gauge->y - radius * std::cos(a) - v.view_y) * h / v.view_h);
    if (ix < 0 || iy < 0 || ix >= w || iy >= h) return {-1, -1, -1};
    const unsigned char* p = &px[(static_cast<size_t>(iy) * w + ix) * 4];
    return {p[0], p[1], p[2]};
  }
};

TEST_F(RepairDrawn, TheRingGrowsClockwiseFromGreenToRedAndTheHoldSectorIsYellow) {
  r.h.step(120);  // the camera has taken up the car
  key_hits(1);
  auto c = at(30, 38);
  EXPECT_GT(c[1], 200) << "green at 30 degrees";
  EXPECT_LT(c[0], 160);
  c = at(200, 38);
  EXPECT_FALSE(c[1] > 200 && c[0] < 160) << "nothing past the first fifth";
  key_hits(4);
  c = at(340, 38);
  EXPECT_GT(c[0], 200) << "red before the top";
  EXPECT_LT(c[1], 100);
  c = at(180, 38);
  EXPECT_GT(c[0], 200) << "yellow half way";
  EXPECT_GT(c[1], 200);
  press();
  for (int f = 0; f < 60 && gauge->rep_progress < 0.3; ++f) r.h.step();
  ASSERT_NEAR(gauge->rep_progress, 1 / 3.0, 1e-9);
  r.h.step();
  c = at(60, 22);
  EXPECT_GT(c[1], 190) << "yellow over the face";
  EXPECT_LT(c[2], 100);
  c = at(200, 22);
  EXPECT_LT(c[1], 170) << "the face's own orange beyond the third";
  release();
  r.h.step();
}

// ---- the hint timer --------------------------------------------------------------------

TEST_F(Repair, TheHintComesTwoSecondsAfterTheGaugeShowsAndEveryEightWhileBroken) {
  r.h.key(rt::vk_numpad8);
  r.h.step();  // the gauge shows itself once the shown fraction is above 0
  ASSERT_TRUE(gauge->visible);
  EXPECT_EQ(gauge->alarm[0], 2 * fps());
  r.h.step(2 * fps() - 1);
  clear_others();
  r.h.step();
  EXPECT_EQ(gauge->alarm[0], -1) << "a hint made: no retry while the car runs";
  key_hits(4);
  ASSERT_EQ(car->brocken, 1);
  hint_now();
  r.h.step();
  EXPECT_EQ(gauge->alarm[0], 8 * fps());
}

TEST_F(TutorialRepair, TheFirstHintComesTenFramesAfterTheGaugeShowsAndComesBackEveryEight) {
  r.h.key(rt::vk_numpad8);
  r.h.step();
  ASSERT_TRUE(gauge->visible);
  EXPECT_EQ(gauge->alarm[0], 10);
  r.h.step(10);
  EXPECT_EQ(gauge->alarm[0], 8 * fps()) << "held until the repair";
}

TEST_F(Repair, ReleasingBeforeTheHoldIsDoneBringsTheHintBackAfterSevenSeconds) {
  key_hits(5);
  press();
  r.h.step(30);
  EXPECT_EQ(gauge->alarm[0], -1) << "a press cancels the hint";
  release();
  r.h.step();
  EXPECT_EQ(gauge->md, 0);
  EXPECT_EQ(gauge->alarm[0], 7 * fps() - 1);
  r.h.step(7 * fps() - 1);
  EXPECT_EQ(gauge->alarm[0], 8 * fps()) << "the hint ran again, the car still broken";
}

// The voice speaks the first time in a race; it ends by clearing the button's handle.
TEST_F(Repair, TheFirstHintSpeaksAndTheVoiceEndsByClearingItsHandle) {
  key_hits(1);
  hint_now();
  r.h.step();
  ASSERT_NE(gauge->help_voice, rt::noone);
  EXPECT_EQ(rc().help_voice, gauge->help_voice);
  EXPECT_EQ(playing_stream(r, rc().loaded_repair_help), 1);
  const int counter = gauge->brocken_counter;
  for (int f = 0; f < 30 * fps() && gauge->help_voice != rt::noone; ++f) r.h.step();
  EXPECT_EQ(gauge->help_voice, rt::noone);
  EXPECT_EQ(gauge->brocken_counter, counter) << "the callback does nothing else";
}

TEST_F(Repair, APressStopsTheHintVoiceAndAfterTheFirstRepairTheHintIsSilent) {
  key_hits(2);
  hint_now();
  r.h.step();
  const int voice = gauge->help_voice;
  ASSERT_NE(voice, rt::noone);
  tap();
  EXPECT_EQ(gauge->help_voice, rt::noone);
  EXPECT_EQ(pc::audio_playing(voice), 0);
  tap();  // the last hit: repaired
  EXPECT_EQ(rc().repair_help_cnt, 1);
  settle();
  key_hits(1);
  hint_now();
  r.h.step();
  EXPECT_EQ(gauge->help_voice, rt::noone);
  EXPECT_EQ(playing_stream(r, rc().loaded_repair_help), 0);
}

TEST_F(Repair, TheHintIsMadeOnTheButtonInFrontOfItAndFollowsIt) {
  key_hits(1);
  hint_now();
  r.h.step();
  rt::Instance* hint = r.h.world().find(gauge->help);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->depth, gauge->depth - 10);
  r.h.step(5);
  hint = r.h.world().find(gauge->help);
  ASSERT_NE(hint, nullptr);
  EXPECT_DOUBLE_EQ(hint->x, gauge->x);
  EXPECT_DOUBLE_EQ(hint->y, gauge->y);
  const int id = gauge->help;
  press();
  r.h.step();
  EXPECT_EQ(r.h.world().find(id), nullptr) << "a press removes the hint";
  release();
  r.h.step();
}

TEST_F(Repair, TheHintIsGoneWhenTheGaugeHides) {
  key_hits(1);
  hint_now();
  r.h.step();
  const int id = gauge->help;
  ASSERT_NE(r.h.world().find(id), nullptr);
  gauge->brocken_counter = 0;
  gauge->downgrade = 1;
  settle();
  r.h.step();
  EXPECT_FALSE(gauge->visible);
  EXPECT_EQ(r.h.world().find(id), nullptr);
  EXPECT_EQ(gauge->help, rt::noone);
}

TEST_F(TutorialRepair, TheFirstHintHoldsTheRaceUntilTheRepair) {
  // Needs the hint overlay and its freeze: until they exist neither does anything.
  // Another kind's first hint may hold the race already: let it go first.
  clear_others();
  if (rc().pause == 1) r.run([](pc::obj_race_control&) { pc::scr_unpause_after_help(); });
  key_hits(1);
  hint_now();
  r.h.step();
  EXPECT_EQ(rc().pause, 1);
  tap();
  EXPECT_EQ(rc().pause, 0);
}

// ---- taps and holds ---------------------------------------------------------------------

TEST_F(Repair, OneTapRepairsOneHitAndTheGaugeDrainsAndHides) {
  key_hits(1);
  ASSERT_TRUE(gauge->visible);
  press();
  r.h.step();
  EXPECT_EQ(gauge->brocken_counter, 0);
  EXPECT_EQ(gauge->downgrade, 1);
  EXPECT_EQ(rc().repair_help_cnt, 1);
  EXPECT_EQ(playing_stream(r, rc().loaded_repeared), 1);
  EXPECT_EQ(playing_stream(r, rc().loaded_repair), 1);
  release();
  r.h.step(5);
  EXPECT_EQ(gauge->perc_cur, 0);
  r.h.step();
  EXPECT_FALSE(gauge->visible);
  EXPECT_EQ(gauge->alarm[0], -1);
  EXPECT_EQ(gauge->downgrade, 0);
}

TEST_F(Repair, FourTapsLeaveABrokenCarWithOneHitAndTheFifthRepairsIt) {
  key_hits(5);
  ASSERT_EQ(car->brocken, 1);
  car->robber_finded = 1;
  for (int t = 1; t <= 4; ++t) {
    tap();
    settle();
    EXPECT_EQ(gauge->brocken_counter, 5 - t);
    EXPECT_NEAR(gauge->perc_cur, (5 - t) / 5.0, 1e-9);
    EXPECT_EQ(car->brocken, 1);
  }
  EXPECT_EQ(rc().repair_help_cnt, 0);
  tap();
  EXPECT_EQ(car->brocken, 0);
  EXPECT_EQ(car->snd_brocken, rt::noone);
  EXPECT_EQ(rt::skeleton_animation_get(*car), "idle") << "a chase is on";
  EXPECT_EQ(rc().repair_help_cnt, 1);
}

// The press takes a hit away and drains a fifth (4 frames); then every 0.4 s held adds
// a third, and the third step repairs the car.
TEST_F(Repair, HoldingRepairsInThreeStepsAfterTheDrain) {
  key_hits(5);
  press();
  r.h.step();
  EXPECT_EQ(gauge->md, 1);
  EXPECT_EQ(gauge->brocken_counter, 4);
  int f = 1;
  while (gauge->downgrade == 1 && f < 20) {
    r.h.step();
    ++f;
  }
  EXPECT_EQ(f, 4);
  const int step_frames = static_cast<int>(std::lround(0.4 * fps()));
  for (int s = 1; s <= 2; ++s) {
    r.h.step(step_frames - 1);
    EXPECT_NEAR(gauge->rep_progress, (s - 1) / 3.0, 1e-9);
    r.h.step();
    EXPECT_NEAR(gauge->rep_progress, s / 3.0, 1e-9);
    EXPECT_EQ(car->brocken, 1);
  }
  EXPECT_EQ(playing_stream(r, rc().loaded_repair), 1);
  r.h.step(step_frames);
  EXPECT_EQ(car->brocken, 0);
  EXPECT_EQ(gauge->brocken_counter, 0);
  EXPECT_EQ(rc().repair_help_cnt, 1);
  // Drained and hidden while still held; the hold ends with it.
  r.h.step(25);
  EXPECT_FALSE(gauge->visible);
  EXPECT_EQ(gauge->md, 0);
  EXPECT_EQ(gauge->rep_progress, 0);
  release();
  r.h.step();
  EXPECT_EQ(gauge->alarm[0], -1);
}

TEST_F(Repair, AHitDuringAHoldStartsItsProgressOver) {
  key_hits(3);
  press();
  r.h.step();
  for (int f = 0; f < 20 && gauge->downgrade == 1; ++f) r.h.step();
  r.h.step(24 + 24);
  ASSERT_NEAR(gauge->rep_progress, 2 / 3.0, 1e-9);
  ASSERT_NO_FATAL_FAILURE(obstacle_hit());
  EXPECT_EQ(gauge->rep_progress, 0);
  EXPECT_EQ(gauge->brocken_counter, 3);
  r.h.step(24);
  EXPECT_NEAR(gauge->rep_progress, 1 / 3.0, 1e-9) << "the hold goes on from nothing";
  release();
  r.h.step();
}

TEST_F(Repair, ATapOnAGaugeDrainingAfterARepairRepairsAgain) {
  key_hits(2);
  tap();
  tap();
  ASSERT_EQ(rc().repair_help_cnt, 1);
  ASSERT_TRUE(gauge->visible);
  ASSERT_EQ(gauge->downgrade, 1);
  tap();
  EXPECT_EQ(rc().repair_help_cnt, 2);
  EXPECT_EQ(gauge->brocken_counter, 0);
}

TEST_F(Repair, TheStationRepairsWithTheRepairSoundAndTheGaugeDrains) {
  key_hits(3);
  auto* st = r.h.world().create<pc::obj_race_p_station>(car->x + 100, car->y, rc().depth_road + 1);
  r.h.step();
  ASSERT_EQ(st->car_near, 1);
  EXPECT_EQ(gauge->brocken_counter, 0);
  EXPECT_EQ(gauge->downgrade, 1);
  EXPECT_EQ(playing_stream(r, rc().loaded_repair), 1);
  settle();
  r.h.step();
  EXPECT_EQ(gauge->perc_cur, 0);
  EXPECT_FALSE(gauge->visible);
}

// ---- the car's speed cap -------------------------------------------------------------------

// Three obstacle hits slow the car; once the slow-down is over its cap climbs to
// 13 (1 - 0.7 d) of the shown damage, and as two taps drain the gauge the cap
// follows it up, frame by frame (the car steps before its gauge: it reads the
// fraction the gauge showed at the end of the frame before).
TEST_F(Repair, TheCarsCapFollowsTheShownDamageAsItRisesAndDrains) {
  auto expect_cap_follows = [&](int frames, const char* what) {
    for (int f = 0; f < frames; ++f) {
      car->robber_finded = 1;
      const double d = std::clamp(gauge->perc_cur, 0.0, 1.0), before = car->max_speed;
      r.h.step();
      if (car->slowed == 1 || car->boosted == 1 || before >= 13) continue;
      EXPECT_NEAR(car->max_speed, std::clamp(before * 1.2, 1.0, 13 * (1 - 0.7 * d)), 1e-9) << what << " frame " << f;
    }
  };
  car->robber_finded = 1;
  for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(obstacle_hit());
  ASSERT_EQ(car->slowed, 1);
  expect_cap_follows(60, "rising");
  EXPECT_NEAR(gauge->perc_cur, 0.6, 0.01);
  EXPECT_NEAR(car->max_speed, 13 * (1 - 0.7 * gauge->perc_cur), 1e-9);
  press();
  expect_cap_follows(1, "pressed");
  release();
  expect_cap_follows(1, "released");
  press();
  expect_cap_follows(1, "pressed again");
  release();
  std::vector<double> caps;
  for (int f = 0; f < 10; ++f) {
    expect_cap_follows(1, "draining");
    caps.push_back(car->max_speed);
  }
  EXPECT_NEAR(gauge->perc_cur, 0.2, 1e-9);
  EXPECT_NEAR(car->max_speed, 13 * (1 - 0.7 * 0.2), 1e-9);
  EXPECT_GT(caps.back(), caps.front()) << "the cap rose with the drain";
}

}  // namespace
