// Jump ramps: laying and seating, taps (too near, without a chase, in a chase, in a
// frozen tutorial), folding down when the chase ends, hints, the car's push near a
// raised ramp and none near a folded one, and the pause room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/help.h"
#include "race/obj_race_bankomat.h"
#include "race/obj_race_car.h"
#include "race/obj_race_luke.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_tramplin.h"
#include "race/road_seat.h"
#include "race/spawn.h"
#include "race_fixture.h"
#include "shell/pause.h"
#include "shell/sound.h"

namespace {

using pc::obj_race_tramplin;
using race_test::Race;
using race_test::RaceOptions;

// A race with no robbers (so that only the test starts or ends a chase) and no ramp
// but the test's own.
class Tramp : public ::testing::Test {
 protected:
  explicit Tramp(RaceOptions o = {}) : r(o) {
    r.h.world().destroy_all<pc::obj_race_robber>();
    r.h.world().destroy_all<pc::obj_race_bankomat>();
    r.h.world().destroy_all<obj_race_tramplin>();
    r.rc().create_robber = 0;
    r.rc().tramp_create_counter = 100000;
    r.h.step();
  }

  pc::obj_race_car& car() { return *r.h.first<pc::obj_race_car>(); }
  void chase(int on) { car().robber_finded = on; }

  // The road piece (start road included) whose left end lies nearest to px.
  pc::obj_race_ground* piece_near(double px) {
    pc::obj_race_ground* best = nullptr;
    for (auto* g : r.pieces())
      if (g->tonel == 0 && (!best || std::fabs(g->x - px) < std::fabs(best->x - px))) best = g;
    return best;
  }
  // A ramp laid by scr_create_tramp on the piece nearest to px.
  obj_race_tramplin* lay(double px) {
    pc::obj_race_ground* g = piece_near(px);
    r.run([&](pc::obj_race_control&) { pc::scr_create_tramp(g->id); });
    return r.h.world().all<obj_race_tramplin>().back();
  }
  // Moves the ramp along the road (its wedge with it).
  void move(obj_race_tramplin* t, double nx) {
    t->x = nx;
    if (rt::physics_has_body(t)) rt::phy_position_set(t, t->x, t->y);
  }
  obj_race_tramplin* find(int id) { return r.h.world().find<obj_race_tramplin>(id); }
  void tap(const obj_race_tramplin* t) { r.h.tap(0, t->x, t->y - 20); }
  std::string anim(const obj_race_tramplin* t) { return rt::skeleton_animation_get(*t); }

  Race r;
};

class TrampTutorial : public Tramp {
 protected:
  TrampTutorial() : Tramp({.tutorial = true}) {}
};

TEST_F(Tramp, IsLaidAtThePiecesMiddleAndSeatedOnTheRoad) {
  pc::obj_race_ground* g = piece_near(0);  // flat start road
  obj_race_tramplin* t = lay(0);
  EXPECT_EQ(r.h.count<obj_race_tramplin>(), 1);
  EXPECT_DOUBLE_EQ(t->x, g->x + 96);
  EXPECT_DOUBLE_EQ(t->y, g->y + 45);  // 45 below the road line
  EXPECT_DOUBLE_EQ(t->image_angle, 0);
  EXPECT_EQ(t->depth, r.rc().depth_tramp);
  EXPECT_EQ(anim(t), "idle_0");
  EXPECT_EQ(t->active, 0);
  EXPECT_EQ(rt::physics_fixture_count(t), 0);  // folded: no wedge
}

// Feet 250 apart, each on the piece nearest to a point 40 above the ramp.
TEST_F(Tramp, OnASlopeItTakesTheDirectionFromFootToFoot) {
  for (auto* g : r.generated()) {
    if (std::fabs(g->shifty) < 0.05) continue;
    SCOPED_TRACE(g->numb);
    r.run([&](pc::obj_race_control&) { pc::scr_create_tramp(g->id); });
    obj_race_tramplin* t = r.h.world().all<obj_race_tramplin>().back();
    auto height = [&](double px) {
      pc::obj_race_ground* n = r.h.world().nearest<pc::obj_race_ground>(px, g->y - 40);
      return n->height_at(px);
    };
    const double hl = height(t->x - 125), hr = height(t->x + 125);
    EXPECT_NEAR(t->y, (hl + hr) / 2 + 45, 1e-9);
    EXPECT_NEAR(t->image_angle, pc::road_direction(t->x - 125, hl, t->x + 125, hr), 1e-9);
    EXPECT_GT(std::fabs(t->image_angle - 0), 1);  // it really leans
    return;
  }
  FAIL() << "no sloped piece on the seeded road";
}

// The rule for both ramps and escape hatches.
TEST_F(Tramp, NeitherARampNorAnEscapeHatchIsLaidOnTheWayToTheStation) {
  struct Case {
    const char* name;
    void (*spawn)(int);
    const rt::Kind& kind;
  } cases[] = {{"ramp", pc::scr_create_tramp, obj_race_tramplin::static_kind()},
               {"hatch", pc::scr_create_escape, pc::obj_race_luke::static_kind()}};
  auto* rb = r.h.world().create<pc::obj_race_robber>(100, 0, r.rc().depth_robber);
  rb->escape_ready = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::obj_race_ground* g = piece_near(600);
    const int before = r.h.world().count(c.kind);
    r.rc().to_house = 1;
    r.run([&](pc::obj_race_control&) { c.spawn(g->id); });
    EXPECT_EQ(r.h.world().count(c.kind), before);
    r.rc().to_house = 0;
    r.run([&](pc::obj_race_control&) { c.spawn(g->id); });
    EXPECT_EQ(r.h.world().count(c.kind), before + 1);
  }
}

