// The robbers' props: the cash machine (held robbery, idle, removal), the scooter
// (laying, handing to a running robber, thrown away, removal), the helicopter
// (arrival, hovering, leaving, its sounds, a helicopter left behind) and the
// handcuffs (flight, fastening, a rider's scooter, a vanished robber), and that
// clear_race leaves none of them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/skeleton/skeleton.h"
#include "race/obj_race_bankomat.h"
#include "race/obj_race_car.h"
#include "race/obj_race_copter.h"
#include "race/obj_race_handcuffs.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_samokat.h"
#include "race/robber_link.h"
#include "race/spawn.h"
#include "race_fixture.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace {

using race_test::BareRace;
using race_test::Race;

// A race without its car, the clock asking for no robber; g a road piece ahead.
class Props : public BareRace {
 protected:
  Props() {
    rc.robber_create_counter = 1000000;
    // front() needs at least one generated piece and serves as the fallback. The pieces come
    // sorted by x, so the loop then settles on the leftmost one that starts more than 300 past
    // cam_x, which keeps props placed on it well clear of the removal limit behind the camera.
    g = r.generated().front();
    for (auto* p : r.generated())
      if (p->x > rc.cam_x + 300) {
        g = p;
        break;
      }
  }
  // The state is written into the robber's link after creation and before any step, so the
  // robber's first frame already runs in the state the test asked for.
  pc::obj_race_robber* robber(double x, int state) {
    auto* rb = r.h.world().create<pc::obj_race_robber>(x, g->y - 50, rc.depth_robber);
    pc::robber_link(rb->id)->state = state;
    return rb;
  }
  template <class T>
  T* make(double x, double y, int depth) {
    // The world owns the instance. The pointer is good only until a step or a destroy removes it,
    // so tests that outlive a prop keep its id instead.
    return r.h.world().create<T>(x, y, depth);
  }
  // Steps while `inst` exists and plays `anim` (at most `limit` frames).
  int play_out(int id, const std::string& anim, int limit = 900) {
    // The instance is looked up by id again on every pass because a step may remove it, as happens
    // at the end of "helicopter away". The result is the number of frames stepped; a result equal
    // to the limit means the animation never ended.
    int n = 0;
    while (n < limit) {
      auto* i = r.h.world().find(id);
      if (!i || rt::skeleton_animation_get(*i) != anim) break;
      r.h.step();
      ++n;
    }
    return n;
  }
  pc::obj_race_ground* g = nullptr;
};

// ---- cash machine -----------------------------------------------------------------

TEST_F(Props, CashMachineIsHeldUntilRobbedThenStandsIdle) {
  auto* b = make<pc::obj_race_bankomat>(g->x + 96, g->y - 50, rc.depth_bankomat);
  EXPECT_EQ(b->image_speed, 0);
  EXPECT_EQ(rt::skeleton_animation_get(*b), "start");
  // The feet are measured 25 to either side of the machine: 96 - 25 = 71 and 96 + 25 = 121 from
  // the piece's left end. The machine stands 50 below their mean, so road heights of 400 and 410
  // would give y = 405 + 50 = 455.
  EXPECT_NEAR(b->y, (b->y1 + b->y2) / 2 + 50, 1e-9);
  EXPECT_NEAR(b->y1, g->height_at(g->x + 71), 1e-6);
  EXPECT_NEAR(b->y2, g->height_at(g->x + 121), 1e-6);
  r.h.step(120);
  EXPECT_EQ(rt::skeleton_animation_get(*b), "start") << "held until the robber starts it";
  // Setting the speed by hand stands in for the robber, so this test needs none. From here "start"
  // runs through its own frame count, give or take one, and gives way to "idle".
  b->image_speed = 1;
  const int frames = rt::skeleton_animation_get_frames(*b, "start");
  EXPECT_NEAR(play_out(b->id, "start"), frames, 1);
  EXPECT_EQ(rt::skeleton_animation_get(*b), "idle");
}

