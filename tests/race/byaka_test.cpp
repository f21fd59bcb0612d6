// Obstacles and their debris: laying by the scheduler, the pop-up, the tap, the
// car's hit, the clean-up behind the camera and by clear_race, and the handing to a
// robber.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/view.h"
#include "platform/fx/particles.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_byaka_part.h"
#include "race/obj_race_car.h"
#include "race/obj_race_robber.h"
#include "race/spawn.h"
#include "race_fixture.h"
#include "shell/obj_sound.h"
#include "shell/pause.h"

namespace {

using pc::obj_race_byaka;
using pc::obj_race_byaka_part;
using race_test::Race;
using race_test::RaceOptions;

// The road piece whose left end lies nearest to `px`.
pc::obj_race_ground* piece_near(Race& r, double px) {
  // The search passes over pieces with tonel set. The strict comparison keeps the earlier of two
  // equally near pieces, and null comes back when no piece qualifies, so callers must be ready for
  // it.
  pc::obj_race_ground* best = nullptr;
  for (auto* g : r.pieces())
    if (g->tonel == 0 && (!best || std::fabs(g->x - px) < std::fabs(best->x - px))) best = g;
  return best;
}

// Lays one obstacle on the piece nearest to `px` (the view's middle by default) and
// returns it.
obj_race_byaka* lay(Race& r, const std::string& kind, int moving, double px = -1) {
  const rt::ViewState& v = rt::view_state();
  // Any negative `px` means the middle of the view, so a position left of zero cannot be asked
  // for.
  if (px < 0) px = v.view_x + v.view_w / 2;
  pc::obj_race_ground* g = piece_near(r, px);
  if (!g) return nullptr;
  // The new obstacle is found by comparing ids before and after the call. When the call lays
  // nothing, `made` stays null, and the way-home test relies on that answer.
  std::set<int> before;
  for (auto* b : r.h.world().all<obj_race_byaka>()) before.insert(b->id);
  obj_race_byaka* made = nullptr;
  r.run([&](pc::obj_race_control&) { pc::scr_create_byaka(g->id, kind, moving); });
  for (auto* b : r.h.world().all<obj_race_byaka>())
    if (!before.count(b->id)) made = b;
  return made;
}

// Steps until the obstacle has its body (or `frames` have passed).
bool step_until_live(Race& r, int id, int frames = 30) {
  // The obstacle is looked up by id on each pass, because a step may destroy it and leave a kept
  // pointer dangling. The check comes before the step, so one that is already live costs no frame,
  // and an obstacle that vanishes simply ends in false.
  for (int i = 0; i < frames; ++i) {
    auto* b = r.h.world().find<obj_race_byaka>(id);
    if (b && b->live() && rt::physics_has_body(b)) return true;
    r.h.step();
  }
  return false;
}

// Counts the sound objects that carry this stream. The test against noone makes an unloaded stream
// count as 0 instead of matching sound objects that have no stream either.
int playing_stream(Race& r, int stream) {
  int n = 0;
  for (auto* s : r.h.world().all<pc::obj_sound>())
    if (s->stream == stream && stream != rt::noone) ++n;
  return n;
}

// The race and its control object come from the base as `r` and `rc`. Pixels are off, as the tests
// read object state and never the picture.
class Obstacles : public race_test::BareRace {
 protected:
  Obstacles() : BareRace(RaceOptions{.pixels = false}) {}
};

// ---- laying -------------------------------------------------------------------------

TEST(ObstacleLaying, TheSchedulerLaysObstaclesAndFencesOnNewPieces) {
  // The fixed seed makes the scheduler's random choices the same in each run, so the lower bounds
  // at the end give a steady result.
  Race r({.seed = 3, .pixels = false});
  std::set<std::string> kinds;
  std::set<int> seen;
  int fences = 0;
  for (int f = 0; f < 3600; ++f) {
    r.h.step();
    for (auto* b : r.h.world().all<obj_race_byaka>()) {
      // insert reports false for an id already in the set, so each obstacle is checked once, in
      // the first frame it is seen, before later frames can change its stage.
      if (!seen.insert(b->id).second) continue;
      kinds.insert(b->type);
      ASSERT_EQ(b->arr.size(), obj_race_byaka::pieces_of(b->type).size()) << b->type;
      ASSERT_NE(b->sprite_index, rt::noone) << b->type;
      if (b->type == "fence") {
        ++fences;
        EXPECT_EQ(b->move, 1);
      } else {
        // -1 is the resting value of `perc`: the obstacle lies and waits to be thrown. A fence is
        // laid with `move` at 1 instead and needs no robber.
        EXPECT_EQ(b->perc, -1);
      }
    }
  }
  EXPECT_GT(seen.size(), 10u);
  EXPECT_GT(fences, 0);
  // The fence is one of these kinds, so at least four others must have turned up as well.
  EXPECT_GE(kinds.size(), 5u);
  for (const std::string& k : kinds)
    EXPECT_TRUE(k == "fence" || std::count(obj_race_byaka::random_kinds().begin(),
                                           obj_race_byaka::random_kinds().end(), k)) << k;
}

TEST_F(Obstacles, OneLiesBelowTheRoadWithinItsPieceAndNothingIsLaidOnTheWayHome) {
  for (int i = 0; i < 20; ++i) {
    obj_race_byaka* b = lay(r, "", 0);
    ASSERT_NE(b, nullptr);
    // Nothing has stepped since lay, so the view has not moved and this is the same piece that lay
    // chose.
    auto* laid_on = piece_near(r, rt::view_state().view_x + rt::view_state().view_w / 2);
    EXPECT_GE(b->need_x, laid_on->x + 20);
    EXPECT_LE(b->need_x, laid_on->x + 172);
    EXPECT_DOUBLE_EQ(b->need_y, laid_on->y - 10);
    // 40 below the road between its feet on the piece nearest to it, turned with it.
    auto* g = r.h.world().nearest<pc::obj_race_ground>(b->need_x, b->need_y);
    const double lift = b->type == "lighter" ? 60 : 0;
    // With the road at 500 under the left foot and 510 under the right, y must be 505 + 40 = 545,
    // or 485 for a lighter, which lies 60 higher. Y grows downwards.
    EXPECT_NEAR(b->y + lift, (g->height_at(b->x - 25) + g->height_at(b->x + 25)) / 2 + 40, 1e-6);
    EXPECT_EQ(b->depth, rc.depth_byaka);
    EXPECT_FALSE(rt::physics_has_body(b));
  }
  const int n = r.h.count<obj_race_byaka>();
  // The null alone could also mean that no piece was found, so the count is compared too. The same
  // spot took twenty obstacles just before, which leaves the flag as the cause.
  rc.to_house = 1;
  EXPECT_EQ(lay(r, "", 0), nullptr);
  EXPECT_EQ(lay(r, "fence", 1), nullptr);
  EXPECT_EQ(r.h.count<obj_race_byaka>(), n);
}

// ---- pop-up ------------------------------------------------------------------------

TEST_F(Obstacles, OneNoRobberThrowsNeverPopsUp) {
  obj_race_byaka* b = lay(r, "box", 0);
  const int id = b->id;
  // 120 frames is four times the helper's usual wait, and running out of them is the expected
  // result here.
  EXPECT_FALSE(step_until_live(r, id, 120));
  b = r.h.world().find<obj_race_byaka>(id);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->can_be_thrown());
  EXPECT_FALSE(rt::physics_has_body(b));
}

