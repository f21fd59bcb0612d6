// The boost pick-up: its height above the road, keeping clear of the banner, the
// touch area, the tap and what it does (also with a broken car or without a chase),
// the glow, the clean-up behind the camera and by clear_race, the hint's trigger and
// the hint pattern, and the desk key's boost beside the real one.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/view.h"
#include "platform/input/input.h"
#include "platform/services/os.h"
#include "race/help.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_car.h"
#include "race/obj_race_flash.h"
#include "race/obj_race_robber.h"
#include "race/spawn.h"
#include "race_fixture.h"
#include "services/obj_persistent_mediation.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"

namespace {

using pc::obj_race_flash;
using race_test::Race;
using race_test::RaceOptions;

// A display the size of the room: the banner is then 320 x 50 room units at the
// top centre of the view, x 352 to 672.
void room_sized_display() {
  pc::display_w = pc::game_w = 1024;
  pc::display_h = 576;
  pc::deltaW = 0;
}

// A pick-up laid by scr_create_flash on `g`, as a new piece gets it.
obj_race_flash* lay_on(Race& r, pc::obj_race_ground* g) {
  std::set<int> before;
  for (auto* f : r.h.world().all<obj_race_flash>()) before.insert(f->id);
  r.run([&](pc::obj_race_control&) { pc::scr_create_flash(g->id); });
  for (auto* f : r.h.world().all<obj_race_flash>())
    if (!before.count(f->id)) return f;
  return nullptr;
}

// The road piece (no tunnel floor) whose left end lies nearest to `px`.
pc::obj_race_ground* piece_near(Race& r, double px) {
  pc::obj_race_ground* best = nullptr;
  for (auto* g : r.pieces())
    if (g->tonel == 0 && (!best || std::fabs(g->x - px) < std::fabs(best->x - px))) best = g;
  return best;
}

// Sound instances playing `stream` now.
std::vector<pc::obj_sound*> playing(Race& r, int stream) {
  std::vector<pc::obj_sound*> out;
  for (auto* s : r.h.world().all<pc::obj_sound>())
    if (stream != rt::noone && s->stream == stream && pc::audio_playing(s->id)) out.push_back(s);
  return out;
}

int image_w(Race& r) { return rt::sprite_get_width(r.rc().spr_flash); }
int image_h(Race& r) { return rt::sprite_get_height(r.rc().spr_flash); }

// A race without its car: only the test moves the camera.
class Flashes : public race_test::BareRace {
 protected:
  Flashes() : BareRace(RaceOptions{.pixels = false}) { room_sized_display(); }
  // A pick-up on the piece nearest the view's middle, the view then moved so that
  // it stands at (vx, vy) in the view, clear of the banner.
  obj_race_flash* lay_in_view(double vx = 200, double vy = 300) {
    const rt::ViewState& v = rt::view_state();
    obj_race_flash* f = lay_on(r, piece_near(r, v.view_x + v.view_w / 2));
    if (f) Race::move_camera(f->x - vx, f->ystart - vy);
    return f;
  }
};

// ---- placement -------------------------------------------------------------------------

TEST_F(Flashes, OneHovers150AboveTheRoadLine25LeftOfItsPieceOnFlatRisingAndFallingRoad) {
  int flat = 0, rising = 0, falling = 0;
  std::set<int> seen;
  // The view moves on, so that the road goes on being laid, until every slope is met.
  for (int k = 0; k < 200 && !(flat && rising && falling); ++k) {
    const rt::ViewState& v = rt::view_state();
    Race::move_camera(v.view_x + 96, v.view_y);
    r.h.step(2);
    for (auto* g : r.pieces()) {
      if (g->tonel != 0 || !seen.insert(g->id).second) continue;
      obj_race_flash* f = lay_on(r, g);
      ASSERT_NE(f, nullptr);
      EXPECT_DOUBLE_EQ(f->x, g->x);
      EXPECT_NEAR(f->y, g->y + (-25) * g->shifty - 150, 1e-9) << "piece " << g->numb;
      EXPECT_DOUBLE_EQ(f->ystart, f->y);
      EXPECT_EQ(f->depth, rc.depth_flash);
      EXPECT_EQ(f->sprite_index, rc.spr_flash);
      if (std::fabs(g->shifty) < 1e-9) ++flat;
      if (g->shifty < -0.05) ++rising;  // y falls to the right: the road climbs
      if (g->shifty > 0.05) ++falling;
      r.h.world().destroy(f);
    }
  }
  EXPECT_GT(flat, 0);
  EXPECT_GT(rising, 0);
  EXPECT_GT(falling, 0);
  // Nothing is laid while the car heads for the station.
  rc.to_house = 1;
  EXPECT_EQ(lay_on(r, r.pieces().back()), nullptr);
}

TEST(FlashLaying, TheSchedulerLaysBoostsOnNewPieces) {
  Race r({.seed = 3, .pixels = false});
  std::set<int> seen;
  for (int f = 0; f < 1800; ++f) {
    r.h.step();
    for (auto* b : r.h.world().all<obj_race_flash>()) seen.insert(b->id);
  }
  EXPECT_GE(seen.size(), 2u);
}

// ---- the banner ------------------------------------------------------------------------

TEST_F(Flashes, TheBannerRectangleFollowsTheSystemTheKnownSizeAndTheScreen) {
  struct Case {
    const char* name;
    rt::Os os;
    double b_width, b_height;
    double display_w, display_h, game_w;
    double x0, x1, y1;
  };
  const Case cases[] = {
      {"desk, none known", rt::Os::desk, 0, 0, 1024, 576, 1024, 352, 672, 50},
      {"desk, a size known", rt::Os::desk, 400, 80, 1024, 576, 1024, 352, 672, 50},
      {"android", rt::Os::android, 400, 80, 1024, 576, 1024, 312, 712, 80},
      {"android, no height", rt::Os::android, 400, 0, 1024, 576, 1024, 352, 672, 50},
      {"android, no width", rt::Os::android, 0, 80, 1024, 576, 1024, 352, 672, 50},
      {"ios, 10 more each way", rt::Os::ios, 400, 80, 1024, 576, 1024, 307, 717, 90},
      {"ios, none known", rt::Os::ios, 0, 0, 1024, 576, 1024, 352, 672, 50},
      {"android, display twice the room", rt::Os::android, 400, 80, 2048, 1152, 1024, 412, 612, 40},
      // Wider than the room: the visible area starts 128 left of the room's edge and
      // the banner stays centred on its middle.
      {"desk, wide display", rt::Os::desk, 0, 0, 1280, 576, 1280, 480, 800, 50},
  };
  auto* med = r.h.world().find<pc::obj_persistent_mediation>(pc::mediation_obj);
  ASSERT_NE(med, nullptr);
  obj_race_flash* f = lay_in_view();
  ASSERT_NE(f, nullptr);
  for (const Case& c : cases) {
    rt::os_set(c.os);
    med->b_width = c.b_width;
    med->b_height = c.b_height;
    pc::display_w = c.display_w;
    pc::display_h = c.display_h;
    pc::game_w = c.game_w;
    pc::deltaW = (1024 - c.game_w) / 2;
    f->fit_banner();
    EXPECT_NEAR(f->x0, c.x0, 1e-9) << c.name;
    EXPECT_NEAR(f->x1, c.x1, 1e-9) << c.name;
    EXPECT_EQ(f->y0, 0) << c.name;
    EXPECT_NEAR(f->y1, c.y1, 1e-9) << c.name;
  }
  rt::os_set(rt::Os::desk);
  med->b_width = med->b_height = 0;
  room_sized_display();
}

TEST_F(Flashes, ARestBoxUnderTheBannerHoversJustBelowItAndReturnsWhenClear) {
  obj_race_flash* f = lay_in_view(512, 300);
  ASSERT_NE(f, nullptr);
  const int id = f->id;
  const double fx = f->x, rest = f->ystart, hw = image_w(r) / 2.0, hh = image_h(r) / 2.0;
  auto y_in_view_at = [&](double view_x, double view_y) {
    Race::move_camera(view_x, view_y);
    r.h.step();
    obj_race_flash* g = r.h.world().find<obj_race_flash>(id);
    EXPECT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->x, fx);  // never sideways
    return g ? g->y : 0;
  };
  const double below = 50 + hh + 8;  // from the view's top
  const double vx = fx - 512;
  // Its rest box reaches under the banner: just below the banner, wherever the view is.
  EXPECT_DOUBLE_EQ(y_in_view_at(vx, rest - 30), rest - 30 + below);
  EXPECT_DOUBLE_EQ(y_in_view_at(vx, rest - 40), rest - 40 + below);
  // The box's top just touching the banner's bottom edge, and just clear of it.
  EXPECT_DOUBLE_EQ(y_in_view_at(vx, rest - hh - 8 - 50), rest - hh - 8 - 50 + below);
  EXPECT_DOUBLE_EQ(y_in_view_at(vx, rest - hh - 8 - 50 - 0.5), rest);
  // Beside the banner (its left edge at 352 in the view): at rest again.
  EXPECT_DOUBLE_EQ(y_in_view_at(fx + hw + 8 - 352, rest - 30), rest - 30 + below);
  EXPECT_DOUBLE_EQ(y_in_view_at(fx + hw + 8 - 352 + 0.5, rest - 30), rest);
  // Right of it (its right edge at 672).
  EXPECT_DOUBLE_EQ(y_in_view_at(fx - hw - 8 - 672, rest - 30), rest - 30 + below);
  EXPECT_DOUBLE_EQ(y_in_view_at(fx - hw - 8 - 672 - 0.5, rest - 30), rest);
  // Far below the top.
  EXPECT_DOUBLE_EQ(y_in_view_at(vx, rest - 300), rest);
}