// ---- taps ---------------------------------------------------------------------------

TEST_F(Tramp, TapsRaiseItOnlyInAChaseAndOnlyFarEnoughAhead) {
  struct Case {
    const char* name;
    int chase;
    double lead;      // how far ahead of the car the ramp lies at the tap
    int active;       // after the tap
    int wedge;        // fixtures after the tap and a step
    int counted;      // tramp_help_cnt after the tap
    const char* end;  // animation once it has settled
  } cases[] = {
      {"within 150", 1, 140, 0, 0, 0, "idle_0"},
      {"just over 150", 1, 160, 1, 1, 1, "idle_1"},
      {"no chase", 0, 400, 1, 0, 0, "idle_0"},
      {"chase", 1, 400, 1, 1, 1, "idle_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r.h.world().destroy_all<obj_race_tramplin>();
    r.rc().tramp_help_cnt = 0;
    chase(c.chase);
    obj_race_tramplin* t = lay(car().x + 500);
    const int id = t->id;
    move(t, car().x + c.lead);  // the ramp is moved, not the car: the car keeps driving
    tap(t);
    t = find(id);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->active, c.active);
    EXPECT_EQ(r.rc().tramp_help_cnt, c.counted);
    EXPECT_EQ(rt::physics_fixture_count(t), c.wedge);
    EXPECT_EQ(t->raised(), c.wedge == 1);
    move(t, car().x + 2000);  // out of the car's way while it settles
    r.h.step(45);
    t = find(id);
    ASSERT_TRUE(t);
    EXPECT_EQ(anim(t), c.end);
    EXPECT_EQ(t->active, c.active);  // a ramp that folded down stays active
    EXPECT_EQ(rt::physics_fixture_count(t), c.wedge);
    r.h.world().destroy(t);
  }
}

TEST_F(Tramp, ATapTooNearLeavesItToBeRaisedLaterAndARaisedOneTakesNoMoreTaps) {
  chase(1);
  obj_race_tramplin* t = lay(car().x + 500);
  const int id = t->id;
  move(t, car().x + 100);
  tap(t);
  EXPECT_EQ(find(id)->active, 0);
  move(find(id), car().x + 400);
  tap(find(id));
  EXPECT_EQ(find(id)->active, 1);
  const int snd = find(id)->snd_up;
  EXPECT_NE(snd, rt::noone);
  tap(find(id));
  EXPECT_EQ(find(id)->snd_up, snd);  // no second raise
  EXPECT_EQ(r.rc().tramp_help_cnt, 1);
}

TEST_F(Tramp, ARampRaisedWithoutAChaseCannotBeRaisedAgain) {
  obj_race_tramplin* t = lay(car().x + 500);
  const int id = t->id;
  tap(t);
  r.h.step(40);
  ASSERT_EQ(anim(find(id)), "idle_0");
  chase(1);
  tap(find(id));
  r.h.step();
  EXPECT_EQ(rt::physics_fixture_count(find(id)), 0);
  EXPECT_FALSE(find(id)->raised());
  EXPECT_EQ(r.rc().tramp_help_cnt, 0);
}