TEST_F(Obstacles, AFencePopsUpAtOnceFiftyAboveItsPlaceAndSettlesOnTheRoad) {
  obj_race_byaka* b = lay(r, "fence", 1);
  // Both values are copied before the step, since y changes as soon as the fence pops up. It lies
  // 40 below the road and `need_y` is 10 above its piece, which makes the 50 checked below.
  const double placed = b->y, ny = b->need_y;
  EXPECT_FALSE(b->can_be_thrown());
  r.h.step();
  b = r.h.world().find<obj_race_byaka>(b->id);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->live());
  EXPECT_EQ(b->depth, rc.depth_robber + 1);
  EXPECT_NEAR(ny, placed - 50, 1);  // the road is nearly level here
  EXPECT_NEAR(b->y, ny, 3);  // it has just begun to fall
  r.h.step(90);
  auto* g = r.h.world().nearest<pc::obj_race_ground>(b->x, b->y);
  // Half the scaled sprite height leads from the obstacle's middle to its underside, which is what
  // has to meet the road surface.
  const double half_h = rt::sprite_get_height(b->sprite_index) * obj_race_byaka::scale / 2;
  EXPECT_NEAR(b->y + half_h, g->height_at(b->x) + pc::road_surface_drop, 6) << "it rests on the road";
}

