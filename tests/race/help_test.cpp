// Hand hints, the spotlight and the race freeze: a hint's life in each mode, the
// 5-s repeat, solo, a tap through the hand, the spotlight's states and drawing, the
// freeze on a slope, the hint voice during a freeze, and the obstacle's hint pattern.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/view.h"
#include "platform/fx/path.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "race/help.h"
#include "race/obj_help.h"
#include "race/obj_help_circle.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_car.h"
#include "race/obj_race_robber.h"
#include "race/spawn.h"
#include "race_fixture.h"
#include "shell/obj_block_make.h"
#include "shell/obj_sound.h"

namespace {

using pc::HintRequest;
using pc::obj_help;
using pc::obj_help_circle;
using pc::obj_race_byaka;
using race_test::Race;
using race_test::RaceOptions;

pc::HintRequest click_at(double x, double y, int target = -4) {
  HintRequest r;
  r.target_x = r.end_x = x;
  r.target_y = r.end_y = y;
  r.target_obj = target;
  r.click = r.on_target = r.destroy = 1;
  r.hold = 1;
  return r;
}

// Frames until the hint is gone (at most `limit`).
int lifetime(Race& r, int hint, int limit = 2000) {
  int n = 0;
  while (r.h.world().exists(hint) && n < limit) {
    r.h.step();
    ++n;
  }
  return n;
}

// Frames the hint spends following its path, from the frame it sets off.
int path_frames(Race& r, int hint) {
  auto& w = r.h.world();
  for (int i = 0; i < 600 && rt::path_index(hint) == rt::noone; ++i) r.h.step();
  int n = 0;
  while (w.exists(hint) && rt::path_index(hint) != rt::noone && n < 600) {
    r.h.step();
    ++n;
  }
  return n;
}

class Hints : public race_test::BareRace {
 protected:
  Hints() : BareRace(RaceOptions{.pixels = false}) {}
  rt::World& w() { return r.h.world(); }
  // The view's middle: where nothing of the race moves.
  double mid_x() { return rt::view_state().view_x + rt::view_state().view_w / 2; }
  double mid_y() { return rt::view_state().view_y + rt::view_state().view_h / 2; }
};

class TutorialHints : public race_test::BareRace {
 protected:
  TutorialHints() : BareRace(RaceOptions{.tutorial = true, .pixels = false}) {}
};

// ---- a hint's life ------------------------------------------------------------------

// Hold 1: a frame of waiting, 10 of fade-in, the taps (83 frames in the tutorial,
// 91 otherwise, the first on the last fade-in frame), 7 of fade-out.
TEST_F(Hints, AClickHintLivesAbout108FramesAndTapsTwice) {
  const int id = pc::help_set(click_at(mid_x(), mid_y()));
  auto* hint = w().find<obj_help>(id);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->depth, -1000);
  EXPECT_DOUBLE_EQ(hint->x, mid_x());
  EXPECT_TRUE(hint->visible);
  EXPECT_EQ(hint->image_alpha, 0);
  std::vector<int> frames;
  int n = 0;
  while (w().exists(id) && n < 300) {
    r.h.step();
    ++n;
    if (auto* h = w().find<obj_help>(id); h && h->image_alpha == 1) frames.push_back(static_cast<int>(h->image_index));
  }
  EXPECT_EQ(n, 108);
  int presses = 0;
  for (size_t i = 1; i < frames.size(); ++i) presses += frames[i - 1] == 0 && frames[i] == 1;
  EXPECT_EQ(presses, 2);
}

TEST_F(TutorialHints, InTheTutorialAClickHintLivesAbout100FramesAndTapsFourTimes) {
  auto& w = r.h.world();
  const int id = pc::help_set(click_at(500, 300));
  std::vector<int> frames;
  int n = 0;
  while (w.exists(id) && n < 300) {
    r.h.step();
    ++n;
    if (auto* h = w.find<obj_help>(id); h && h->image_alpha == 1) frames.push_back(static_cast<int>(h->image_index));
  }
  EXPECT_EQ(n, 100);
  int presses = 0;
  for (size_t i = 1; i < frames.size(); ++i) presses += frames[i - 1] == 0 && frames[i] == 1;
  EXPECT_EQ(presses, 4);
}