// ---- the touch area --------------------------------------------------------------------

TEST_F(Flashes, TheTouchAreaIsThreeWidthsByTwoHeightsAroundTheImage) {
  const double ax = 1.5 * image_w(r), ay = image_h(r);  // half extents of the area
  struct Case {
    double dx, dy;
    bool hit;
  };
  const Case cases[] = {
      {0, 0, true},
      {ax - 1, 0, true},       {ax + 1, 0, false},      {-(ax - 1), 0, true},      {-(ax + 1), 0, false},
      {0, ay - 1, true},       {0, ay + 1, false},      {0, -(ay - 1), true},      {0, -(ay + 1), false},
      {ax - 1, ay - 1, true},  {-(ax - 1), -(ay - 1), true}, {ax + 1, ay - 1, false},
  };
  for (const Case& c : cases) {
    obj_race_flash* f = lay_in_view(300, 300);
    ASSERT_NE(f, nullptr);
    const int id = f->id;
    r.h.step();
    const double fx = f->x, fy = f->y;
    const int taps = rc.flash_help_cnt;
    r.h.tap(0, fx + c.dx, fy + c.dy);
    const bool gone = r.h.world().find<obj_race_flash>(id) == nullptr;
    EXPECT_EQ(gone, c.hit) << c.dx << ", " << c.dy;
    EXPECT_EQ(rc.flash_help_cnt, taps + (c.hit ? 1 : 0)) << c.dx << ", " << c.dy;
    if (auto* left = r.h.world().find<obj_race_flash>(id)) r.h.world().destroy(left);
  }
}

