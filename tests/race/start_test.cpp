// The start of a race and the tutorial's scripted road, and how lay_ground_piece
// places the waiting spawns.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "platform/core/value.h"
#include "platform/core/view.h"
#include "platform/gfx/gfx.h"
#include "race/obj_race_bg.h"
#include "race/obj_race_car.h"
#include "race/obj_race_cloud.h"
#include "race/obj_race_progress.h"
#include "race/road_noise.h"
#include "race/obj_race_robber.h"
#include "race_fixture.h"
#include "shell/sound.h"

namespace {

using race_test::Race;

// The three expected heights are one stack: the car starts 250 below the camera's top (20.31 + 250
// = 270.31) and the road lies 100 below the car (370.31). Running it for several seeds shows that
// the seed changes none of them.
TEST(StartRace, TheStartRoadCameraAndCarStandAtTheSameHeightWhateverTheSeed) {
  for (uint64_t seed : {1ull, 2ull, 99ull}) {
    SCOPED_TRACE(seed);
    Race r({.seed = seed});
    auto& rc = r.rc();
    EXPECT_EQ(rc.cam_x, 0);
    EXPECT_NEAR(rc.cam_y, 20.31, 0.005);
    auto* car = r.h.first<pc::obj_race_car>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->xstart, -200);
    EXPECT_NEAR(car->ystart, 270.31, 0.005);
    EXPECT_EQ(car->depth, rc.depth_car);
    // Twelve flat pieces from -1536 to 768, numbered -12 to -1, outside the count.
    std::vector<pc::obj_race_ground*> start;
    // A negative numb marks the start road, so this filter separates it from the generated pieces.
    // The checks by index below also need the pieces to come back from left to right.
    for (auto* g : r.pieces())
      if (g->numb < 0) start.push_back(g);
    ASSERT_EQ(start.size(), 12u);
    for (size_t i = 0; i < start.size(); ++i) {
      // The cast matters: i is unsigned, so i - 8 would wrap round for the first eight pieces.
      // With it, i = 0 gives -1536 and i = 11 gives 576, whose right end 576 + 192 = 768 is where
      // the generated road begins.
      EXPECT_EQ(start[i]->x, 192.0 * (static_cast<int>(i) - 8));
      EXPECT_EQ(start[i]->numb, static_cast<int>(i) - 12);
      EXPECT_NEAR(start[i]->y, 370.31, 0.005);
      EXPECT_EQ(start[i]->nx, start[i]->y);
      EXPECT_EQ(start[i]->image_angle, 0);
      EXPECT_EQ(start[i]->depth, rc.depth_road);
    }
    // Five generated pieces beyond it.
    EXPECT_EQ(rc.start_x, 768);
    EXPECT_EQ(rc.count_ground, 5);
    // The value is the negated count of generated pieces, here 5 and in the tutorial 51. The start
    // road has no part in it.
    EXPECT_EQ(rc.free_ground, -5);
    EXPECT_EQ(rc.gx, 10);
    EXPECT_EQ(r.generated().size(), 5u);
    EXPECT_EQ(r.generated().front()->x, 768);
    // The first robber took the cash machine.
    EXPECT_EQ(rc.bankomat, 0);
    EXPECT_EQ(r.h.count<pc::obj_race_robber>(), 1);
  }
}

