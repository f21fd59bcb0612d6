// Robbers' lives in the race: the states and their exits (a table), the escape
// choice, culling and the request for a new robber, the catch's star and the race's
// clear, and placement on a new road piece.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/audio.h"
#include "platform/core/value.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_car.h"
#include "race/obj_race_luke.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_samokat.h"
#include "race/obj_race_star.h"
#include "race/spawn.h"
#include "race_fixture.h"
#include "shell/obj_sound.h"

namespace {

using pc::obj_race_robber;
using race_test::Race;
using race_test::RaceOptions;

// A race with its car, without its own robbers, and with nothing asked for.
class Robbers : public ::testing::Test {
 public:
  explicit Robbers(RaceOptions o = {.pixels = false}) : r(o), rc(r.rc()) {
    w().destroy_all<obj_race_robber>();
    rc.robber_create_counter = 1000000;
    rc.create_robber = 0;
  }
  ~Robbers() override { pc::race_tutorial = 0; }

  rt::World& w() { return r.h.world(); }
  pc::obj_race_car& car() { return *r.h.first<pc::obj_race_car>(); }
  // A robber in view, ahead of the car, on the road.
  obj_race_robber* robber(double ahead = 400) {
    return w().create<obj_race_robber>(rc.cam_x + ahead, car().y, rc.depth_robber);
  }
  bool alive(int id) { return w().find<obj_race_robber>(id) != nullptr; }
  // The animation about to end (a frame before its end, played forwards).
  static void near_end(obj_race_robber& rb, const char* anim) {
    rt::skeleton_animation_set(rb, anim, false);
    rb.image_index = rt::skeleton_animation_get_frames(rb, anim) - 0.5;
    rb.image_speed = 1;
  }