TEST_F(Obstacles, AThrownObstacleRisesSixtyInElevenFramesThenGetsItsBodyOnce) {
  obj_race_byaka* b = lay(r, "conus", 0);
  const int id = b->id;
  const double y0 = b->y;
  b->pop_up();
  EXPECT_EQ(b->depth, rc.depth_robber + 1);
  // Ten steps stop one frame short of the end: `perc` is still above 0, most of the rise is done
  // and there is no body yet. The eleventh step makes it live.
  r.h.step(10);
  b = r.h.world().find<obj_race_byaka>(id);
  EXPECT_GT(b->perc, 0);
  EXPECT_LT(b->y, y0 - 40);
  EXPECT_FALSE(rt::physics_has_body(b));
  r.h.step();
  EXPECT_TRUE(b->live());
  ASSERT_TRUE(rt::physics_has_body(b));
  const int fix = b->fix_grnd_id;
  EXPECT_NE(fix, -1);
  EXPECT_NEAR(rt::phy_mass(b), 0.8, 1e-6);
  // A second build keeps the one body and fixture.
  r.h.world().run_handler(b, [](rt::Instance& i) { static_cast<obj_race_byaka&>(i).build_body(); });
  EXPECT_EQ(b->fix_grnd_id, fix);
  EXPECT_TRUE(rt::physics_fixture_exists(fix));
}

TEST_F(Obstacles, ALighterDoesNotRiseButChangesItsImageAndTopplesBackwards) {
  obj_race_byaka* b = lay(r, "lighter", 0);
  const int id = b->id;
  // The standing image is noted before the pop-up, so that the change of sprite can be told
  // afterwards.
  const int standing = b->sprite_index;
  b->pop_up();
  const double x0 = b->x, y0 = b->y;
  r.h.step();
  b = r.h.world().find<obj_race_byaka>(id);
  ASSERT_TRUE(b->live());
  EXPECT_NE(b->sprite_index, standing);
  // Its goal is the very place where it stood, so there is nothing to rise through and a single
  // step is enough to make it live.
  EXPECT_DOUBLE_EQ(b->need_x, x0);
  EXPECT_DOUBLE_EQ(b->need_y, y0);
  r.h.step(40);
  b = r.h.world().find<obj_race_byaka>(id);
  ASSERT_NE(b, nullptr);
  EXPECT_GT(std::fabs(b->image_angle), 30) << "it topples";
}

TEST(ObstacleTutorial, EveryObstacleRisesAtOnceAndIsNeverHandedToARobber) {
  Race r({.tutorial = true, .pixels = false});
  r.remove_car();
  // The robber stands at the view's left edge with empty hands, behind an obstacle laid in the
  // middle. In a plain race it would be a candidate to receive it.
  auto* robber = r.h.world().create<pc::obj_race_robber>(rt::view_state().view_x, 0, 0);
  obj_race_byaka* b = lay(r, "rock", 0);
  EXPECT_EQ(b->move, 1);
  EXPECT_EQ(robber->byaka, rt::noone);
  const int id = b->id;
  // At 0.2 a frame, five steps cover the whole rise and the sixth makes it live, against eleven
  // for a thrown obstacle in a plain race.
  r.h.step(5);
  EXPECT_FALSE(r.h.world().find<obj_race_byaka>(id)->live());
  r.h.step();
  EXPECT_TRUE(r.h.world().find<obj_race_byaka>(id)->live()) << "0.2 a frame";
}

// ---- handing to a robber ---------------------------------------------------------