TEST_F(Hints, TheDefaultHoldIsSixSecondsAndTheTapScriptIsFreedWithTheHint) {
  HintRequest req = click_at(mid_x(), mid_y());
  req.hold = -1;
  const test::Holdings before = test::holdings(w());
  const int id = pc::help_set(req);
  EXPECT_EQ(lifetime(r, id), 360 + 107);
  EXPECT_EQ(test::holdings(w()).lists_and_maps, before.lists_and_maps);
}

// A fly-in takes 25 ln 3 frames and a drag 50 ln 2, however far they go.
struct PathCase {
  double dx, dy;
};
class HintPaths : public Hints, public ::testing::WithParamInterface<PathCase> {};

TEST_P(HintPaths, AFlyInTakes27FramesAndADrag35WhateverTheDistance) {
  const PathCase c = GetParam();
  HintRequest req;
  req.target_x = mid_x();
  req.target_y = mid_y();
  req.end_x = mid_x() + c.dx;
  req.end_y = mid_y() + c.dy;
  req.hold = 1;
  req.destroy = 1;
  const int id = pc::help_set(req);
  auto* hint = w().find<obj_help>(id);
  EXPECT_DOUBLE_EQ(hint->x, r.h.world().room_width() / 2.0) << "below the screen";
  EXPECT_DOUBLE_EQ(hint->y, pc::deltaH + pc::game_h + 100);
  EXPECT_NEAR(path_frames(r, id), 27, 1) << "fly-in";
  EXPECT_NEAR(hint->x, req.target_x, 1e-6);
  EXPECT_NEAR(hint->y, req.target_y, 1e-6);
  EXPECT_EQ(hint->image_index, 1) << "arrived, pressing";
  EXPECT_NEAR(path_frames(r, id), 35 + 0, 1) << "drag";
  EXPECT_NEAR(hint->x, req.end_x, 1e-6);
  EXPECT_NEAR(hint->y, req.end_y, 1e-6);
  EXPECT_EQ(hint->image_index, 0) << "lifted";
  // A second after the drag it fades out (7 frames) and is gone.
  EXPECT_NEAR(lifetime(r, id), 60 + 7, 1);
}

INSTANTIATE_TEST_SUITE_P(Distances, HintPaths,
                         ::testing::Values(PathCase{40, 0}, PathCase{300, -100}, PathCase{-400, 150}));

// The on-target drag carries the target's image and hides the target meanwhile.
TEST_F(Hints, AnOnTargetDragCarriesTheTargetAndRepeatsFiveSecondsLater) {
  pc::obj_race_byaka* target = nullptr;
  r.run([&](pc::obj_race_control&) {
    auto* g = r.h.world().nearest<pc::obj_race_ground>(mid_x(), mid_y());
    pc::scr_create_byaka(g->id, "box", 0);
  });
  target = w().all<obj_race_byaka>().back();
  HintRequest req;
  req.target_x = target->x;
  req.target_y = target->y;
  req.end_x = target->x + 200;
  req.end_y = target->y - 50;
  req.target_obj = target->id;
  req.on_target = 1;
  req.hold = 1;
  const int id = pc::help_set(req);
  auto* hint = w().find<obj_help>(id);
  EXPECT_DOUBLE_EQ(hint->x, target->x) << "it starts at the target";
  r.h.step(11);  // waiting and fade-in
  EXPECT_EQ(hint->image_alpha, 1);
  EXPECT_TRUE(target->visible);
  r.h.step(30);  // half a second: the drag begins
  EXPECT_EQ(hint->move_target, 1);
  EXPECT_EQ(hint->image_index, 1);
  EXPECT_FALSE(target->visible);
  EXPECT_NEAR(path_frames(r, id), 35, 1);
  EXPECT_EQ(hint->image_index, 0);
  r.h.step(60);  // a second after the drag: the target is back and the hand fades
  EXPECT_TRUE(target->visible);
  EXPECT_EQ(hint->move_target, 0);
  EXPECT_EQ(hint->hide, 1);
  r.h.step(7);
  ASSERT_TRUE(w().exists(id)) << "destroy 0: it comes again";
  EXPECT_EQ(hint->show, 1);
  EXPECT_NEAR(hint->hold, 300, 1);
  EXPECT_DOUBLE_EQ(hint->x, target->x) << "back at its start";
  r.h.step(300);
  EXPECT_GT(hint->image_alpha, 0) << "fading in again";
}