  Race r;
  pc::obj_race_control& rc;
};

// ---- states and their exits --------------------------------------------------------

TEST_F(Robbers, StatesAndTheirExits) {
  constexpr int gone = -1;
  struct Case {
    const char* name;
    std::function<void(Robbers&, obj_race_robber&)> setup;
    int frames;
    int state;  // or gone
    int requests;  // robbers asked for meanwhile
  } cases[] = {
      {"the robbery ends: it runs", [](Robbers&, obj_race_robber& b) { b.first_start = 1; near_end(b, "start"); },
       3, obj_race_robber::st_run, 0},
      {"out of the manhole: it runs",
       [](Robbers&, obj_race_robber& b) { near_end(b, "hatch_jump_1"); }, 3, obj_race_robber::st_run, 0},
      {"its manhole has gone when it should climb out",
       [](Robbers&, obj_race_robber& b) { b.luke = -4; }, 1, gone, 0},
      {"an obstacle within 40: it throws",
       [](Robbers& t, obj_race_robber& b) {
         b.state = obj_race_robber::st_run;
         b.byaka = t.w().create<pc::obj_race_byaka>(b.x + 20, b.y, t.rc.depth_byaka)->id;
       },
       1, obj_race_robber::st_throw, 0},
      {"the throw's turn ends: it runs on",
       [](Robbers&, obj_race_robber& b) { b.state = obj_race_robber::st_throw; near_end(b, "oborot"); }, 3,
       obj_race_robber::st_run, 0},
      {"the riding throw's turn ends: it rides on",
       [](Robbers&, obj_race_robber& b) {
         b.state = obj_race_robber::st_throw;
         b.on_samokat = 1;
         near_end(b, "samokat_oborot_0");
       },
       3, obj_race_robber::st_samokat, 0},
      {"its scooter has gone before it is reached",
       [](Robbers&, obj_race_robber& b) { b.state = obj_race_robber::st_samokat; b.image_speed = 1; }, 1,
       obj_race_robber::st_run, 0},
      {"the ride is over",
       [](Robbers&, obj_race_robber& b) {
         b.state = obj_race_robber::st_samokat;
         b.on_samokat = 1;
         b.samokat_counter = 1;
       },
       1, obj_race_robber::st_run, 0},
      {"its escape hatch has gone", [](Robbers&, obj_race_robber& b) { b.state = obj_race_robber::st_to_luke; b.image_speed = 1; },
       1, obj_race_robber::st_run_away, 0},
      {"into the helicopter", [](Robbers&, obj_race_robber& b) { b.state = obj_race_robber::st_copter; near_end(b, "exit"); },
       3, gone, 0},
      {"down the hatch",
       [](Robbers&, obj_race_robber& b) {
         b.state = obj_race_robber::st_to_luke;
         b.to_luke = 1;
         near_end(b, "hatch_drop");
       },
       3, gone, 0},
      {"flown to the station in half a second",
       [](Robbers&, obj_race_robber& b) {
         b.state = obj_race_robber::st_to_house;
         b.house_x = b.x + 200;
         b.house_y = b.y - 100;
       },
       31, gone, 0},
      {"runs away beyond the view",
       [](Robbers& t, obj_race_robber& b) {
         b.state = obj_race_robber::st_run_away;
         b.x = t.rc.cam_x + t.rc.cam_w + 90;
       },
       1, gone, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    obj_race_robber* b = robber();
    const int id = b->id;
    c.setup(*this, *b);
    const int asked = rc.create_robber;
    r.h.step(c.frames);
    if (c.state == gone) {
      EXPECT_FALSE(alive(id));
    } else {
      ASSERT_TRUE(alive(id));
      EXPECT_EQ(b->state, c.state);
    }
    EXPECT_EQ(rc.create_robber - asked, c.requests);
    w().destroy_all<obj_race_robber>();
    w().destroy_all<pc::obj_race_byaka>();
    rc.create_robber = 0;
  }
}

// The scooter thrown away lies 40 left of and 35 below the robber, turned 30
// degrees back from it, and is never taken again.
TEST_F(Robbers, TheThrownScooterLiesBesideTheRobber) {
  obj_race_robber* b = robber();
  b->on_samokat = 1;
  b->image_angle = 12;
  near_end(*b, "samokat_throw");
  r.h.step();
  ASSERT_EQ(r.h.count<pc::obj_race_samokat>(), 1);
  const auto* s = r.h.first<pc::obj_race_samokat>();
  EXPECT_EQ(b->on_samokat, 0);
  EXPECT_EQ(s->droped, 1);
  // The robber's place when it threw: before this frame's run.
  EXPECT_NEAR(s->x, b->xprevious - 40, b->mspeed + 1);
  EXPECT_NEAR(s->y, b->yprevious + 35, 8);
  EXPECT_NEAR(s->image_angle, 12 - 30, 1e-9);
}

// In the tutorial only the third robber in the list goes on once its robbery ends;
// the others run away.
TEST_F(Robbers, InTheTutorialOnlyTheThirdRobberStays) {
  pc::race_tutorial = 1;
  std::vector<obj_race_robber*> rs;
  for (int i = 0; i < 4; ++i) {
    rs.push_back(robber(300 + 60 * i));
    rs.back()->first_start = 1;
    near_end(*rs.back(), "start");
  }
  r.h.step(3);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rs[i]->state, i == 2 ? obj_race_robber::st_run : obj_race_robber::st_run_away);
  }
  EXPECT_EQ(car().robber_finded, 1);
  EXPECT_EQ(car().cam_lock, 1);
}

// A full bar sends every robber running away, but for one that has only begun to
// climb out of its manhole: that one goes back down for good.
TEST_F(Robbers, AFullBarSendsThemRunningAway) {
  obj_race_robber* runner = robber(300);
  runner->state = obj_race_robber::st_samokat;
  obj_race_robber* climber = robber(500);
  rt::skeleton_animation_set(*climber, "hatch_jump_1", false);
  climber->image_index = 0;
  const int climber_id = climber->id;
  auto* bar = r.h.first<pc::obj_race_progress>();
  ASSERT_NE(bar, nullptr);
  while (bar->perc_need < 1) bar->add_progress();
  EXPECT_EQ(runner->state, obj_race_robber::st_run_away);
  EXPECT_EQ(rt::skeleton_animation_get(*runner), "run");
  EXPECT_FALSE(alive(climber_id));
  const double x = runner->x;
  r.h.step();
  EXPECT_NEAR(runner->x - x, 3 * runner->mspeed, 1e-9);
}