TEST(StartRace, CloudsSceneryProgressBarAndTheGreeting) {
  Race r;
  auto& rc = r.rc();
  auto clouds = r.h.world().all<pc::obj_race_cloud>();
  ASSERT_EQ(clouds.size(), 24u);
  // This is the car's start height, 100 above the road. With the road at 370.31 it is 270.31, so
  // the clouds' heights below must fall between floor(-229.69) = -230 and floor(-79.69) = -80.
  const double pos_y = pc::road_height(0, rc.seed) - 100;
  for (size_t k = 0; k < clouds.size(); ++k) {
    // Integer division puts four clouds in each of six layers, provided the list keeps the order
    // of creation. Clouds 20 to 23 are layer 5: depth -1, alpha and scale 0.5, spd -0.2, lay
    // 0.975.
    const int layer = static_cast<int>(k) / 4;
    auto* c = clouds[k];
    EXPECT_EQ(c->depth, layer - 6);
    EXPECT_DOUBLE_EQ(c->image_alpha, 1 - layer / 10.0);
    EXPECT_DOUBLE_EQ(c->image_xscale, 1 - layer / 10.0);
    EXPECT_DOUBLE_EQ(c->image_yscale, 1 - layer / 10.0);
    EXPECT_DOUBLE_EQ(c->spd, -0.3 + layer / 50.0);
    EXPECT_DOUBLE_EQ(c->lay, 0.95 + layer / 200.0);
    EXPECT_GE(c->ystart, std::floor(pos_y - 500));
    EXPECT_LE(c->ystart, std::floor(pos_y - 350));
    EXPECT_GE(c->xstart, 0);
    EXPECT_LE(c->xstart, rc.cam_x + rc.cam_w);
    // The position has to be a whole number, which the range checks alone would not notice.
    EXPECT_EQ(c->xstart, std::floor(c->xstart));
  }
  ASSERT_EQ(r.h.count<pc::obj_race_bg>(), 1);
  EXPECT_EQ(r.h.first<pc::obj_race_bg>()->depth, rc.depth_bg);
  auto* bar = r.h.first<pc::obj_race_progress>();
  ASSERT_NE(bar, nullptr);
  // Its left part is 0.7 of the bar image's width in from the visible area's edge.
  EXPECT_DOUBLE_EQ(bar->xstart, pc::deltaW + 0.7 * 271);
  EXPECT_DOUBLE_EQ(bar->ystart, pc::deltaH + 46);
  EXPECT_EQ(bar->depth, rc.depth_progress);
  EXPECT_EQ(bar->lvl_cur, 1);
  EXPECT_EQ(pc::voice_is_playing(), 1);  // "race_enter"
}

// The countryside draws what reaches into the view and nothing else: with every
// other instance hidden, its triangles are all a frame has, and moved wholly past
// the view's right edge (its hills and their decorations, its strips) it has none.
TEST(RaceBackground, NothingWhollyOutsideTheViewIsDrawn) {
  Race r({.pixels = false});
  r.remove_car();
  auto* bg = r.h.first<pc::obj_race_bg>();
  ASSERT_NE(bg, nullptr);
  for (rt::Instance* i : r.h.world().all(rt::Instance::static_kind())) i->visible = i == bg;
  r.h.step();
  // The control for the zero at the end: without it, a background that drew nothing at all would
  // pass too.
  EXPECT_GT(rt::gfx_triangles_last_frame(), 0);
  const rt::ViewState& v = rt::view_state();
  // Hills and strips keep their positions in separate arrays, so both have to be shifted. The
  // shift starts from the view's right edge and adds a wide margin, so that nothing reaches back
  // into view.
  for (pc::RaceHill& hill : bg->hill_arr) hill.base_x += v.view_x + v.view_w + 100000;
  for (double& x : bg->hill_loop_start_x) x += v.view_x + v.view_w + 100000;
  // The triangle count belongs to the last finished frame, so the move shows only after another
  // step.
  r.h.step();
  EXPECT_EQ(rt::gfx_triangles_last_frame(), 0);
}

TEST(StartRace, AWiderScreenLaysALongerStartRoad) {
  // 2.5 : 1 keeps the room's height: the visible area is 1440 wide, 10 + 4 pieces.
  Race r({.window_w = 500, .window_h = 200});
  // 500 / 200 = 2.5, and 576 * 2.5 = 1440. If the width were different, the piece count below
  // would mean nothing, so the test stops here.
  ASSERT_EQ(pc::game_w, 1440);
  int start = 0;
  for (auto* g : r.pieces()) start += g->numb < 0;
  EXPECT_EQ(start, 14);
  // The longer start road leaves this as it is with twelve pieces.
  EXPECT_EQ(r.rc().free_ground, -5);
}

using Shape = std::tuple<double, double, double, double, int, int>;  // x, dy0, dy1, nx, tonel, depth

// Copies plain values instead of keeping pointers, because the first race's shape is compared
// after that race has been destroyed. The start road is included, so index 12 is the first
// generated piece.
std::vector<Shape> road_shape(Race& r) {
  std::vector<Shape> out;
  for (auto* g : r.pieces()) out.emplace_back(g->x, g->dy[0], g->dy[1], g->nx, g->tonel, g->depth);
  return out;
}