// A plain picture to drag: a red square 100 across.
class obj_drag_target : public rt::Instance {
  RT_OBJECT(obj_drag_target, rt::Instance)
 public:
  void on_create() override {
    sprite_index = rt::sprite_builtin("spr_dot");
    image_xscale = image_yscale = 100;
    image_blend = rt::make_colour_rgb(255, 0, 0);
  }
};

// The last drawn world frame at a room point.
std::array<int, 3> world_pixel(double room_x, double room_y) {
  const rt::ViewState& v = rt::view_state();
  const int surf = rt::application_surface();
  std::vector<unsigned char> px;
  rt::surface_get_pixels(surf, px);
  const int sw = rt::surface_get_width(surf), sh = rt::surface_get_height(surf);
  const int ix = static_cast<int>((room_x - v.view_x) * sw / v.view_w);
  const int iy = static_cast<int>((room_y - v.view_y) * sh / v.view_h);
  if (px.empty() || ix < 0 || iy < 0 || ix >= sw || iy >= sh) return {-1, -1, -1};
  const unsigned char* p = &px[(static_cast<size_t>(iy) * sw + ix) * 4];
  return {p[0], p[1], p[2]};
}

TEST(HintDrawing, WhileDraggedTheTargetIsDrawnAtTheHandAndNotAtItsPlace) {
  Race r;
  r.remove_car();
  auto& w = r.h.world();
  const rt::ViewState& v = rt::view_state();
  // In the sky, clear of the road and the corner button.
  auto* t = w.create<obj_drag_target>(v.view_x + 300, v.view_y + 150, -30);
  HintRequest req;
  req.target_x = t->x;
  req.target_y = t->y;
  req.end_x = t->x + 400;
  req.end_y = t->y + 20;
  req.target_obj = t->id;
  req.on_target = 1;
  req.hold = 0;
  const int id = pc::help_set(req);
  r.h.step(11 + 30 + 17);  // fade-in, half a second, half the drag
  auto* hint = w.find<obj_help>(id);
  ASSERT_EQ(hint->move_target, 1);
  // Left of the fingertip the pressing hand is clear: the target shows there.
  const auto at_hand = world_pixel(hint->x - 40, hint->y + 5);
  const auto at_home = world_pixel(t->x - 40, t->y + 5);
  const std::array<int, 3> face = {255, 0, 0};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(at_hand[i], face[i], 30) << i;
  int off = 0;
  for (int i = 0; i < 3; ++i) off += std::abs(at_home[i] - face[i]);
  EXPECT_GT(off, 60) << "its own place shows what lies behind it";
}

TEST_F(Hints, ASoloHintRemovesTheOthersAndGivesTheirTargetsBackTheirLooks) {
  auto* marker = w().create<pc::obj_race_byaka>(mid_x(), mid_y(), 0);
  HintRequest drag;
  drag.target_x = drag.end_x = mid_x();
  drag.target_y = drag.end_y = mid_y();
  drag.target_obj = marker->id;
  drag.on_target = 1;
  drag.hold = 0;
  drag.solo = 0;
  const int first = pc::help_set(drag);
  const int second = pc::help_set(drag);  // not solo: both stay
  EXPECT_TRUE(w().exists(first));
  EXPECT_TRUE(w().exists(second));
  marker->visible = false;  // as a drag leaves it
  const int third = pc::help_set(click_at(mid_x(), mid_y()));
  EXPECT_FALSE(w().exists(first));
  EXPECT_FALSE(w().exists(second));
  EXPECT_TRUE(w().exists(third));
  EXPECT_TRUE(marker->visible);
  pc::help_remove();
  EXPECT_EQ(r.h.count<obj_help>(), 0);
}