TEST_F(Obstacles, TheFirstRobberBehindThatHoldsNoneIsHandedIt) {
  auto& w = r.h.world();
  const double mid = rt::view_state().view_x + rt::view_state().view_w / 2;
  auto* ahead = w.create<pc::obj_race_robber>(mid + 400, 0, 0);
  auto* holder = w.create<pc::obj_race_robber>(mid - 600, 0, 0);
  auto* taker = w.create<pc::obj_race_robber>(mid - 500, 0, 0);
  auto* later = w.create<pc::obj_race_robber>(mid - 400, 0, 0);
  obj_race_byaka* held = lay(r, "box", 0, mid - 1000);
  // The holder is given its box by hand. It was created before `taker` and is also behind, so with
  // empty hands it would be the first in line for the next one. `later` is nearer to that obstacle
  // than `taker`, which shows that the nearest robber is not the one chosen.
  holder->byaka = held->id;
  obj_race_byaka* b = lay(r, "box", 0, mid);
  EXPECT_EQ(taker->byaka, b->id);
  EXPECT_EQ(ahead->byaka, rt::noone);
  EXPECT_EQ(holder->byaka, held->id);
  EXPECT_EQ(later->byaka, rt::noone);
  // A fence is never handed.
  later->x = mid - 300;
  // With `taker` moved ahead and `holder` still holding its box, `later` is the only free robber
  // behind the fence. Its empty hands therefore show that the fence was not offered.
  taker->x = mid + 900;
  lay(r, "fence", 1, mid);
  EXPECT_EQ(later->byaka, rt::noone);
}

TEST_F(Obstacles, AFastRobberTakesItLessOften) {
  auto& w = r.h.world();
  const double mid = rt::view_state().view_x + rt::view_state().view_w / 2;
  auto* robber = w.create<pc::obj_race_robber>(mid - 500, 0, 0);
  robber->mspeed = robber->normal_speed * 1.5;
  int taken = 0;
  const int n = 300;
  for (int i = 0; i < n; ++i) {
    // The hands are emptied each round, because a robber that holds an obstacle is passed over and
    // the count would stop at one.
    robber->byaka = rt::noone;
    obj_race_byaka* b = lay(r, "rock", 0, mid);
    if (robber->byaka == b->id) ++taken;
    w.destroy(b);
  }
  // 87 in 101.
  EXPECT_GT(taken, n * 0.75);
  EXPECT_LT(taken, n * 0.97);
}

// ---- tap -----------------------------------------------------------------------------

TEST_F(Obstacles, ALyingObstacleIgnoresATap) {
  obj_race_byaka* b = lay(r, "box", 0);
  const int id = b->id;
  r.h.tap(0, b->x, b->y);
  EXPECT_NE(r.h.world().find<obj_race_byaka>(id), nullptr);
  EXPECT_EQ(r.h.count<obj_race_byaka_part>(), 0);
  // The help counter goes up by one when a tap bursts a live obstacle, so a tap that does nothing
  // must leave it at 0.
  EXPECT_EQ(rc.byaka_help_cnt, 0);
}

class ObstacleTap : public Obstacles, public ::testing::WithParamInterface<const char*> {};

TEST_P(ObstacleTap, ATapBurstsItIntoDustAndItsDebrisWithItsSound) {
  const std::string kind = GetParam();
  obj_race_byaka* b = lay(r, kind, 0);
  const int id = b->id;
  b->pop_up();
  ASSERT_TRUE(step_until_live(r, id));
  b = r.h.world().find<obj_race_byaka>(id);
  // The position is copied now because the tap destroys `b`, and the release further down still
  // needs the same point.
  const double bx = b->x, by = b->y;
  // The name is put together from the kind, as in loaded_byaka_box_destroy. It is checked against
  // noone first, so that a missing sound shows up here and not as a count of 0 later.
  const int stream = rc.loaded_by_name("loaded_byaka_" + kind + "_destroy");
  ASSERT_NE(stream, rt::noone);
  // Off its centre, still within its touch square.
  r.h.press(0, bx + 80, by - 80);
  r.h.step();
  EXPECT_EQ(r.h.world().find<obj_race_byaka>(id), nullptr);
  auto parts = r.h.world().all<obj_race_byaka_part>();
  ASSERT_EQ(parts.size(), obj_race_byaka::pieces_of(kind).size());
  for (auto* p : parts) {
    EXPECT_TRUE(rt::physics_has_body(p));
    EXPECT_NE(p->sprite_index, rt::noone) << p->arr.name;
    // At a room speed of 60 this is 30 frames. The margin of just over one allows for a frame
    // already counted down in the step that made the piece.
    EXPECT_NEAR(p->destroy, 0.5 * r.h.world().room_speed(), 1.01);
  }
  EXPECT_EQ(playing_stream(r, stream), 1);
  EXPECT_GE(rt::part_particles_count(rc.race_byaka_ps), 20);
  EXPECT_EQ(rc.byaka_help_cnt, 1);
  r.h.release(0, bx + 80, by - 80);
  r.h.step();
  // The pieces drop through the road and out of the picture.
  for (int f = 0; f < 600 && r.h.count<obj_race_byaka_part>() > 0; ++f) {
    r.h.step();
    // The limit holds for pieces that still exist after a step: one that falls lower than this
    // must already have been removed, so none lingers unseen below the picture.
    for (auto* p : r.h.world().all<obj_race_byaka_part>()) ASSERT_LE(p->y, rc.cam_y + 512 + 40) << p->arr.name;
  }
  EXPECT_EQ(r.h.count<obj_race_byaka_part>(), 0);
}