// ---- the tap ---------------------------------------------------------------------------

// The real race: the car drives and the camera follows it.
class FlashTap : public ::testing::Test {
 protected:
  FlashTap() : r(RaceOptions{.pixels = false}) { room_sized_display(); }
  pc::obj_race_car& car() { return *r.h.first<pc::obj_race_car>(); }
  // A pick-up 300 ahead of the car (its own sort unless `platform`).
  obj_race_flash* lay_ahead(bool platform = false) {
    obj_race_flash* f = lay_on(r, piece_near(r, car().x + 300));
    if (f && platform) {
      auto* g = r.h.world().nearest<pc::obj_race_ground>(f->x, f->y);
      f->set_platform(g->y);
    }
    return f;
  }
  // Presses the pick-up where it is drawn and runs that frame.
  void press_on(obj_race_flash* f) {
    r.h.press(0, f->x, f->y);
    r.h.step();
  }
  Race r;
};

TEST_F(FlashTap, ATapPlaysItsSoundAndThePraiseVoiceCountsItsSortBoostsAndRemovesIt) {
  for (bool platform : {false, true}) {
    auto& rc = r.rc();
    car().robber_finded = 1;
    car().brocken = 0;
    car().boosted = 0;
    car().boost_counter = 0;
    obj_race_flash* f = lay_ahead(platform);
    ASSERT_NE(f, nullptr);
    const int id = f->id;
    // A hint voice is speaking: the tap cuts it short.
    int hint_voice = rt::noone;
    r.run([&](pc::obj_race_control& c) { hint_voice = c.help_voice = pc::voice_play(1, c.loaded_flash_help); });
    ASSERT_EQ(pc::audio_playing(hint_voice), 1);
    const int road = rc.flash_help_cnt, plat = rc.platform_flash_help_cnt;
    press_on(f);
    EXPECT_EQ(r.h.world().find<obj_race_flash>(id), nullptr) << platform;
    EXPECT_EQ(playing(r, rc.loaded_flash_activate).size(), 1u) << platform;
    auto praise = playing(r, rc.loaded_flash_insp);
    ASSERT_EQ(praise.size(), 1u) << platform;
    EXPECT_EQ(rc.help_voice, praise[0]->id);
    EXPECT_EQ(pc::audio_playing(hint_voice), 0) << platform;
    EXPECT_EQ(rc.flash_help_cnt, road + (platform ? 0 : 1));
    EXPECT_EQ(rc.platform_flash_help_cnt, plat + (platform ? 1 : 0));
    EXPECT_EQ(car().boosted, 1);
    EXPECT_NEAR(car().boost_counter, car().boost_timer, 1);
    r.h.release(0, 0, 0);
    r.h.step(160);  // 2.5 s of boost
    EXPECT_EQ(car().boosted, 0);
  }
}