TEST_F(Hints, DimmersAndTheRaceClearTakeTheHintsAndTheSpotlightAway) {
  pc::help_set(click_at(mid_x(), mid_y()));
  pc::make_block(512, 288, -50, true);
  EXPECT_EQ(r.h.count<obj_help>(), 0) << "a dialog never opens over a hint";
  pc::help_set(click_at(mid_x(), mid_y()));
  pc::set_help_circle(100, 100, 0.5, 0.2);
  ASSERT_EQ(r.h.count<obj_help_circle>(), 1);
  EXPECT_GT(r.race_objects(), 0);
  r.run([](pc::obj_race_control& c) { c.clear_race(); });
  EXPECT_EQ(r.h.count<obj_help>(), 0);
  EXPECT_EQ(r.h.count<obj_help_circle>(), 0);
  EXPECT_EQ(r.race_objects(), 0);
}

// ---- the spotlight -------------------------------------------------------------------

TEST_F(Hints, TheSpotlightNarrowsInPulsesAndFadesAndThereIsNeverMoreThanOne) {
  const int id = pc::set_help_circle(300, 200, 0.5, 0.2);
  auto* c = w().find<obj_help_circle>(id);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->depth, -100);
  EXPECT_EQ(c->state, obj_help_circle::State::circle_narrow_down);
  EXPECT_DOUBLE_EQ(c->circle_radius, 0.2);
  EXPECT_NE(c->curv, rt::noone) << "the pulse curve";
  EXPECT_GE(c->curv_idle_channel, 0);
  // A direct second one goes at once.
  w().create<obj_help_circle>(0, 0, -100);  // gone at once: not to be touched
  EXPECT_EQ(r.h.count<obj_help_circle>(), 1);
  EXPECT_EQ(w().first<obj_help_circle>(), c);
  int frames = 0;
  while (c->state == obj_help_circle::State::circle_narrow_down && frames < 100) {
    r.h.step();
    ++frames;
  }
  EXPECT_EQ(frames, 34);
  EXPECT_DOUBLE_EQ(c->alpha, 0.5);
  // The pulse: a 50-frame loop between the minimum and a little more.
  double lo = 1, hi = 0;
  std::vector<double> radii;
  for (int i = 0; i < 100; ++i) {
    r.h.step();
    radii.push_back(c->circle_radius);
    lo = std::min(lo, c->circle_radius);
    hi = std::max(hi, c->circle_radius);
  }
  EXPECT_NEAR(lo, 0.2, 1e-3);
  EXPECT_GT(hi, 0.22);
  EXPECT_LE(hi, 0.2 + 1.0 / 5);
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(radii[i], radii[i + 50], 1e-9) << i;
  // A new request while one shows only starts its fade; none while it fades.
  EXPECT_EQ(pc::set_help_circle(10, 10, 0.5, 0.2), rt::noone);
  EXPECT_EQ(c->state, obj_help_circle::State::destroying);
  r.h.step(3);
  EXPECT_EQ(pc::set_help_circle(10, 10, 0.5, 0.2), rt::noone);
  r.h.step(7);
  EXPECT_EQ(r.h.count<obj_help_circle>(), 0) << "gone within 10 frames";
  EXPECT_NE(pc::set_help_circle(10, 10, 0.5, 0.2), rt::noone);
}

// Window pixels of the next frame, in room coordinates of the visible area.
struct Frame {
  std::vector<unsigned char> px;
  int w = 0, h = 0;
  int grey(double room_x, double room_y) const {
    const int ix = static_cast<int>((room_x - pc::deltaW) * w / pc::game_w);
    const int iy = static_cast<int>((room_y - pc::deltaH) * h / pc::game_h);
    const unsigned char* p = &px[(static_cast<size_t>(iy) * w + ix) * 4];
    return p[0] + p[1] + p[2];
  }
};
Frame next_frame(Race& r) {
  Frame f;
  rt::display_keep_next_frame();
  r.h.step();
  EXPECT_TRUE(rt::display_get_pixels(f.px, f.w, f.h));
  return f;
}