// While a hint freezes the race a robber holds its animation and does nothing else.
TEST_F(Robbers, AFrozenRaceHoldsTheRobber) {
  obj_race_robber* b = robber();
  b->state = obj_race_robber::st_run;
  b->image_speed = 1;
  b->escape_counter = 50;
  rc.pause = 1;
  const double x = b->x;
  r.h.step(5);
  EXPECT_EQ(b->x, x);
  EXPECT_EQ(b->image_speed, 0);
  EXPECT_EQ(b->escape_counter, 50);
  rc.pause = 0;
}

TEST_F(Robbers, AThrowPopsTheObstacleUpAfterAThirdOfASecond) {
  obj_race_robber* b = robber();
  b->state = obj_race_robber::st_run;
  auto* o = w().create<pc::obj_race_byaka>(b->x + 30, b->y, rc.depth_byaka);
  b->byaka = o->id;
  r.h.step();
  ASSERT_EQ(b->state, obj_race_robber::st_throw);
  EXPECT_EQ(rt::skeleton_animation_get(*b), "oborot");
  EXPECT_TRUE(o->can_be_thrown());
  r.h.step(b->throw_byaka);
  EXPECT_EQ(o->move, 1);
  EXPECT_EQ(o->depth, rc.depth_robber + 1);
}

TEST_F(Robbers, ThePulledRobberReachesTheWindowAndLeavesItsStar) {
  obj_race_robber* b = robber(250);
  const int id = b->id, lvl = b->robber_lvl;
  b->state = obj_race_robber::st_run;
  b->set_catched();
  b->start_pull();
  EXPECT_FALSE(b->can_be_catched());
  int frames = 0;
  while (alive(id) && frames < 120) {
    r.h.step();
    ++frames;
  }
  EXPECT_FALSE(alive(id));
  EXPECT_LE(frames, r.h.world().room_speed() + 2);
  EXPECT_EQ(r.h.count<pc::obj_race_star>(), 1);
  EXPECT_TRUE(r.h.logged("catched!"));
  const int lst = car().catched_lst;
  ASSERT_EQ(rt::ds_list_size(lst), 1);
  EXPECT_EQ(rt::ds_list_find_value(lst, 0).num(), lvl);
}

TEST_F(Robbers, WhoTheCarMayChoose) {
  obj_race_robber* b = robber();
  b->state = obj_race_robber::st_run;
  EXPECT_TRUE(b->can_be_catched());
  for (int s : {obj_race_robber::st_copter, obj_race_robber::st_to_house}) {
    b->state = s;
    EXPECT_FALSE(b->can_be_catched());
  }
  b->state = obj_race_robber::st_to_luke;
  rt::skeleton_animation_set(*b, "hatch_drop", false);
  EXPECT_FALSE(b->can_be_catched());
}

// ---- the escape choice -------------------------------------------------------------

class Escape : public Robbers {
 protected:
  // A running robber whose clock runs out this frame.
  obj_race_robber* due() {
    obj_race_robber* b = robber();
    b->state = obj_race_robber::st_run;
    b->escape_counter = 1;
    return b;
  }
};

TEST_F(Escape, TheClockCountsOnlyAheadOfTheCarAndNotFarAboveIt) {
  obj_race_robber* b = due();
  b->escape_counter = 5;
  r.h.step(2);
  EXPECT_EQ(b->escape_counter, 3);
  b->x = car().x - 30;  // behind the car (the car still stands left of the view)
  ASSERT_GT(b->x, rc.cam_x - 256) << "not yet left behind for good";
  r.h.step();
  ASSERT_TRUE(alive(b->id));
  EXPECT_EQ(b->escape_counter, 3);
  b->catched = 1;
  b->x = car().x + 400;
  r.h.step();
  ASSERT_TRUE(alive(b->id));
  EXPECT_EQ(b->escape_counter, 3);
}