TEST(Tutorial, TheScriptedRoadIsTheSameInEveryTutorialRace) {
  std::vector<Shape> first;
  for (uint64_t seed : {1ull, 5ull}) {
    Race r({.tutorial = true, .seed = seed});
    auto& rc = r.rc();
    // The seed asked for is overridden: the second round passes 5 and still gets 1.
    EXPECT_EQ(rc.seed, 1u);
    // 36 ordinary pieces and a tunnel of 6 + 3 + 6 slots, three middle steps taking columns.
    EXPECT_EQ(rc.count_ground, 51);
    EXPECT_EQ(rc.free_ground, -51);
    EXPECT_EQ(rc.gx, 2 * (36 + 3));
    EXPECT_EQ(rc.tonel_left, 0);
    EXPECT_EQ(race_test::saved("race_tutorial").num(), 0);  // saved at the race's start
    // The first round's road becomes the reference. The second round is compared with it, and so
    // is the road after each restart.
    if (first.empty())
      first = road_shape(r);
    else
      EXPECT_EQ(road_shape(r), first);
    // A restart of the tutorial runs the same road again.
    r.run([](pc::obj_race_control& c) { c.restart_race(); });
    EXPECT_EQ(road_shape(r), first);
  }
  // The road the scripted steps lay follows the height function of seed 1.
  EXPECT_NEAR(std::get<1>(first[12]), pc::road_height(0, 1), 1e-9);
  EXPECT_NEAR(std::get<2>(first[12]), pc::road_height(1, 1), 1e-9);
  EXPECT_NEAR(std::get<3>(first[12]), pc::road_height(2, 1), 1e-9);
}

TEST(Tutorial, TheScriptedRequestsAreSpentOnItsPieces) {
  Race r({.tutorial = true});
  auto& rc = r.rc();
  EXPECT_EQ(rc.create_flash, 0);
  EXPECT_EQ(rc.create_robber, 0);
  EXPECT_EQ(rc.create_byaka, 0);
  EXPECT_EQ(rc.create_tramp, 0);
  // The ramp asked that an ordinary piece come next.
  ASSERT_GE(rt::ds_list_size(rc.create_queue), 1);
  EXPECT_EQ(rt::ds_list_find_value(rc.create_queue, 0).str(), "ground");
}

// ---- spawns on a piece ----------------------------------------------------------

struct Requests {
  // The case table fills these by position, so their order must not change. Fields left out are 0:
  // {1, 1, 0, 0, 1} asks for a robber, an escape and a tramp. byaka can be above 1, as it is used
  // up one per piece.
  int robber = 0, escape = 0, flash = 0, samokat = 0, tramp = 0, byaka = 0, fence = 0;
  bool operator==(const Requests&) const = default;
};

// The values are matched to the fields by position, so this list must follow the order of
// Requests.
Requests read(const pc::obj_race_control& c) {
  return {c.create_robber, c.need_escape, c.create_flash, c.create_samokat, c.create_tramp, c.create_byaka, c.create_fence};
}
// Sets all seven requests, so that nothing left by one case reaches the next.
void write(pc::obj_race_control& c, const Requests& q) {
  c.create_robber = q.robber;
  c.need_escape = q.escape;
  c.create_flash = q.flash;
  c.create_samokat = q.samokat;
  c.create_tramp = q.tramp;
  c.create_byaka = q.byaka;
  c.create_fence = q.fence;
}
// GoogleTest prints a failed comparison through this operator, which it finds because it shares
// the namespace of Requests.
std::ostream& operator<<(std::ostream& o, const Requests& q) {
  return o << "robber " << q.robber << " escape " << q.escape << " flash " << q.flash << " samokat " << q.samokat
           << " tramp " << q.tramp << " byaka " << q.byaka << " fence " << q.fence;
}