// Drawn last of all, over the GUI too: dark outside the circle, clear inside, on a
// wide display and a tall one alike.
class SpotlightDrawing : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SpotlightDrawing, DarkensTheWholeVisibleAreaButTheCircle) {
  const auto [ww, wh] = GetParam();
  Race r({.window_w = ww, .window_h = wh});
  r.h.world().destroy_all<pc::obj_race_robber>();
  r.rc().robber_create_counter = 1000000;
  r.h.step(30);
  const Frame before = next_frame(r);
  // At a quarter of the area across and down, in view units.
  const double cx = pc::game_w / 4, cy = pc::game_h / 3;
  pc::set_help_circle(cx, cy, 0.5, 0.2);
  r.h.step(60);
  auto* car = r.h.first<pc::obj_race_car>();
  ASSERT_NE(car, nullptr);
  const Frame lit = next_frame(r);
  // The camera moves with the car: compare screen places through the view.
  auto room = [](double gx, double gy) {
    return std::pair{gx + pc::deltaW, gy + pc::deltaH};
  };
  const std::pair<double, double> spots[] = {room(2, 2), room(pc::game_w - 3, pc::game_h - 3),
                                             room(pc::game_w - 3, 2), room(2, pc::game_h - 3)};
  for (auto [sx, sy] : spots) {
    // Every corner: half as bright as the same place unlit (give or take what moved).
    EXPECT_LT(lit.grey(sx, sy), before.grey(sx, sy) * 0.6 + 8) << sx << "," << sy;
  }
  auto [ix, iy] = room(cx, cy);
  EXPECT_GT(lit.grey(ix, iy), before.grey(ix, iy) * 0.85 - 8) << "clear at the centre";
}

INSTANTIATE_TEST_SUITE_P(Displays, SpotlightDrawing,
                         ::testing::Values(std::pair{256, 144}, std::pair{320, 140}, std::pair{240, 180}));

// ---- the freeze ---------------------------------------------------------------------

// A plain race with its car running: the first frame on which the car climbs or
// drops a slope of at least `deg` degrees with a wheel on the road.
bool drive_to_slope(Race& r, double deg) {
  for (int f = 0; f < 3000; ++f) {
    r.h.step();
    auto* car = r.h.first<pc::obj_race_car>();
    if (car && car->grounded == 1 && std::fabs(car->image_angle) >= deg && rt::phy_speed_x(car) > 2) return true;
  }
  return false;
}