// The escape hatch laid on a new piece goes to the first robber that waits for one,
// has none and is not handcuffed; with nobody waiting, or on the way to the station, none stays.
TEST_F(Escape, AnEscapeHatchGoesToTheFirstWaitingRobberOrToNobody) {
  obj_race_robber* runner = robber(300);
  obj_race_robber* pulled = robber(350);
  pulled->escape_ready = pulled->catched = 1;
  pulled->state = obj_race_robber::st_pulled;
  obj_race_robber* first = robber(400);
  obj_race_robber* second = robber(500);
  first->escape_ready = second->escape_ready = 1;
  runner->state = first->state = second->state = obj_race_robber::st_run;
  pc::obj_race_ground* g = r.generated().back();
  const int hatches = r.h.count<pc::obj_race_luke>();
  auto lay = [&] { r.run([&](pc::obj_race_control&) { pc::scr_create_escape(g->id); }); };
  lay();
  ASSERT_EQ(r.h.count<pc::obj_race_luke>(), hatches + 1);
  auto* l = w().find<pc::obj_race_luke>(first->luke);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(first->state, obj_race_robber::st_to_luke);
  EXPECT_GE(l->x, g->x + 30);
  EXPECT_LE(l->x, g->x + 162);
  EXPECT_EQ(l->depth, rc.depth_luke);
  EXPECT_EQ(runner->luke, rt::noone);
  EXPECT_EQ(second->luke, rt::noone);
  EXPECT_EQ(pulled->luke, rt::noone);
  EXPECT_EQ(pulled->state, obj_race_robber::st_pulled);
  lay();
  EXPECT_NE(second->luke, rt::noone);
  EXPECT_EQ(second->state, obj_race_robber::st_to_luke);
  lay();  // nobody waits
  EXPECT_EQ(r.h.count<pc::obj_race_luke>(), hatches + 2);
  runner->escape_ready = 1;
  rc.to_house = 1;
  lay();  // on the way to the station
  EXPECT_EQ(r.h.count<pc::obj_race_luke>(), hatches + 2);
  EXPECT_EQ(runner->luke, rt::noone);
}

TEST_F(Escape, OnATunnelPieceTheManholeOnAPlatformTheHelicopter) {
  obj_race_robber* b = due();
  auto* g = w().nearest<pc::obj_race_ground>(b->x, b->y + 50);
  ASSERT_NE(g, nullptr);
  g->tonel = 1;
  const int need = rc.need_escape;
  r.h.step();
  EXPECT_EQ(b->escape_ready, 1);
  EXPECT_EQ(rc.need_escape, need + 1);
  EXPECT_EQ(b->state, obj_race_robber::st_run);
  EXPECT_TRUE(r.h.logged("luke!"));
  // Chosen once: the choice is not made again.
  b->decide_escape();
  EXPECT_EQ(rc.need_escape, need + 1);
  g->tonel = 0;

  obj_race_robber* p = due();
  const int depth = p->depth;
  p->on_platform = 1;
  p->decide_escape();
  EXPECT_EQ(p->state, obj_race_robber::st_copter);
  EXPECT_EQ(rt::skeleton_animation_get(*p), "exit");
  EXPECT_EQ(p->image_speed, 0);
  EXPECT_EQ(p->depth, depth - 1);
  EXPECT_TRUE(r.h.logged("copter!"));
}

TEST_F(Escape, FarFromThePieceItWaitsTwoFramesWithoutChoosing) {
  obj_race_robber* b = due();
  b->y -= 1000;
  b->decide_escape();
  EXPECT_EQ(b->escape_counter, 2);
  EXPECT_EQ(b->escape_decided, 0);
  EXPECT_EQ(b->state, obj_race_robber::st_run);
}