// A new kind has to be added to this list to be covered, and the test then expects a sound under
// its loaded_byaka_ name and one debris piece for each entry of pieces_of.
INSTANTIATE_TEST_SUITE_P(Kinds, ObstacleTap,
                         ::testing::Values("conus", "box", "rock", "trash", "bottle", "lighter", "wheels", "poshta",
                                           "fence"));

TEST_F(Obstacles, DebrisFarBehindTheCameraGoes) {
  obj_race_byaka* b = lay(r, "box", 1);
  // The obstacle must be live before the tap, as a lying one ignores it and would leave no debris
  // to test.
  ASSERT_TRUE(step_until_live(r, b->id));
  r.h.tap(0, b->x, b->y);
  ASSERT_GT(r.h.count<obj_race_byaka_part>(), 0);
  const rt::ViewState& v = rt::view_state();
  Race::move_camera(v.view_x + v.view_w + 600, v.view_y);
  r.h.step();
  EXPECT_EQ(r.h.count<obj_race_byaka_part>(), 0);
}

TEST_F(Obstacles, ObstaclesFarBehindTheCameraGoInEveryStage) {
  const int lying = lay(r, "box", 0)->id;
  const int live = lay(r, "fence", 1)->id;
  ASSERT_TRUE(step_until_live(r, live));
  const rt::ViewState& v = rt::view_state();
  // The larger x of the two is used, so that the one further along the road is left 520 behind the
  // camera as well.
  const double far = std::max(r.h.world().find<obj_race_byaka>(lying)->x, r.h.world().find<obj_race_byaka>(live)->x) + 520;
  Race::move_camera(far, v.view_y);
  r.h.step();
  EXPECT_EQ(r.h.world().find<obj_race_byaka>(lying), nullptr);
  EXPECT_EQ(r.h.world().find<obj_race_byaka>(live), nullptr);
}

// ---- the car's hit -------------------------------------------------------------------

// A race with its car driving, and a live fence on the road ahead of it.
class ObstacleHit : public ::testing::Test {
 protected:
  ObstacleHit() : r({.pixels = false}) {
    // The car gets a second to pick up speed before any obstacle is laid in its way.
    r.h.step(60);
    car = r.h.first<pc::obj_race_car>();
    gauge = r.h.first<pc::obj_race_btn_repair>();
    // Only the obstacles of the test.
    r.h.world().destroy_all(obj_race_byaka::static_kind());
  }

  // A live obstacle ahead of the car; steps until the car has broken it (or 5 s).
  bool hit(const std::string& kind = "box") {
    // Passing 1 for moving makes the obstacle pop up without a robber, so it is live by the time
    // the car has covered the 500.
    obj_race_byaka* b = lay(r, kind, 1, car->x + 500);
    if (!b) return false;
    const int id = b->id;
    for (int f = 0; f < 300; ++f) {
      r.h.step();
      // True says only that the obstacle is gone. The tests read the gauge, the car and the debris
      // to see what the hit did.
      if (!r.h.world().find<obj_race_byaka>(id)) return true;
    }
    return false;
  }

  pc::obj_race_control& rc() { return r.rc(); }

  Race r;
  pc::obj_race_car* car = nullptr;
  pc::obj_race_btn_repair* gauge = nullptr;
};