// Calls place_spawns directly, so the angle comes from the table and not from the slope of the
// real road. The angles sit on both sides of the limits: a robber is placed at 49 but waits at 50,
// and a hatch is placed at 331 but waits at 40.
TEST(Spawns, OrderAndAngleRulesOfOnePiece) {
  struct Case {
    const char* name;
    // In degrees from 0 up to 360, so a falling road has a large value: 311 is 49 degrees down,
    // 331 is 29 down and 329 is 31 down.
    double angle;
    bool tunnel;
    // 1 while the car is on its way to the station. The request for a ramp is then used up and
    // still queues "ground", although scr_create_tramp lays no ramp in that state.
    int to_house;
    Requests before, after;
    bool ramp_queues_ground;
  } cases[] = {
      {"a robber blocks a hatch and a ramp", 0, false, 0, {1, 1, 0, 0, 1}, {0, 1, 0, 0, 1}, false},
      {"a hatch blocks a ramp", 0, false, 0, {0, 1, 0, 0, 1}, {0, 0, 0, 0, 1}, false},
      {"a ramp asks for an ordinary piece next", 0, false, 0, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, true},
      {"a scooter shares a piece with a ramp", 0, false, 0, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 0}, true},
      {"a robber keeps the scooter waiting", 0, false, 0, {1, 0, 0, 1, 0}, {0, 0, 0, 1, 0}, false},
      {"boost, obstacle and fence go with anything", 0, false, 0, {1, 0, 1, 0, 0, 2, 1}, {0, 0, 0, 0, 0, 1, 0}, false},
      {"rising 49 degrees: robber yes, hatch and ramp no", 49, false, 0, {1, 1, 0, 0, 1}, {0, 1, 0, 0, 1}, false},
      {"rising 40 degrees: no hatch", 40, false, 0, {0, 1, 0, 0, 1}, {0, 1, 0, 0, 1}, false},
      {"steep 50 degrees: the robber waits, the hatch too", 50, false, 0, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, false},
      {"steep 50 degrees: the scooter is not blocked", 50, false, 0, {1, 0, 0, 1, 0}, {1, 0, 0, 0, 0}, false},
      {"falling 311 degrees: robber yes", 311, false, 0, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false},
      {"falling 331 degrees: hatch yes", 331, false, 0, {0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, false},
      {"falling 329 degrees: ramp no", 329, false, 0, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, false},
      {"to the station: the boost waits, the others are spent", 0, false, 1, {0, 0, 1, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 0, 0}, true},
      {"tunnel step: the robber needs 30 degrees", 40, true, 0, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, false},
      {"tunnel step: never a ramp", 0, true, 0, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, false},
      {"tunnel step: the rest as on the road", 0, true, 0, {1, 1, 1, 1, 0, 1, 1}, {0, 1, 0, 1, 0, 0, 0}, false},
  };
  Race r;
  r.remove_car();
  auto& rc = r.rc();
  const int piece = r.generated().back()->id;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A "ground" left by an earlier case would spoil the check for exactly one entry.
    rt::ds_list_clear(rc.create_queue);
    rc.to_house = c.to_house;
    write(rc, c.before);
    r.run([&](pc::obj_race_control& k) { k.place_spawns(piece, c.angle, c.tunnel); });
    EXPECT_EQ(read(rc), c.after);
    // The size is tested first, so entry 0 is read only when it exists. A ramp must queue one
    // "ground" and no more.
    const bool ground = rt::ds_list_size(rc.create_queue) == 1 &&
                        rt::ds_list_find_value(rc.create_queue, 0).str() == "ground";
    EXPECT_EQ(ground, c.ramp_queues_ground);
  }
}

TEST(Spawns, LayGroundPieceSpendsTheRequestsOnThePieceItLays) {
  Race r;
  r.remove_car();
  auto& rc = r.rc();
  EXPECT_EQ(rc.create_robber, 0);  // the start's cash-machine robber went onto the first piece
  // Two of these need two pieces, so the count goes 2, 1, 0 over the two calls, while the single
  // fence and boost are gone after the first. The table above shows that these three can share one
  // piece.
  rc.create_byaka = 2;
  rc.create_fence = 1;
  rc.create_flash = 1;
  r.run([](pc::obj_race_control& c) { c.lay_ground_piece(); });
  EXPECT_EQ(rc.create_byaka, 1);
  EXPECT_EQ(rc.create_fence, 0);
  EXPECT_EQ(rc.create_flash, 0);
  r.run([](pc::obj_race_control& c) { c.lay_ground_piece(); });
  EXPECT_EQ(rc.create_byaka, 0);
}

}  // namespace