// The same seed makes the same choice.
TEST(EscapeSeed, TheChoiceFollowsTheSeed) {
  auto choose = [](uint64_t seed) {
    Race r({.seed = seed, .pixels = false});
    r.h.world().destroy_all<obj_race_robber>();
    auto& rc = r.rc();
    auto* car = r.h.first<pc::obj_race_car>();
    auto* b = r.h.world().create<obj_race_robber>(rc.cam_x + 400, car->y, rc.depth_robber);
    b->state = obj_race_robber::st_run;
    b->decide_escape();
    return b->state == obj_race_robber::st_copter ? 1 : (b->escape_ready == 1 ? 0 : -1);
  };
  for (uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    const int first = choose(seed);
    EXPECT_NE(first, -1);
    EXPECT_EQ(choose(seed), first);
  }
}

// ---- sounds -------------------------------------------------------------------------

// The running sound loops and is louder the nearer the robber is to the view's middle:
// full in the middle, silent 0.8 of the view's width or more away.
TEST_F(Robbers, TheRunningSoundFollowsTheDistanceFromTheViewsMiddle) {
  obj_race_robber* b = robber();
  b->state = obj_race_robber::st_run;
  auto gain_at = [&](double from_middle) {
    b->x = rc.cam_x + pc::game_w / 2 + from_middle - b->mspeed;
    r.h.step();
    const auto* s = w().find<pc::obj_sound>(b->snd_run);
    EXPECT_NE(s, nullptr);
    EXPECT_EQ(s ? s->loop : 0, 1);
    return s ? rt::audio_sound_get_gain(s->sound) : -1;
  };
  EXPECT_NEAR(gain_at(0), 1, 0.02);
  EXPECT_NEAR(gain_at(0.4 * pc::game_w), 0.5, 0.02);
  EXPECT_NEAR(gain_at(-0.4 * pc::game_w), 0.5, 0.02);
  EXPECT_NEAR(gain_at(0.9 * pc::game_w), 0, 0.02);
}

// ---- culling, the request, the clear --------------------------------------------------

TEST_F(Robbers, LeftBehindItAsksForANewRobberAndGoes) {
  obj_race_robber* b = robber();
  const int id = b->id;
  b->state = obj_race_robber::st_copter;
  b->x = rc.cam_x - 200;
  r.h.step();
  EXPECT_TRUE(alive(id));
  b->x = rc.cam_x - obj_race_robber::cull_behind - 2;
  r.h.step();
  EXPECT_FALSE(alive(id));
  EXPECT_EQ(rc.create_robber, 1);
  EXPECT_EQ(r.h.count<pc::obj_race_star>(), 0);
}

// With four robbers out, the one left behind or run away still gets a successor:
// it does not count itself among the four.
TEST_F(Robbers, OneOfFourGoneStillAsksForItsSuccessor) {
  for (const int state : {obj_race_robber::st_run, obj_race_robber::st_run_away}) {
    SCOPED_TRACE(state);
    w().destroy_all<obj_race_robber>();
    rc.create_robber = 0;
    obj_race_robber* gone = nullptr;
    for (int i = 0; i < 4; ++i) {
      obj_race_robber* b = robber(300 + 100 * i);
      b->state = obj_race_robber::st_copter;  // standing
      if (i == 0) gone = b;
    }
    gone->state = state;
    gone->x = state == obj_race_robber::st_run ? rc.cam_x - obj_race_robber::cull_behind - 2
                                               : rc.cam_x + rc.cam_w + 99;
    const int id = gone->id;
    r.h.step();
    EXPECT_FALSE(alive(id));
    EXPECT_EQ(rc.create_robber, 1);
  }
}