TEST_F(ObstacleHit, TheCarRunningIntoItBreaksItAndIsDamagedAndSlowedOnce) {
  ASSERT_NE(car, nullptr);
  ASSERT_NE(gauge, nullptr);
  // The repair is set half done, so that its fall to 0 can be seen as an effect of the hit.
  gauge->rep_progress = 0.5;
  ASSERT_TRUE(hit());
  EXPECT_EQ(gauge->brocken_counter, 1);
  EXPECT_EQ(gauge->rep_progress, 0);
  EXPECT_EQ(car->slowed, 1);
  EXPECT_GT(car->slow_counter, 0);
  EXPECT_EQ(car->brocken, 0);
  auto parts = r.h.world().all<obj_race_byaka_part>();
  ASSERT_EQ(parts.size(), obj_race_byaka::pieces_of("box").size());
  // Debris from a crash keeps its boxes for over 2.5 s, where a tap gives it about 0.5 s: more
  // than 150 frames against 30 at a room speed of 60.
  for (auto* p : parts) EXPECT_GT(p->destroy, 2.5 * r.h.world().room_speed());
  EXPECT_EQ(playing_stream(r, rc().loaded_byaka_box_destroy), 1);
}

TEST_F(ObstacleHit, ContactsReportedAgainInTheSameFrameCountOnce) {
  obj_race_byaka* b = lay(r, "rock", 1, car->x + 500);
  const int id = b->id;
  ASSERT_TRUE(step_until_live(r, id));
  b = r.h.world().find<obj_race_byaka>(id);
  // The collision is reported twice by hand within one handler, before a step can remove the
  // obstacle. The second report must add neither damage nor a second set of debris.
  r.h.world().run_handler(b, [&](rt::Instance& i) {
    i.on_collision(*car);
    i.on_collision(*car);
  });
  EXPECT_EQ(gauge->brocken_counter, 1);
  EXPECT_EQ(r.h.count<obj_race_byaka_part>(), static_cast<int>(obj_race_byaka::pieces_of("rock").size()));
}

TEST_F(ObstacleHit, ABoostedCarLosesItsBoostInsteadOfBeingDamaged) {
  car->boosted = 1;
  // The clock is set far beyond the 300 frames that `hit` may take, so only the crash can bring it
  // to 0.
  car->boost_counter = 1e6;
  gauge->rep_progress = 0.5;
  ASSERT_TRUE(hit());
  EXPECT_EQ(car->boosted, 0);
  EXPECT_EQ(car->boost_counter, 0);
  EXPECT_EQ(gauge->brocken_counter, 0);
  EXPECT_EQ(gauge->rep_progress, 0);
  EXPECT_EQ(car->slowed, 0);
}

TEST_F(ObstacleHit, TheHitThatFillsTheGaugeBreaksTheCarAndLaterOnesOnlySlowIt) {
  // Three hits are left. With a maximum of 10, for example, the count goes 7, 8, 9, 10, and the
  // car breaks only at the last.
  gauge->brocken_counter = gauge->brocken_max - 3;
  ASSERT_TRUE(hit());
  EXPECT_EQ(rt::skeleton_animation_get(*car), "idle4") << "smoke from half the gauge";
  EXPECT_EQ(car->brocken, 0);
  ASSERT_TRUE(hit());
  EXPECT_EQ(car->brocken, 0);
  ASSERT_TRUE(hit());
  EXPECT_EQ(gauge->brocken_counter, gauge->brocken_max);
  EXPECT_EQ(car->brocken, 1);
  EXPECT_EQ(car->snd_fast, rt::noone);
  EXPECT_EQ(car->snd_slow, rt::noone);
  EXPECT_EQ(playing_stream(r, rc().loaded_engine_brocken), 1);
  EXPECT_GT(gauge->alarm[0], 0);
  // Cleared by hand so that the slowing checked below must come from the next hit. That hit finds
  // the gauge full: the count stays at its maximum and the broken-engine sound keeps its id.
  car->slowed = 0;
  const int broken_sound = car->snd_brocken;
  ASSERT_TRUE(hit());
  EXPECT_EQ(gauge->brocken_counter, gauge->brocken_max);
  EXPECT_EQ(car->slowed, 1);
  EXPECT_EQ(car->snd_brocken, broken_sound);
  // A hit taken away by a tap, the car still broken: the next hit breaks it again
  // and its broken-engine loop plays once, not twice.
  gauge->brocken_counter -= 1;
  ASSERT_TRUE(hit());
  r.h.step();  // a stopped sound goes at its next step
  EXPECT_EQ(car->brocken, 1);
  EXPECT_EQ(playing_stream(r, rc().loaded_engine_brocken), 1);
}