TEST_F(Tramp, ARaisedRampFoldsDownWhenTheChaseEnds) {
  chase(1);
  obj_race_tramplin* t = lay(car().x + 900);
  const int id = t->id;
  tap(t);
  r.h.step(40);
  ASSERT_EQ(anim(find(id)), "idle_1");
  ASSERT_TRUE(find(id)->raised());
  chase(0);
  r.h.step();
  t = find(id);
  EXPECT_EQ(rt::physics_fixture_count(t), 0);
  EXPECT_EQ(anim(t), "action_0");
  EXPECT_LT(t->image_speed, 0);  // backwards
  EXPECT_FALSE(t->raised());
  r.h.step(40);
  t = find(id);
  EXPECT_EQ(anim(t), "idle_0");
  EXPECT_EQ(t->active, 1);
  EXPECT_EQ(t->folded, 1);
  // A chase that starts again leaves it flat.
  chase(1);
  r.h.step(5);
  EXPECT_EQ(rt::physics_fixture_count(find(id)), 0);
  EXPECT_EQ(anim(find(id)), "idle_0");
}

// The child's tap on the frozen tutorial's first ramp ends the freeze.
TEST_F(TrampTutorial, RaisingTheHintedRampEndsTheTutorialFreeze) {
  chase(1);
  obj_race_tramplin* t = lay(car().x + 500);
  pc::scr_pause_for_help(t->x - 30, t->y - 10);
  ASSERT_EQ(r.rc().pause, 1);
  tap(t);
  EXPECT_EQ(r.rc().pause, 0);
  EXPECT_EQ(r.rc().tramp_help_cnt, 1);
}

// ---- hints ------------------------------------------------------------------------------

TEST_F(Tramp, TheFirstRampHintsWithItsVoiceInAChaseOnly) {
  obj_race_tramplin* t = lay(car().x + 500);
  const int id = t->id;
  r.h.step(3);
  EXPECT_EQ(find(id)->helped, 0);  // no chase: it waits
  chase(1);
  r.h.step(2);
  t = find(id);
  EXPECT_EQ(t->helped, 1);
  EXPECT_NE(t->help_voice, rt::noone);
  EXPECT_EQ(r.rc().help_voice, t->help_voice);
  EXPECT_EQ(pc::audio_playing(t->help_voice), 1);
  // Raising it stops the voice.
  const int voice = t->help_voice;
  tap(t);
  EXPECT_EQ(pc::audio_playing(voice), 0);
}

TEST_F(Tramp, NoHintWhileTheCarIsTooNearOrTooFar) {
  chase(1);
  for (double lead : {250.0, 800.0}) {
    SCOPED_TRACE(lead);
    obj_race_tramplin* t = lay(car().x + 500);
    const int id = t->id;
    r.h.step();
    move(find(id), car().x + lead);
    find(id)->helped = 0;
    find(id)->alarm[0] = -1;
    r.h.step(3);
    EXPECT_EQ(find(id)->helped, 0);
    r.h.world().destroy(find(id));
  }
}

TEST_F(Tramp, OnceARampWasRaisedLaterRampsShowNoHintOutsideTheTutorial) {
  r.rc().tramp_help_cnt = 1;
  EXPECT_EQ(lay(car().x + 500)->helped, 1);
}

TEST_F(TrampTutorial, InTheTutorialEveryRampHints) {
  r.rc().tramp_help_cnt = 1;
  EXPECT_EQ(lay(car().x + 500)->helped, 0);
}

// ---- the car's push -----------------------------------------------------------------------

TEST_F(Tramp, ThePushConditionIsARaisedRampInReach) {
  chase(1);
  obj_race_tramplin* t = lay(car().x + 900);
  const int id = t->id;
  tap(t);
  auto at = [&](double dx, double dy) {
    find(id)->y = car().y + dy + 50;  // the reach is measured from 50 above the ramp
    move(find(id), car().x + dx);
    return car().ramp_push_condition();
  };
  EXPECT_TRUE(at(150, 0));
  EXPECT_TRUE(at(-190, 0));
  EXPECT_FALSE(at(210, 0));
  EXPECT_FALSE(at(0, 205));
  chase(0);
  r.h.step();
  EXPECT_FALSE(at(100, 0));  // folded
}

// Drives the car from the start over the ramp; the largest horizontal speed while
// near it, and whether the car got past it without sinking into the road.
struct Drive {
  double top_vx = 0;
  bool past = false;
  bool above_road = true;
};

Drive drive_over(Tramp& f, Race& r, int ramp, int chase) {
  Drive d;
  for (int i = 0; i < 900 && !d.past; ++i) {
    r.h.step();
    pc::obj_race_car& c = *r.h.first<pc::obj_race_car>();
    c.robber_finded = chase;
    const obj_race_tramplin* t = r.h.world().find<obj_race_tramplin>(ramp);
    if (!t) break;
    if (std::fabs(c.x - t->x) < 300) d.top_vx = std::max(d.top_vx, rt::phy_speed_x(&c));
    double road = 0;
    if (pc::road_height_nearest(c.x, c.y, road) && c.y > road + 60) d.above_road = false;
    d.past = c.x > t->x + 400;
  }
  (void)f;
  return d;
}