TEST_F(Robbers, AChosenRobberLeftBehindStillSendsItsStar) {
  obj_race_robber* b = robber();
  b->state = obj_race_robber::st_run;
  b->set_catched();
  b->x = rc.cam_x - 400;
  r.h.step();
  EXPECT_EQ(r.h.count<obj_race_robber>(), 0);
  EXPECT_EQ(r.h.count<pc::obj_race_star>(), 1);
}

TEST_F(Robbers, FarBeyondTheViewItStandsStill) {
  obj_race_robber* b = robber(rc.cam_w + obj_race_robber::idle_beyond + 100);
  b->state = obj_race_robber::st_run;
  b->escape_counter = 50;
  const double x = b->x;
  r.h.step(10);
  EXPECT_EQ(b->x, x);
  EXPECT_EQ(b->escape_counter, 50);
}

TEST_F(Robbers, TheClearLeavesNoRobberNoStarAndNoRequest) {
  for (int i = 0; i < 3; ++i) {
    obj_race_robber* b = robber(300 + 100 * i);
    b->state = obj_race_robber::st_run;
    b->set_catched();
  }
  const int insp = rc.snd_insp;
  r.run([](pc::obj_race_control& c) { c.clear_race(); });
  r.h.step();
  EXPECT_EQ(r.h.count<obj_race_robber>(), 0);
  EXPECT_EQ(r.h.count<pc::obj_race_star>(), 0);
  EXPECT_EQ(rc.create_robber, 0);
  EXPECT_EQ(rc.snd_insp, insp);
  EXPECT_FALSE(r.h.logged("catched!"));
}

// ---- placement ---------------------------------------------------------------------

TEST_F(Robbers, PlacedAtACashMachineThenOutOfAManhole) {
  pc::obj_race_ground* g = r.generated().front();
  rc.bankomat = 1;
  pc::scr_create_robber(g->id);
  ASSERT_EQ(r.h.count<obj_race_robber>(), 1);
  obj_race_robber* a = r.h.first<obj_race_robber>();
  EXPECT_EQ(rc.bankomat, 0);
  EXPECT_EQ(a->first_start, 1);
  EXPECT_EQ(rt::skeleton_animation_get(*a), "start");
  EXPECT_GE(a->x, g->x + 40);
  EXPECT_LE(a->x, g->x + 152);
  EXPECT_TRUE(r.h.logged("create new robber"));

  const int lukes = r.h.count<pc::obj_race_luke>();
  pc::scr_create_robber(g->id);
  ASSERT_EQ(r.h.count<obj_race_robber>(), 2);
  EXPECT_EQ(r.h.count<pc::obj_race_luke>(), lukes + 1);
  obj_race_robber* m = r.h.world().nth<obj_race_robber>(1);
  auto* l = r.h.world().find<pc::obj_race_luke>(m->luke);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->robber, m->id);
  EXPECT_EQ(l->start, 1);
  EXPECT_EQ(m->first_start, 0);
  EXPECT_EQ(rt::skeleton_animation_get(*m), "hatch_jump_1");
  EXPECT_NEAR(m->x - l->x, pc::obj_race_luke::hold_reach, 1);

  // On the way to the station only the next level's first robber comes.
  rc.to_house = 1;
  rc.first_rob = 0;
  pc::scr_create_robber(g->id);
  EXPECT_EQ(r.h.count<obj_race_robber>(), 2);
}

TEST_F(Robbers, LevelsAndSpeeds) {
  obj_race_robber* b = robber();
  EXPECT_EQ(b->robber_lvl, 1);  // the first progress level
  EXPECT_DOUBLE_EQ(b->normal_speed, 7);
  EXPECT_DOUBLE_EQ(b->samokat_speed, 12.6);
  EXPECT_DOUBLE_EQ(b->speed_fade, 0.005);
  EXPECT_EQ(b->escape_timer, 20 * r.h.world().room_speed());
  EXPECT_EQ(b->samokat_timer, 7 * r.h.world().room_speed());
  EXPECT_EQ(rt::skeleton_skin_get(*b), "robber_1");
}

}  // namespace