TEST_F(FlashTap, ATapWithABrokenCarOrWithoutAChaseStillCountsAndGoesButGivesNoBoost) {
  struct Case {
    int brocken, robber_finded;
  };
  for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{1, 0}}) {
    auto& rc = r.rc();
    for (auto* s : r.h.world().all<pc::obj_sound>()) pc::audio_stop(s->id);
    car().brocken = c.brocken;
    car().robber_finded = c.robber_finded;
    car().boosted = 0;
    obj_race_flash* f = lay_ahead();
    ASSERT_NE(f, nullptr);
    const int id = f->id, taps = rc.flash_help_cnt;
    press_on(f);
    r.h.release(0, 0, 0);
    EXPECT_EQ(r.h.world().find<obj_race_flash>(id), nullptr) << c.brocken << c.robber_finded;
    EXPECT_EQ(playing(r, rc.loaded_flash_activate).size(), 1u) << c.brocken << c.robber_finded;
    EXPECT_EQ(playing(r, rc.loaded_flash_insp).size(), 1u) << c.brocken << c.robber_finded;
    EXPECT_EQ(rc.flash_help_cnt, taps + 1);
    EXPECT_EQ(car().boosted, 0) << c.brocken << c.robber_finded;
    r.h.step();
  }
}

TEST_F(FlashTap, TheDeskKeysBoostRunsOnUntilARealBoostGivesItACountdown) {
  auto clear_the_way = [&] {
    // Nothing on the road may end the boost early: no obstacle to hit, no robber to catch.
    r.h.world().destroy_all(pc::obj_race_byaka::static_kind());
    r.h.world().destroy_all(pc::obj_race_robber::static_kind());
  };
  clear_the_way();
  car().robber_finded = 1;
  r.h.key(rt::vk_numpad7);
  EXPECT_EQ(car().boosted, 1);
  EXPECT_EQ(car().boost_counter, 0);
  for (int i = 0; i < 120; ++i) {
    clear_the_way();
    r.h.step();
  }
  EXPECT_EQ(car().boosted, 1);
  obj_race_flash* f = lay_ahead();
  ASSERT_NE(f, nullptr);
  press_on(f);
  r.h.release(0, 0, 0);
  EXPECT_EQ(car().boosted, 1);
  EXPECT_NEAR(car().boost_counter, car().boost_timer, 1);
  int frames = 0;
  for (; frames < 400 && car().boosted == 1; ++frames) {
    clear_the_way();
    r.h.step();
  }
  EXPECT_NEAR(frames, car().boost_timer, 2);
}

// ---- the glow and the clean-up ---------------------------------------------------------

TEST_F(Flashes, TheGlowGrowsAndFadesInA20FramePulse) {
  obj_race_flash* f = lay_in_view();
  ASSERT_NE(f, nullptr);
  const int id = f->id;
  std::vector<double> s, a;
  for (int i = 0; i < 40; ++i) {
    r.h.step();
    f = r.h.world().find<obj_race_flash>(id);
    ASSERT_NE(f, nullptr);
    s.push_back(f->glow_s);
    a.push_back(f->glow_a);
  }
  for (int i = 0; i < 40; ++i) {
    EXPECT_GE(s[i], 0.8 - 1e-9);
    EXPECT_LT(s[i], 1.3 - 1e-9);
    EXPECT_GT(a[i], 1e-9);
    EXPECT_LE(a[i], 0.5 + 1e-9);
    if (i >= 20) {
      EXPECT_NEAR(s[i], s[i - 20], 1e-9) << i;
      EXPECT_NEAR(a[i], a[i - 20], 1e-9) << i;
    }
  }
}