TEST_F(Tramp, ARaisedRampLaunchesTheCarInAChase) {
  chase(1);
  obj_race_tramplin* t = lay(car().x + 1100);
  const int id = t->id;
  tap(t);
  ASSERT_TRUE(find(id)->raised());
  const Drive d = drive_over(*this, r, id, 1);
  EXPECT_TRUE(d.past);
  EXPECT_TRUE(d.above_road);
  EXPECT_GT(d.top_vx, 14);  // pushed beyond the chase's cap of 13
}

// A folded ramp still active pushes nothing: a crawling car stays at its crawl.
TEST_F(Tramp, AFoldedRampPushesACrawlingCarNothing) {
  chase(1);
  obj_race_tramplin* t = lay(car().x + 900);
  const int id = t->id;
  tap(t);
  chase(0);
  r.h.step(40);
  ASSERT_EQ(anim(find(id)), "idle_0");
  ASSERT_EQ(find(id)->active, 1);
  const Drive d = drive_over(*this, r, id, 0);
  EXPECT_TRUE(d.past);
  EXPECT_TRUE(d.above_road);
  EXPECT_LT(d.top_vx, 6);
}

// ---- the pause room -------------------------------------------------------------------------

TEST_F(Tramp, TwentyPauseRoundsKeepOneWedgeOnARaisedRampAndNoneOnAFoldedOne) {
  obj_race_tramplin* down = lay(car().x + 700);
  const int down_id = down->id;
  tap(down);  // no chase: it folds straight back
  r.h.step(40);
  chase(1);
  obj_race_tramplin* up = lay(car().x + 1500);
  const int up_id = up->id;
  tap(up);
  r.h.step();
  const test::Holdings before = test::holdings(r.h.world());
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    pc::pause_game();
    pc::unpause_game();
    ASSERT_EQ(r.h.world().room(), pc::rm_race);
    r.h.step();
    EXPECT_EQ(rt::physics_fixture_count(find(up_id)), 1);
    EXPECT_TRUE(find(up_id)->raised());
    EXPECT_EQ(rt::physics_fixture_count(find(down_id)), 0);
    EXPECT_EQ(anim(find(down_id)), "idle_0");
  }
  const test::Holdings after = test::holdings(r.h.world());
  EXPECT_EQ(after.bodies, before.bodies);
  EXPECT_EQ(after.skeletons, before.skeletons);
}

// ---- how it looks ------------------------------------------------------------------------

// The raised board lies on the wedge the car drives up: just under the wedge's top
// edge the board is drawn, a little above it nothing of the ramp is. PC_TRAMP_SHOT
// names a folder to keep the pictures in (folded, raised; with PC_PHYSICS_DEBUG=1
// the wedge's outline shows).
class TrampShot : public Tramp {
 protected:
  TrampShot() : Tramp({.window_w = 1024, .window_h = 576}) {}
};

TEST_F(TrampShot, TheRaisedBoardLiesOnItsWedge) {
  chase(1);
  obj_race_tramplin* t = lay(400);
  const int id = t->id;
  auto shot = [&](const std::string& name) {
    int w = 0;
    std::vector<unsigned char> v = race_test::shot_rgb(r.h, name, "PC_TRAMP_SHOT", &w);
    EXPECT_EQ(w, 1024);
    return v;
  };
  shot("tramp_folded.png");
  tap(find(id));
  r.h.step(40);
  ASSERT_EQ(anim(find(id)), "idle_1");
  find(id)->image_speed = 0;
  find(id)->image_index = 0;
  const auto raised = shot("tramp_raised.png");
  find(id)->visible = false;
  const auto bare = shot("tramp_bare.png");
  const double ox = find(id)->x - r.rc().cam_x, oy = find(id)->y - r.rc().cam_y;
  auto drawn = [&](double fx, double fy) {
    const int px = static_cast<int>(std::lround(ox + fx)), py = static_cast<int>(std::lround(oy + fy));
    const size_t i = (static_cast<size_t>(py) * 1024 + px) * 3;
    return raised[i] != bare[i] || raised[i + 1] != bare[i + 1] || raised[i + 2] != bare[i + 2];
  };
  for (int k = 3; k <= 17; ++k) {
    // Along the wedge's top edge from (-160, 0) to (80, -80).
    const double f = k / 20.0, ex = -160 + 240 * f, ey = -80 * f;
    EXPECT_TRUE(drawn(ex, ey + 6)) << "no board just under the edge at " << f;
    EXPECT_FALSE(drawn(ex, ey - 14)) << "the ramp drawn above the edge at " << f;
  }
}

}  // namespace