TEST(HintFreeze, ACarFrozenOnASlopeNeitherMovesNorTurnsAndGoesOnAtItsSpeed) {
  Race r({.seed = 5, .pixels = false});
  ASSERT_TRUE(drive_to_slope(r, 4));
  auto* car = r.h.first<pc::obj_race_car>();
  const int car_id = car->id;
  const double vx = rt::phy_speed_x(car), vy = rt::phy_speed_y(car), rot = rt::phy_rotation(car);
  const double img = car->image_speed;
  r.run([&](pc::obj_race_control&) { pc::scr_pause_for_help(car->x + 100, car->y); });
  EXPECT_EQ(r.rc().pause, 1);
  EXPECT_EQ(r.h.count<obj_help_circle>(), 1);
  EXPECT_DOUBLE_EQ(car->pause_rot, rot);
  EXPECT_DOUBLE_EQ(car->pause_speed_x, vx);
  // The wheels settle against the held body in the first frames.
  r.h.step(10);
  const double x0 = car->x, y0 = car->y, a0 = car->image_angle;
  std::vector<std::pair<int, double>> robbers;
  for (auto* rb : r.h.world().all<pc::obj_race_robber>()) robbers.push_back({rb->id, rb->x});
  double worst = 0, worst_turn = 0;
  for (int f = 0; f < 300; ++f) {
    r.h.step();
    worst = std::max(worst, std::hypot(car->x - x0, car->y - y0));
    worst_turn = std::max(worst_turn, std::fabs(car->image_angle - a0));
  }
  EXPECT_LT(worst, 0.5) << "no motion";
  EXPECT_LT(worst_turn, 0.1) << "no turn";
  for (auto [id, rx] : robbers)
    if (auto* rb = r.h.world().find<pc::obj_race_robber>(id)) {
      EXPECT_DOUBLE_EQ(rb->x, rx);
      EXPECT_EQ(rb->image_speed, 0);
    }
  // A second freeze changes nothing.
  const double saved = car->pause_speed_x;
  r.run([&](pc::obj_race_control&) { pc::scr_pause_for_help(0, 0); });
  EXPECT_DOUBLE_EQ(car->pause_speed_x, saved);
  r.run([](pc::obj_race_control&) { pc::scr_unpause_after_help(); });
  ASSERT_EQ(r.h.world().find<pc::obj_race_car>(car_id), car);
  EXPECT_EQ(r.rc().pause, 0);
  EXPECT_DOUBLE_EQ(rt::phy_speed_x(car), vx);
  EXPECT_DOUBLE_EQ(rt::phy_speed_y(car), vy);
  EXPECT_DOUBLE_EQ(car->image_speed, img);
  EXPECT_EQ(r.h.world().first<obj_help_circle>()->state, obj_help_circle::State::destroying);
  r.h.step(30);
  EXPECT_GT(car->x, x0 + 30) << "on its way again";
  EXPECT_EQ(r.h.count<obj_help_circle>(), 0);
}

// ---- the obstacle's hint ------------------------------------------------------------

// The controller's sound instances that play now and are not paused.
std::vector<pc::obj_sound*> audible(Race& r) {
  std::vector<pc::obj_sound*> out;
  for (auto* s : r.h.world().all<pc::obj_sound>())
    if (s->sound >= 0 && rt::audio_is_playing(s->sound) && !rt::audio_is_paused(s->sound)) out.push_back(s);
  return out;
}

// Every obstacle of the scripted road goes; one of ours lies 400 px ahead of the car.
// Its handle, -4 without a car.
int obstacle_ahead(Race& r) {
  auto& w = r.h.world();
  w.destroy_all<obj_race_byaka>();
  auto* car = r.h.first<pc::obj_race_car>();
  if (!car) return rt::noone;
  const double at = car->x + 400;
  r.run([&](pc::obj_race_control&) {
    pc::scr_create_byaka(w.nearest<pc::obj_race_ground>(at, car->y)->id, "box", 1);
  });
  return w.all<obj_race_byaka>().back()->id;
}

// The tutorial's first obstacle near the car freezes the race under its hint; the
// voice is heard through the freeze, and hand and voice come back every 8 s.
TEST(ObstacleHint, TheTutorialsFirstObstacleHoldsTheRaceAndItsVoiceIsHeardAndRepeated) {
  Race r({.tutorial = true, .pixels = false});
  auto& w = r.h.world();
  const int byaka = obstacle_ahead(r);
  ASSERT_NE(byaka, rt::noone);
  int f = 0;
  while (r.rc().pause == 0 && f++ < 240) {
    r.h.step();
    if (!w.exists(byaka)) break;
  }
  ASSERT_TRUE(w.exists(byaka));
  ASSERT_EQ(r.rc().pause, 1);
  auto* b = w.find<obj_race_byaka>(byaka);
  ASSERT_TRUE(w.exists(b->help));
  EXPECT_EQ(w.find(b->help)->depth, b->depth - 10);
  EXPECT_EQ(r.h.count<obj_help_circle>(), 1);
  const int voice = r.rc().help_voice;
  ASSERT_TRUE(w.exists(voice));
  EXPECT_EQ(b->help_voice, voice);
  // The voice alone is heard; the music and the engine wait.
  const auto heard = audible(r);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]->id, voice);
  const int snd = w.find<pc::obj_sound>(voice)->sound;
  const double pos = rt::audio_sound_get_track_position(snd);
  r.h.step(30);
  EXPECT_GT(rt::audio_sound_get_track_position(snd), pos + 0.3);
  for (auto* s : audible(r)) EXPECT_EQ(s->id, voice);
  // It ends; 8 s after the hint the hand and the voice come back.
  int frames = 31;
  while (w.exists(voice) && frames < 480) {
    r.h.step();
    ++frames;
  }
  ASSERT_FALSE(w.exists(voice)) << "the voice ended";
  EXPECT_LT(frames, 470);
  while (r.rc().help_voice == voice && frames < 500) {
    r.h.step();
    ++frames;
  }
  EXPECT_NEAR(frames, 480, 2) << "8 s after the first";
  ASSERT_TRUE(w.exists(r.rc().help_voice));
  EXPECT_EQ(audible(r).size(), 1u) << "again the voice alone";
  b = w.find<obj_race_byaka>(byaka);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(w.exists(b->help));
  EXPECT_EQ(r.rc().pause, 1);
  // The tap through the hand breaks it and lets the race go.
  r.h.tap(0, w.find(b->help)->x, w.find(b->help)->y);
  EXPECT_FALSE(w.exists(byaka));
  EXPECT_EQ(r.rc().pause, 0);
  EXPECT_EQ(r.rc().byaka_help_cnt, 1);
  EXPECT_EQ(r.h.count<obj_help>(), 0);
  EXPECT_GT(audible(r).size(), 1u) << "every sound plays again";
}