TEST_F(Flashes, OneGoesMoreThan512BehindTheViewAndWithClearRace) {
  obj_race_flash* f = lay_in_view();
  ASSERT_NE(f, nullptr);
  const int id = f->id;
  const double fx = f->x, vy = rt::view_state().view_y;
  Race::move_camera(fx + 512, vy);
  r.h.step(2);
  EXPECT_NE(r.h.world().find<obj_race_flash>(id), nullptr);
  Race::move_camera(fx + 513, vy);
  r.h.step();
  EXPECT_EQ(r.h.world().find<obj_race_flash>(id), nullptr);
  Race::move_camera(fx - 200, vy);
  ASSERT_NE(lay_in_view(), nullptr);
  r.run([](pc::obj_race_control& c) { c.clear_race(); });
  EXPECT_EQ(r.h.count<obj_race_flash>(), 0);
}

// ---- the hint --------------------------------------------------------------------------

TEST(FlashHint, ItsSortsCounterDecidesAtCreationWhetherItWillHint) {
  struct Case {
    bool tutorial, platform;
    int road_taps, platform_taps;
    int helped;
  };
  const Case cases[] = {
      {false, false, 0, 0, 0}, {false, false, 1, 0, 1}, {false, false, 0, 1, 0},
      {true, false, 1, 0, 0},  {false, true, 0, 0, 0},  {false, true, 0, 1, 1},
      {false, true, 1, 0, 0},  {true, true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    Race r({.tutorial = c.tutorial, .pixels = false});
    r.rc().flash_help_cnt = c.road_taps;
    r.rc().platform_flash_help_cnt = c.platform_taps;
    obj_race_flash* f = lay_on(r, r.pieces().back());
    ASSERT_NE(f, nullptr);
    if (c.platform) {
      f->set_platform(400);
      EXPECT_EQ(f->platform, 1);
      EXPECT_DOUBLE_EQ(f->ystart, 200);
    }
    EXPECT_EQ(f->helped, c.helped) << c.tutorial << c.platform << c.road_taps << c.platform_taps;
  }
}

TEST_F(FlashTap, TheHintIsDueOnlyAheadOfTheCarInAChaseAndNotAtTheStation) {
  struct Case {
    const char* name;
    int robber_finded, stop;
    double ahead;
    bool due;
  };
  const Case cases[] = {
      {"ahead in a chase", 1, 0, 300, true},
      {"no chase", 0, 0, 300, false},
      {"at the station", 1, 1, 300, false},
      {"behind the car", 1, 0, -150, false},
  };
  // The timer run by hand: a car standing at the station would end its level.
  for (const Case& c : cases) {
    obj_race_flash* f = lay_on(r, piece_near(r, car().x + c.ahead));
    ASSERT_NE(f, nullptr);
    car().robber_finded = c.robber_finded;
    car().stop = c.stop;
    r.h.world().run_handler(f, [](rt::Instance& i) { i.on_alarm(0); });
    car().stop = 0;
    EXPECT_EQ(f->helped, c.due ? 1 : 0) << c.name;
    r.h.world().destroy(f);
    for (auto* s : r.h.world().all<pc::obj_sound>()) pc::audio_stop(s->id);
    r.rc().help_voice = rt::noone;
  }
  // Not due: tried again every frame while the car is in range, and due once a chase is on.
  car().robber_finded = 0;
  obj_race_flash* f = lay_on(r, piece_near(r, car().x + 400));
  ASSERT_NE(f, nullptr);
  const int id = f->id;
  r.h.step(3);
  f = r.h.world().find<obj_race_flash>(id);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->helped, 0);
  EXPECT_EQ(f->alarm[0], 1);
  car().robber_finded = 1;
  r.h.step();
  EXPECT_EQ(r.h.world().find<obj_race_flash>(id)->helped, 1);
}