// ---- clearing ------------------------------------------------------------------------

TEST_F(Obstacles, ClearRaceLeavesNoObstacleOrDebris) {
  lay(r, "box", 0);
  obj_race_byaka* f = lay(r, "fence", 1);
  ASSERT_TRUE(step_until_live(r, f->id));
  r.h.tap(0, f->x, f->y);
  // Laid after the fence has burst, so that clear_race meets a lying box, fresh debris and a
  // popped-up obstacle together. The two counts below make sure there is something to clear.
  lay(r, "wheels", 1);
  r.h.step();
  ASSERT_GT(r.h.count<obj_race_byaka>(), 0);
  ASSERT_GT(r.h.count<obj_race_byaka_part>(), 0);
  r.run([](pc::obj_race_control& c) { c.clear_race(); });
  EXPECT_EQ(r.h.count<obj_race_byaka>(), 0);
  EXPECT_EQ(r.h.count<obj_race_byaka_part>(), 0);
}

}  // namespace

namespace {

// ---- back from the pause room ------------------------------------------------------

TEST(ObstaclePause, LiveObstaclesAndDebrisGetTheirBoxesAgainAndLyingOnesNothing) {
  Race r({.pixels = false});
  // Without the car nothing runs into the obstacles while the test steps.
  r.remove_car();
  const double mid = rt::view_state().view_x + rt::view_state().view_w / 2;
  const int lighter = lay(r, "lighter", 1, mid - 400)->id;
  const int bottle = lay(r, "bottle", 1, mid - 200)->id;
  const int lying = lay(r, "box", 0)->id;
  auto& w = r.h.world();
  ASSERT_TRUE(step_until_live(r, lighter));
  ASSERT_TRUE(step_until_live(r, bottle));
  obj_race_byaka* f = lay(r, "fence", 1, mid + 300);
  ASSERT_TRUE(step_until_live(r, f->id));
  const int fence = f->id;
  f = w.find<obj_race_byaka>(fence);
  r.h.tap(0, f->x, f->y);  // breaks it: f is gone from here on
  ASSERT_EQ(w.find<obj_race_byaka>(fence), nullptr);
  // 40 frames outlast the half second after which tapped pieces lose their boxes, yet are few
  // enough that some pieces are still falling.
  r.h.step(40);  // the tapped pieces have lost their boxes
  ASSERT_GT(r.h.count<obj_race_byaka_part>(), 0);
  ASSERT_NE(w.find<obj_race_byaka>(lighter), nullptr);
  ASSERT_NE(w.find<obj_race_byaka>(bottle), nullptr);
  const int fix_lighter = w.find<obj_race_byaka>(lighter)->fix_grnd_id;
  pc::pause_game();
  pc::unpause_game();
  ASSERT_EQ(w.room(), pc::rm_race);
  for (int id : {lighter, bottle}) {
    auto* b = w.find<obj_race_byaka>(id);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(rt::physics_fixture_exists(b->fix_grnd_id)) << b->type;
    EXPECT_NEAR(rt::phy_mass(b), 0.8, 1e-6) << b->type;
  }
  // A different fixture id shows that the box was built anew on the way back and not merely kept.
  EXPECT_NE(w.find<obj_race_byaka>(lighter)->fix_grnd_id, fix_lighter);
  EXPECT_FALSE(rt::physics_has_body(w.find<obj_race_byaka>(lying)));
  for (auto* p : w.all<obj_race_byaka_part>()) {
    // Pieces that had already lost their boxes get them back with one frame to run, so the next
    // step takes them away again and the fall goes on.
    EXPECT_EQ(p->destroy, 1) << p->arr.name;
    EXPECT_TRUE(rt::physics_fixture_exists(p->fix_grnd_id));
  }
  r.h.step();
  for (auto* p : w.all<obj_race_byaka_part>()) EXPECT_EQ(p->fix_grnd_id, -1) << "loses it again a frame later";
}

}  // namespace