// The pattern's row for obstacles, at the hint timer.
struct PatternCase {
  bool tutorial;
  int cnt;
  bool other_hint;  // another hint shows already
  bool hint, voice, freeze;
};

class ObstaclePattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ObstaclePattern, TheHintTimerGivesHintVoiceAndFreezeByTutorialAndCounter) {
  const PatternCase c = GetParam();
  Race r({.tutorial = c.tutorial, .pixels = false});
  auto& w = r.h.world();
  r.remove_car();
  w.destroy_all<obj_race_byaka>();
  const double mid = rt::view_state().view_x + rt::view_state().view_w / 2;
  r.run([&](pc::obj_race_control&) { pc::scr_create_byaka(w.nearest<pc::obj_race_ground>(mid, 300)->id, "rock", 1); });
  auto* b = w.all<obj_race_byaka>().back();
  EXPECT_EQ(b->helped, 0);
  r.h.step(12);
  ASSERT_TRUE(b->live());
  int other = rt::noone;
  if (c.other_hint) other = pc::help_set(click_at(mid - 300, 200));
  r.rc().byaka_help_cnt = c.cnt;
  w.run_handler(b, [](rt::Instance& i) { i.on_alarm(0); });
  EXPECT_EQ(w.exists(b->help), c.hint);
  if (c.hint) {
    EXPECT_EQ(w.find<obj_help>(b->help)->target_obj, b->id);
    EXPECT_EQ(w.find<obj_help>(b->help)->click, 1);
    EXPECT_EQ(w.exists(other), false) << "solo";
  }
  EXPECT_EQ(w.exists(b->help_voice), c.voice);
  if (c.voice) {
    EXPECT_EQ(r.rc().help_voice, b->help_voice);
  }
  EXPECT_EQ(r.rc().pause, c.freeze ? 1 : 0);
  // The retry: every 8 s while it holds the race, never otherwise.
  if (c.freeze)
    EXPECT_EQ(b->alarm[0], 480);
  else
    EXPECT_EQ(b->alarm[0], -1);
  // The hint follows its obstacle.
  if (c.hint) {
    rt::phy_position_set(b, b->x + 60, b->y);
    r.h.step();
    ASSERT_TRUE(w.exists(b->help));
    EXPECT_NEAR(w.find(b->help)->x, b->x, 3);
    EXPECT_NEAR(w.find(b->help)->y, b->y, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ObstaclePattern,
    // {tutorial, counter, another hint shows, hint, voice, freeze}
    ::testing::Values(PatternCase{false, 0, false, true, true, false},
                      PatternCase{false, 1, false, true, false, false},
                      PatternCase{false, 2, false, true, false, false},
                      PatternCase{false, 0, true, false, false, false},
                      PatternCase{true, 0, false, true, true, true},
                      PatternCase{true, 0, true, true, true, true},
                      PatternCase{true, 1, false, true, true, false},
                      PatternCase{true, 1, true, false, false, false},
                      PatternCase{true, 2, false, true, false, false}));

// After a high jump the obstacle can lie below the screen when its hint comes due:
// the hold waits, without a hand, until the obstacle is in view again.
TEST(ObstacleHint, TheTutorialsHoldWaitsForItsObstacleToBeInView) {
  Race r({.tutorial = true, .pixels = false});
  auto& w = r.h.world();
  const int byaka = obstacle_ahead(r);
  ASSERT_NE(byaka, rt::noone);
  // The camera high above the road, as over a car in the air.
  const double road_y = w.find(byaka)->y;
  auto look_above = [&] {
    const rt::ViewState v = rt::view_state();
    rt::view_set(v.view_x, road_y - 2 * v.view_h, v.view_w, v.view_h);
  };
  for (int f = 0; f < 40 && w.exists(byaka); ++f) {
    r.h.step();
    look_above();
  }
  ASSERT_TRUE(w.exists(byaka));
  EXPECT_EQ(r.rc().pause, 0);
  EXPECT_EQ(r.h.count<obj_help>(), 0);
  int f = 0;
  while (r.rc().pause == 0 && f++ < 120) r.h.step();
  EXPECT_LT(f, 120) << rt::view_state().view_y;
  ASSERT_EQ(r.rc().pause, 1) << "held once the camera follows the car down again";
  ASSERT_TRUE(w.exists(byaka));
  EXPECT_TRUE(w.exists(w.find<obj_race_byaka>(byaka)->help));
}

TEST(ObstaclePatternMade, AfterTheFirstTapOnlyTheTutorialsObstaclesStillArmAHint) {
  for (bool tutorial : {false, true}) {
    Race r({.tutorial = tutorial, .pixels = false});
    r.remove_car();
    r.rc().byaka_help_cnt = 1;
    auto& w = r.h.world();
    const double mid = rt::view_state().view_x + rt::view_state().view_w / 2;
    r.run([&](pc::obj_race_control&) {
      pc::scr_create_byaka(w.nearest<pc::obj_race_ground>(mid, 300)->id, "rock", 1);
    });
    EXPECT_EQ(w.all<obj_race_byaka>().back()->helped, tutorial ? 0 : 1) << tutorial;
  }
}

// Outside the tutorial: a tap breaks a hinted obstacle through the hand, and the
// hint goes with it; the race never froze.
TEST(ObstacleHint, APlainRaceHintsTheFirstObstacleWithoutFreezingAndATapGoesThroughTheHand) {
  Race r({.pixels = false});
  auto& w = r.h.world();
  w.destroy_all<obj_race_byaka>();
  auto* car = r.h.first<pc::obj_race_car>();
  const double at = car->x + 450;
  r.run([&](pc::obj_race_control&) {
    pc::scr_create_byaka(w.nearest<pc::obj_race_ground>(at, car->y)->id, "conus", 1);
  });
  const int byaka = w.all<obj_race_byaka>().back()->id;
  int help = rt::noone;
  for (int f = 0; f < 120 && help == rt::noone && w.exists(byaka); ++f) {
    r.h.step();
    if (auto* b = w.find<obj_race_byaka>(byaka)) help = w.exists(b->help) ? b->help : rt::noone;
  }
  ASSERT_NE(help, rt::noone);
  EXPECT_EQ(r.rc().pause, 0);
  EXPECT_EQ(r.h.count<obj_help_circle>(), 0);
  r.h.step(20);  // shown by now
  ASSERT_TRUE(w.exists(help));
  auto* hand = w.find(help);
  EXPECT_GT(hand->image_alpha, 0.5);
  r.h.tap(0, hand->x, hand->y);
  EXPECT_FALSE(w.exists(byaka));
  EXPECT_FALSE(w.exists(help));
  EXPECT_EQ(r.rc().byaka_help_cnt, 1);
}

}  // namespace