// Each prop goes 512 behind the camera's left edge, not before.
TEST_F(Props, PropsGoBehindTheCamera) {
  struct Case {
    const char* name;
    std::function<int(double)> make;
  } cases[] = {
      {"cash machine", [&](double x) { return make<pc::obj_race_bankomat>(x, g->y, -16)->id; }},
      {"scooter", [&](double x) { return make<pc::obj_race_samokat>(x, g->y, -16)->id; }},
      {"helicopter", [&](double x) { return make<pc::obj_race_copter>(x, g->y - 200, -16)->id; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two positions lie one unit either side of the 512 limit. Both props are made before the
    // same step, and with the car gone the camera holds still, so they are judged against the same
    // cam_x. Ids are kept because the far one is gone after the step.
    const int far = c.make(rc.cam_x - 513), edge = c.make(rc.cam_x - 511);
    r.h.step();
    EXPECT_FALSE(r.h.world().exists(far));
    EXPECT_TRUE(r.h.world().exists(edge));
  }
}

// ---- scooter ----------------------------------------------------------------------

TEST_F(Props, LaidScooterGoesToARunningRobberWellBehindIt) {
  // Three candidates, of which one qualifies: the first runs but is ahead of any spot the scooter
  // can land on, the second is behind but already in state 6, and the third is both running (state
  // 1) and behind.
  auto* ahead = robber(g->x + 400, 1);
  auto* busy = robber(g->x - 300, 6);
  auto* behind = robber(g->x - 200, 1);
  pc::scr_create_samokat(g->id);
  ASSERT_EQ(r.h.count<pc::obj_race_samokat>(), 1);
  auto* s = r.h.first<pc::obj_race_samokat>();
  // The spot varies within the piece, from 30 to 162 past its left end, so the test checks the
  // range. At its nearest the scooter is still 230 ahead of the robber at -200.
  EXPECT_GE(s->x, g->x + 30);
  EXPECT_LE(s->x, g->x + 162);
  EXPECT_EQ(s->depth, rc.depth_samokat);
  EXPECT_NEAR(s->y, (s->y1 + s->y2) / 2 + 45, 1e-9);
  EXPECT_EQ(s->robber, behind->id);
  EXPECT_EQ(pc::robber_link(behind->id)->state, 6);
  // The link holds in both directions: the scooter names its robber, and the robber's link names
  // the scooter. A robber that was passed over keeps -4, meaning no scooter.
  EXPECT_EQ(pc::robber_link(behind->id)->samokat, s->id);
  EXPECT_EQ(pc::robber_link(ahead->id)->state, 1);
  EXPECT_EQ(pc::robber_link(busy->id)->samokat, -4);
}

TEST_F(Props, ScooterWithNoRiderWaitsForTheFirstRobberRunningBehindIt) {
  pc::scr_create_samokat(g->id);
  auto* s = r.h.first<pc::obj_race_samokat>();
  EXPECT_EQ(s->robber, -4);
  auto* past = robber(s->x + 10, 1);
  r.h.step();
  EXPECT_EQ(s->robber, -4) << "a robber already past it never takes it";
  auto* close = robber(s->x - 10, 1);  // too close for laying, taken by the scooter's step
  r.h.step();
  EXPECT_EQ(s->robber, close->id);
  EXPECT_EQ(pc::robber_link(close->id)->state, 6);
  EXPECT_EQ(pc::robber_link(past->id)->state, 1);
  // Its robber gone, it looks again.
  r.h.world().destroy(close);
  // The earlier robber ahead of the scooter is still in state 1, so this also shows that a renewed
  // search goes by position and does not simply take whichever robber is left.
  auto* next = robber(s->x - 100, 1);
  r.h.step();
  EXPECT_EQ(s->robber, next->id);
}

TEST_F(Props, ThrownAwayScooterIsNeverTaken) {
  auto* s = make<pc::obj_race_samokat>(g->x + 96, g->y, rc.depth_samokat);
  // The flag is set before the first step. The robber below is in state 1 and behind the scooter,
  // so it would be taken if the flag were 0.
  s->droped = 1;
  auto* rb = robber(g->x - 100, 1);
  r.h.step(5);
  EXPECT_EQ(s->robber, -4);
  EXPECT_EQ(pc::robber_link(rb->id)->state, 1);
}

TEST_F(Props, NoScooterOnTheWayToTheStationOrOnAGonePiece) {
  // The two refusals are tried one at a time: first a valid piece with to_house set, then to_house
  // cleared with -4 as the piece. A scooter from either call would raise the count.
  rc.to_house = 1;
  pc::scr_create_samokat(g->id);
  rc.to_house = 0;
  pc::scr_create_samokat(-4);
  EXPECT_EQ(r.h.count<pc::obj_race_samokat>(), 0);
}

// ---- helicopter -------------------------------------------------------------------

TEST_F(Props, HelicopterArrivesHoversAndLeavesWithItsRobber) {
  rc.pause = 1;  // the robber holds below it (the helicopter goes on)
  auto* rb = robber(rc.cam_x + 500, 8);
  auto* c = make<pc::obj_race_copter>(rc.cam_x + 500, g->y - 300, rc.depth_robber);
  // The robber is tied on after creation but before the first step, so the helicopter never runs a
  // frame without it.
  c->rob = rb->id;
  const int id = c->id;
  EXPECT_EQ(rt::skeleton_animation_get(*c), "helicopter arrives");
  EXPECT_EQ(c->image_speed, 1.5);
  EXPECT_EQ(c->image_xscale, 1.1);
  // The sound numbers and the id are copied out while the helicopter exists, since they are still
  // needed after it has been removed.
  const int appear = c->snd_appear;
  EXPECT_EQ(pc::audio_playing(appear), 1);
  play_out(id, "helicopter arrives");
  EXPECT_EQ(rt::skeleton_animation_get(*c), "idle");
  // The end of the arrival is what sets to_copter in the robber's link; the same moment switches
  // the animation to "idle" and starts the hover sound.
  EXPECT_EQ(pc::robber_link(rb->id)->to_copter, 1);
  const int idle = c->snd_idle;
  EXPECT_EQ(pc::audio_playing(idle), 1);
  r.h.step(300);
  EXPECT_EQ(rt::skeleton_animation_get(*c), "idle") << "hovers until the robber is in";
  EXPECT_EQ(pc::audio_playing(idle), 1) << "the hover sound loops";

  // The count is taken just before departure, so the rise by one belongs to this helicopter alone.
  // fly_away starts the sound and the animation; the object itself goes when "helicopter away" has
  // played out.
  const int asked = rc.create_robber;
  c->fly_away();
  EXPECT_EQ(pc::audio_playing(idle), 0);
  const int away = c->snd_away;
  EXPECT_EQ(pc::audio_playing(away), 1);
  EXPECT_EQ(rt::skeleton_animation_get(*c), "helicopter away");
  play_out(id, "helicopter away");
  EXPECT_FALSE(r.h.world().exists(id));
  EXPECT_TRUE(r.h.logged("chel gone!"));
  EXPECT_EQ(rc.create_robber, asked + 1);
  EXPECT_EQ(pc::audio_playing(away), 0);
}

TEST_F(Props, HelicopterSoundsFadeWithDistanceFromTheViewsMiddle) {
  auto* c = make<pc::obj_race_copter>(0, g->y - 300, rc.depth_robber);
  // The gain falls evenly from 1 at the view's middle to 0 at 0.8 of the view's width and stays at
  // 0 beyond. With a width of 1000, 400 to either side gives 1 - 400 / 800 = 0.5. loudness is
  // called directly, without a step, so x stays where it was put.
  const double mid = rc.cam_x - pc::deltaW + pc::game_w / 2;
  struct Case {
    double dx, gain;
  } cases[] = {{0, 1}, {0.4 * pc::game_w, 0.5}, {-0.4 * pc::game_w, 0.5}, {0.8 * pc::game_w, 0},
               {2 * pc::game_w, 0}};
  for (const Case& k : cases) {
    c->x = mid + k.dx;
    EXPECT_NEAR(c->loudness(), k.gain, 1e-9) << k.dx;
  }
}

// A helicopter whose robber is gone keeps hovering in view, and once left behind it
// goes with its sounds and asks for no robber.
TEST_F(Props, HelicopterLeftBehindGoesSilentlyWithoutAskingForARobber) {
  rc.pause = 1;  // the robber holds below it until the test takes it away
  auto* rb = robber(rc.cam_x + 500, 8);
  auto* c = make<pc::obj_race_copter>(rc.cam_x + 500, g->y - 300, rc.depth_robber);
  c->rob = rb->id;
  const int id = c->id;
  play_out(id, "helicopter arrives");
  r.h.world().destroy(rb);
  r.h.step(120);
  ASSERT_TRUE(r.h.world().exists(id));
  EXPECT_EQ(rt::skeleton_animation_get(*c), "idle");
  const int idle = c->snd_idle, asked = rc.create_robber;
  EXPECT_EQ(pc::audio_playing(idle), 1);
  // One unit past the 512 limit. Removal here takes another path than a finished departure: the
  // hover sound stops, but create_robber is unchanged and "chel gone!" is not logged.
  c->x = rc.cam_x - 513;
  r.h.step();
  EXPECT_FALSE(r.h.world().exists(id));
  EXPECT_EQ(pc::audio_playing(idle), 0);
  EXPECT_EQ(rc.create_robber, asked);
  EXPECT_FALSE(r.h.logged("chel gone!"));
}

// Their pictures, skeletons and the chain's strips are freed with them (no car
// here: the handcuffs' chain starts where they were made).
TEST_F(Props, PropsFreeWhatTheyHold) {
  // A frame is run after the destruction, so the holdings are counted once the world has moved on
  // without the props.
  auto remove_props = [&] {
    for (const rt::Kind* k : {&pc::obj_race_bankomat::static_kind(), &pc::obj_race_samokat::static_kind(),
                              &pc::obj_race_copter::static_kind(), &pc::obj_race_handcuffs::static_kind()})
      r.h.world().destroy_all(*k);
    r.h.step();
  };
  remove_props();  // the race's own cash machine
  // This robber is made before the first count and is not removed by remove_props, so what it
  // holds is in both counts and cancels out. Only the four props can make them differ.
  auto* rb = robber(g->x + 400, 1);
  r.h.step(10);  // the road's strips settle
  const test::Holdings before = test::holdings(r.h.world());
  make<pc::obj_race_bankomat>(g->x + 50, g->y, rc.depth_bankomat);
  make<pc::obj_race_samokat>(g->x + 100, g->y, rc.depth_samokat);
  make<pc::obj_race_copter>(g->x + 300, g->y - 300, rc.depth_robber)->rob = rb->id;
  make<pc::obj_race_handcuffs>(g->x, g->y - 100, rc.depth_robber - 1)->rob = rb->id;
  r.h.step(10);
  remove_props();
  const test::Holdings after = test::holdings(r.h.world());
  EXPECT_EQ(after.sprites, before.sprites);
  EXPECT_EQ(after.skeletons, before.skeletons);
  EXPECT_EQ(after.skeleton_sprites, before.skeleton_sprites);
  EXPECT_EQ(after.vertex_buffers, before.vertex_buffers);
}

// ---- handcuffs --------------------------------------------------------------------

class Handcuffs : public ::testing::Test {
 protected:
  // The race frozen: the robbers hold where a test puts them (the handcuffs go on).
  Handcuffs() : rc(r.rc()) {
    rc.robber_create_counter = 1000000;
    rc.pause = 1;
  }
  pc::obj_race_robber* robber(double dx, int state) {
    const pc::obj_race_car* car = r.h.first<pc::obj_race_car>();
    auto* rb = r.h.world().create<pc::obj_race_robber>(car->x + dx, car->y, rc.depth_robber);
    pc::robber_link(rb->id)->state = state;
    return rb;
  }
  // They start from the car's window, as a thrown chain would, and rob is set before their first
  // step because their flight is aimed at that robber.
  pc::obj_race_handcuffs* cuffs(const pc::obj_race_robber* rb) {
    const pc::obj_race_car* car = r.h.first<pc::obj_race_car>();
    auto* h = r.h.world().create<pc::obj_race_handcuffs>(car->window_x, car->window_y,
                                                         rc.depth_robber - 1);
    h->rob = rb->id;
    return h;
  }
  // r must stay declared before rc: members are initialised in declaration order, and rc is bound
  // to the controller that r's constructor brings into being.
  Race r;
  pc::obj_race_control& rc;
};

TEST_F(Handcuffs, FlyToTheRobberThenHoldIt) {
  auto* rb = robber(400, 1);
  auto* h = cuffs(rb);
  EXPECT_EQ(h->car, r.h.first<pc::obj_race_car>()->id);
  EXPECT_EQ(pc::audio_playing(h->snd_chain), 1);
  const double fps = r.h.world().room_speed();
  r.h.step();
  // Each frame adds 2 / fps to the share of the way, so the whole way takes fps / 2 frames. At 60
  // frames a second that is 1/30 a frame and 30 frames; the bound below allows two more for the
  // arrival to be noticed.
  EXPECT_NEAR(h->perc, 2 / fps, 1e-9);
  EXPECT_EQ(h->catched, 0);
  int n = 1;
  while (h->catched == 0 && n < 200) {
    r.h.step();
    ++n;
  }
  ASSERT_EQ(h->catched, 1);
  EXPECT_LE(n, fps / 2 + 2) << "about half a second";
  EXPECT_EQ(pc::robber_link(rb->id)->state, 5);
  EXPECT_EQ(pc::robber_link(rb->id)->perc, 1);
  EXPECT_EQ(rt::skeleton_animation_get(*rb), "floating");
  // Fastening changes their depth from one less than the robber's, as they were made, to one more.
  EXPECT_EQ(h->depth, rb->depth + 1);
  EXPECT_EQ(r.h.count<pc::obj_race_samokat>(), 0) << "it rode no scooter";
  rb->x += 30;
  r.h.step();
  EXPECT_EQ(h->x, rb->x);
  EXPECT_EQ(h->y, rb->y - 40);
}

// A robber that keeps ahead of them: perc stops at 1 and they stay on it.
TEST_F(Handcuffs, ShareOfTheWayNeverPassesOne) {
  auto* rb = robber(400, 8);
  auto* h = cuffs(rb);
  r.h.step();
  EXPECT_EQ(pc::robber_link(rb->id)->state, 5) << "no running away while they fly";
  // The loop runs far past the half second the way takes, so a share without a ceiling would climb
  // above 1 here.
  for (int i = 0; i < 120; ++i) {
    rb->x = h->x + 200;  // out of reach every frame
    r.h.step();
    ASSERT_LE(h->perc, 1.0);
  }
  EXPECT_EQ(h->perc, 1.0);
  // Each step ends with them on the robber, yet it is no catch: the robber was 200 away when the
  // frame began, and is moved off again before the next one.
  EXPECT_EQ(h->catched, 0);
  EXPECT_NEAR(h->x, rb->x, 1e-9) << "at the end of the way: on the robber";
  EXPECT_NEAR(h->y, rb->y - 40, 1e-9);
}

// Only the horizontal distance counts for the arrival, however far below it is.
TEST_F(Handcuffs, ArriveByHorizontalDistanceAlone) {
  const pc::obj_race_car* car = r.h.first<pc::obj_race_car>();
  auto* rb = robber(0, 1);
  // Far below the road, where its feet find no road and keep their height.
  rb->y1 = rb->y2 = car->window_y + 400;
  // y is set by the same relation to y1 and y2 that the robber keeps for itself, so its own step
  // does not shift it before the handcuffs are checked.
  rb->y = rb->y1 + pc::obj_race_robber::road_drop;
  // 15 sideways is within reach although the robber is more than 400 lower, so the catch comes in
  // the very first step. Measured in a straight line it would be far out of reach.
  rb->x = car->window_x + 15;
  auto* h = cuffs(rb);
  r.h.step();
  EXPECT_EQ(h->catched, 1);
  EXPECT_EQ(h->y, rb->y - 40);
}

TEST_F(Handcuffs, ARidersScooterFallsOff) {
  struct Case {
    const char* name;
    int on_samokat;
    const char* anim;
    int scooters;
  } cases[] = {{"riding", 1, "run", 1}, {"taking it", 0, "samokat_take", 1}, {"running", 0, "run", 0}};
  // In the second case on_samokat is still 0, so the "samokat_take" animation alone must be enough
  // for a scooter to drop. The third shows that a robber on foot leaves none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scooters dropped in the previous case are cleared first, so the count covers this case only.
    r.h.world().destroy_all<pc::obj_race_samokat>();
    auto* rb = robber(400, 1);
    pc::robber_link(rb->id)->on_samokat = c.on_samokat;
    rt::skeleton_animation_set(*rb, c.anim);
    auto* h = cuffs(rb);
    for (int i = 0; i < 200 && h->catched == 0; ++i) r.h.step();
    ASSERT_EQ(h->catched, 1);
    EXPECT_EQ(r.h.count<pc::obj_race_samokat>(), c.scooters);
    if (c.scooters) {
      EXPECT_EQ(r.h.first<pc::obj_race_samokat>()->depth, rc.depth_samokat);
    }
    r.h.world().destroy(h);
    r.h.world().destroy(rb);
  }
}

TEST_F(Handcuffs, VanishWithTheirRobberAndStopTheChain) {
  auto* rb = robber(400, 1);
  auto* h = cuffs(rb);
  // Both numbers are copied now because h is gone after the step that follows its robber's
  // removal.
  const int id = h->id, chain = h->snd_chain;
  r.h.step();
  r.h.world().destroy(rb);
  r.h.step();
  EXPECT_FALSE(r.h.world().exists(id));
  EXPECT_EQ(pc::audio_playing(chain), 0);
}

// ---- clearing ---------------------------------------------------------------------

TEST_F(Handcuffs, ClearRaceLeavesNoPropNorSound) {
  auto* rb = robber(400, 1);

  const pc::obj_race_car* car = r.h.first<pc::obj_race_car>();
  r.h.world().create<pc::obj_race_bankomat>(car->x + 200, car->y, rc.depth_bankomat);
  r.h.world().create<pc::obj_race_samokat>(car->x + 300, car->y, rc.depth_samokat);
  auto* c = r.h.world().create<pc::obj_race_copter>(car->x + 500, car->y - 300, rc.depth_robber);
  c->rob = rb->id;
  auto* h = cuffs(rb);
  // One sound from each prop that makes noise, read before clear_race destroys their owners.
  const int sounds[] = {c->snd_appear, h->snd_chain};
  r.h.step();
  // The clearing runs as a handler of the controller. No step follows, so the counts below show
  // that the props are gone as soon as it returns.
  r.run([](pc::obj_race_control& k) { k.clear_race(); });
  EXPECT_EQ(r.h.count<pc::obj_race_bankomat>(), 0);
  EXPECT_EQ(r.h.count<pc::obj_race_samokat>(), 0);
  EXPECT_EQ(r.h.count<pc::obj_race_copter>(), 0);
  EXPECT_EQ(r.h.count<pc::obj_race_handcuffs>(), 0);
  // This counts what is left of every race kind except the controller, so the car, the road and
  // the robber must be gone too.
  EXPECT_EQ(r.race_objects(), 0);
  for (int s : sounds) EXPECT_EQ(pc::audio_playing(s), 0);
}

// Leaving the race room stops the helicopter's and the chain's sounds.
TEST_F(Handcuffs, SoundsStopWithTheRaceRoom) {
  auto* rb = robber(400, 1);
  const pc::obj_race_car* car = r.h.first<pc::obj_race_car>();
  auto* c = r.h.world().create<pc::obj_race_copter>(car->x + 500, car->y - 300, rc.depth_robber);
  c->rob = rb->id;
  const int sounds[] = {c->snd_appear, cuffs(rb)->snd_chain};
  r.h.step();
  r.h.world().room_goto(pc::rm_menu);
  // The room change is carried out by this step, and the sounds must be silent by its end.
  r.h.step();
  for (int s : sounds) EXPECT_EQ(pc::audio_playing(s), 0);
}

}  // namespace