TEST_F(FlashTap, TheHintIsDueOnlyWithin07RoomWidthsOr04OnAPlatform) {
  struct Case {
    bool platform;
    double ahead;
    bool due;
  };
  const double wr = r.h.world().room_width();
  // Ahead by the distances between the origins, give or take a piece and the
  // pick-up's height above the car.
  const Case cases[] = {{false, 0.5 * wr, true}, {false, 0.9 * wr, false}, {true, 0.2 * wr, true},
                        {true, 0.6 * wr, false}};
  for (const Case& c : cases) {
    car().robber_finded = 1;
    obj_race_flash* f = lay_on(r, piece_near(r, car().x + c.ahead));
    ASSERT_NE(f, nullptr);
    if (c.platform) f->set_platform(f->ystart + 150);
    const int id = f->id;
    r.h.step(2);  // the car closes in by a few pixels a frame
    f = r.h.world().find<obj_race_flash>(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->helped, c.due ? 1 : 0) << c.platform << " " << c.ahead;
    r.h.world().destroy(f);
    for (auto* s : r.h.world().all<pc::obj_sound>()) pc::audio_stop(s->id);
    r.rc().help_voice = rt::noone;
  }
}

// The hint pattern for both sorts: whether the hint, its voice and the freeze come,
// and when the timer tries again. Needs the hint overlay itself.
struct Pattern {
  bool platform, tutorial;
  int taps;  // of its sort before it is due
  bool other_hint;  // another hint shows
  bool hint, voice, freeze;
  double retry_s;  // the timer afterwards, seconds (0: not set)
};

class FlashHintPattern : public ::testing::TestWithParam<Pattern> {};

TEST_P(FlashHintPattern, HintVoiceFreezeAndRetry) {
  const Pattern& p = GetParam();
  Race r({.tutorial = p.tutorial, .pixels = false});
  // Skipped until the hint overlay is built; this branch has only its declared calls.
  room_sized_display();
  auto& rc = r.rc();
  auto* car = r.h.first<pc::obj_race_car>();
  r.h.world().destroy_all(obj_race_flash::static_kind());  // the tutorial lays its own
  car->robber_finded = 1;
  (p.platform ? rc.platform_flash_help_cnt : rc.flash_help_cnt) = p.taps;
  int other = rt::noone;
  if (p.other_hint) r.run([&](pc::obj_race_control&) { other = pc::help_set({.hold = 600}); });
  obj_race_flash* f = lay_on(r, piece_near(r, car->x + 300));
  ASSERT_NE(f, nullptr);
  if (p.platform) f->set_platform(f->ystart + 150);
  f->helped = 0;  // made before the first tap of its sort
  const int id = f->id;
  r.h.step(2);
  f = r.h.world().find<obj_race_flash>(id);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->helped, 1);
  const int hint = f->help;
  EXPECT_EQ(r.h.world().find(hint) != nullptr, p.hint);
  if (rt::Instance* h = r.h.world().find(hint)) {
    EXPECT_EQ(h->depth, f->depth - 10);
  }
  // Without its own hint the other one stays.
  if (p.other_hint && !p.hint) {
    EXPECT_NE(r.h.world().find(other), nullptr);
  }
  EXPECT_EQ(!playing(r, rc.loaded_flash_help).empty(), p.voice);
  if (p.voice) {
    EXPECT_EQ(rc.help_voice, f->help_voice);
  }
  EXPECT_EQ(rc.pause, p.freeze ? 1 : 0);
  if (p.retry_s > 0)
    EXPECT_NEAR(f->alarm[0], p.retry_s * r.h.world().room_speed(), 3);
  else
    EXPECT_LT(f->alarm[0], 0);
  if (rt::Instance* h = r.h.world().find(hint)) {
    EXPECT_DOUBLE_EQ(h->x, f->x);  // kept at the pick-up
    EXPECT_DOUBLE_EQ(h->y, f->y);
  }
  // The tap ends a freeze and takes the hint away.
  r.h.press(0, f->x, f->y);
  r.h.step();
  EXPECT_EQ(rc.pause, 0);
  EXPECT_EQ(r.h.world().find(hint), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sorts, FlashHintPattern,
    ::testing::Values(
        //      platform tutorial taps other  hint   voice  freeze retry
        Pattern{false, true, 0, false, true, true, true, 8},
        Pattern{false, true, 1, false, true, true, false, 0},
        Pattern{false, true, 2, false, true, false, false, 0},
        Pattern{false, false, 0, false, true, true, false, 0},
        Pattern{false, false, 1, false, true, false, false, 0},
        Pattern{false, false, 0, true, false, false, false, 3},
        Pattern{false, true, 0, true, true, true, true, 8},
        Pattern{true, true, 0, false, true, true, true, 8},
        Pattern{true, true, 1, false, true, true, false, 0},
        Pattern{true, false, 0, false, true, true, false, 0},
        Pattern{true, false, 2, false, true, false, false, 0},
        Pattern{true, false, 0, true, false, false, false, 3}));

}  // namespace
