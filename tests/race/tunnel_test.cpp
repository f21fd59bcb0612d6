// Tunnels: the road they leave (the height function's columns, floors 300 below),
// the layout of a full tunnel, the tutorial's and both station cuts, the lids
// (segment offsets, slab, sliding, in_tonel, culling, the pause room), the sign
// (touch box, tap, deafness, banner, hint), spawns below only while the car is
// inside, robbers on closed lids, and the car driving over a closed tunnel and
// through an opened one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <stb_image.h>
#include <set>

#include "platform/physics/physics.h"
#include "race/help.h"
#include "race/obj_race_bankomat.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_car.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_tonnel_luke.h"
#include "race/obj_race_tonnel_sign.h"
#include "race/obj_race_tramplin.h"
#include "race/road_noise.h"
#include "platform/services/os.h"
#include "race_fixture.h"
#include "services/obj_persistent_mediation.h"
#include "shell/pause.h"
#include "shell/sound.h"

namespace {

using pc::obj_race_tonnel_luke;
using pc::obj_race_tonnel_sign;
using race_test::Race;
using race_test::RaceOptions;

std::set<int> ids(Race& r) {
  std::set<int> s;
  for (auto* g : r.h.world().all<pc::obj_race_ground>()) s.insert(g->id);
  return s;
}

// The pieces laid since `before`, by x (a floor after the road above it).
std::vector<pc::obj_race_ground*> laid_since(Race& r, const std::set<int>& before) {
  std::vector<pc::obj_race_ground*> out;
  for (auto* g : r.pieces())
    if (!before.count(g->id)) out.push_back(g);
  return out;
}

// A whole tunnel at the road's end: from tonel_left = `size` down to 0, the
// tutorial's entrance rule on when `tutorial`.
void lay_tunnel(Race& r, int size, bool tutorial) {
  const int was = pc::race_tutorial;
  pc::race_tutorial = tutorial ? 1 : 0;
  r.run([&](pc::obj_race_control& k) {
    k.tonel_left = size;
    while (k.tonel_left > 0) k.lay_tunnel_step();
  });
  pc::race_tutorial = was;
}

// ---- the road ----------------------------------------------------------------------

// Among ordinary pieces, structures of every kind: the k-th piece that takes
// columns (ordinary, or a tunnel's top) has the heights of a plain road of the seed,
// every floor lies 300 below its top, and the piece after a structure starts at the
// height the structure was laid at.
TEST(TunnelRoad, TheSeededRoadKeepsItsColumnsThroughEveryStructure) {
  struct Step {
    const char* name;
    void (*lay)(Race&);
  };
  auto ground = [](Race& r) { r.run([](pc::obj_race_control& k) { k.lay_ground_piece(); }); };
  const Step steps[] = {
      {"ground", ground},
      {"bridge", [](Race& r) { r.run([](pc::obj_race_control& k) { k.lay_bridge(); }); }},
      {"ground", ground},
      {"full tunnel", [](Race& r) { lay_tunnel(r, 20, false); }},
      {"ground", ground},
      {"platform", [](Race& r) { r.run([](pc::obj_race_control& k) { k.lay_platform(); }); }},
      {"ground", ground},
      {"tutorial tunnel", [](Race& r) { lay_tunnel(r, 5, true); }},
      {"ground", ground},
      {"station ground", [](Race& r) { r.run([](pc::obj_race_control& k) { k.lay_station_ground(); }); }},
      {"ground", ground},
      {"ground", ground},
  };
  Race r({.seed = 7});
  r.remove_car();
  auto& rc = r.rc();
  const long long g0 = rc.gx;
  std::vector<const pc::obj_race_ground*> columns;  // column-taking pieces, in order
  int floors = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const double rv = rc.rv;
    const auto before = ids(r);
    s.lay(r);
    const auto laid = laid_since(r, before);
    ASSERT_FALSE(laid.empty());
    EXPECT_EQ(laid.front()->dy[0], rv);  // it starts where the road stood
    const bool ordinary = std::string(s.name) == "ground";
    for (auto* g : laid) {
      if (g->tonel == 1) {
        ++floors;
        continue;
      }
      const bool tunnel_top = !ordinary && g->depth == rc.depth_road && std::string(s.name).find("tunnel") != std::string::npos;
      if (ordinary || tunnel_top) columns.push_back(g);
    }
  }
  ASSERT_EQ(static_cast<long long>(columns.size()) * 2, rc.gx - g0);
  for (size_t k = 0; k < columns.size(); ++k) {
    SCOPED_TRACE(k);
    const uint64_t g = static_cast<uint64_t>(g0 + 2 * static_cast<long long>(k));
    EXPECT_EQ(columns[k]->dy[0], pc::road_height(g, rc.seed));
    EXPECT_EQ(columns[k]->dy[1], pc::road_height(g + 1, rc.seed));
    EXPECT_EQ(columns[k]->nx, pc::road_height(g + 2, rc.seed));
  }
  // Every floor lies under its top, 300 lower at each column and the right end.
  EXPECT_EQ(floors, 18 + 3);
  for (auto* f : r.pieces()) {
    if (f->tonel != 1) continue;
    const pc::obj_race_ground* top = nullptr;
    for (auto* g : r.pieces())
      if (g->tonel == 0 && g->x == f->x && g->depth == rc.depth_road) top = g;
    ASSERT_TRUE(top) << f->x;
    EXPECT_EQ(f->numb, top->numb);
    EXPECT_EQ(f->dy[0], top->dy[0] + 300);
    EXPECT_EQ(f->dy[1], top->dy[1] + 300);
    EXPECT_EQ(f->nx, top->nx + 300);
  }
}

// ---- the layout ----------------------------------------------------------------------

struct Layout {
  int slots = 0;                     // taken from the road's count
  int floors = 0, inn = 0, out = 0;  // floor pieces and their inner corners
  std::vector<const obj_race_tonnel_luke*> lids;
  std::vector<const obj_race_tonnel_sign*> signs;
};

Layout layout_since(Race& r, int slots_before, const std::set<int>& before) {
  Layout l;
  l.slots = r.rc().count_ground - slots_before;
  for (auto* g : laid_since(r, before))
    if (g->tonel == 1) {
      ++l.floors;
      l.inn += g->tonel_inn;
      l.out += g->tonel_out;
    }
  for (auto* lid : r.h.world().all<obj_race_tonnel_luke>()) l.lids.push_back(lid);
  for (auto* s : r.h.world().all<obj_race_tonnel_sign>()) l.signs.push_back(s);
  return l;
}

TEST(TunnelLayout, EntranceAndExitFollowTheRampTableWithTheirLidsAndSign) {
  Race r;
  r.remove_car();
  auto& rc = r.rc();
  const double X = rc.start_x + 192.0 * rc.count_ground, R = rc.rv;
  const auto before = ids(r);
  const int slots = rc.count_ground;
  lay_tunnel(r, 20, false);
  const auto laid = laid_since(r, before);
  std::vector<pc::obj_race_ground*> road;  // the slot-taking pieces
  for (auto* g : laid)
    if (g->tonel == 0) road.push_back(g);
  ASSERT_EQ(road.size(), 30u);
  // Entrance: flat, four ramps down, the floor.
  const double down[6][3] = {{0, 0, 0}, {0, 15, 45}, {45, 90, 150}, {150, 210, 255}, {255, 285, 300}, {300, 300, 300}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(road[i]->x, X + 192 * i);
    EXPECT_EQ(road[i]->dy[0], R + down[i][0]);
    EXPECT_EQ(road[i]->dy[1], R + down[i][1]);
    EXPECT_EQ(road[i]->nx, R + down[i][2]);
    EXPECT_EQ(road[i]->depth, rc.depth_tonel);
  }
  // Exit: the floor, four ramps up, the road; R2 is the height the middle ended at.
  const double R2 = road[23]->nx;
  EXPECT_EQ(rc.rv, R2);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(24 + i);
    const auto* g = road[24 + i];
    EXPECT_EQ(g->x, X + 192 * (24 + i));
    EXPECT_DOUBLE_EQ(g->dy[0], R2 + 300 - down[i][0]);
    EXPECT_DOUBLE_EQ(g->dy[1], R2 + 300 - down[i][1]);
    EXPECT_DOUBLE_EQ(g->nx, R2 + 300 - down[i][2]);
    if (i > 0) {
      EXPECT_EQ(g->dy[0], road[23 + i]->nx);  // no step, not even a rounding one
    }
    EXPECT_EQ(g->depth, rc.depth_tonel);
  }
  const Layout l = layout_since(r, slots, before);
  EXPECT_EQ(l.slots, 30);
  EXPECT_EQ(l.floors, 18);
  EXPECT_EQ(l.inn, 1);
  EXPECT_EQ(l.out, 1);
  ASSERT_EQ(l.signs.size(), 1u);
  EXPECT_EQ(l.signs[0]->x, X);
  EXPECT_EQ(l.signs[0]->ystart, R - 150);
  EXPECT_EQ(l.signs[0]->depth, rc.depth_tonel_sign);
  ASSERT_EQ(l.lids.size(), 2u);
  EXPECT_EQ(l.lids[0]->left, 1);
  EXPECT_EQ(l.lids[0]->x, X + 192 * 6 + 20);
  EXPECT_EQ(l.lids[0]->y, R - 20);
  EXPECT_EQ(l.lids[1]->left, 0);
  EXPECT_EQ(l.lids[1]->x, road[24]->x - 20);
  EXPECT_EQ(l.lids[1]->y, R2 - 20);
  for (const auto* lid : l.lids) {
    EXPECT_EQ(lid->length, 7);
    EXPECT_EQ(lid->depth, rc.depth_tonel_luke);
    EXPECT_EQ(lid->active, 0);
    EXPECT_EQ(rt::physics_fixture_count(lid), 1);
    EXPECT_EQ(lid->xoffset, 980);  // closed: 5 middle segments of 140 and two ends of 140
  }
  // The inner corners: the first and the last middle step's floors.
  std::vector<pc::obj_race_ground*> floor;
  for (auto* g : laid)
    if (g->tonel == 1) floor.push_back(g);
  EXPECT_EQ(floor.front()->tonel_inn, 1);
  EXPECT_EQ(floor.back()->tonel_out, 1);
}

// The tutorial's short tunnel and a tunnel that the station cuts short.
TEST(TunnelLayout, TheTutorialTunnelAndBothStationCuts) {
  struct Case {
    const char* name;
    bool tutorial;
    int size;       // tonel_left when it starts
    int before_cut; // steps laid before the station (-1: none)
    int slots, floors, inn, out;
  } cases[] = {
      {"tutorial", true, 5, -1, 6 + 3 + 6, 3, 0, 1},
      {"cut after the entrance", false, 20, 1, 6 + 1 + 6, 1, 0, 1},
      {"cut after four middle steps", false, 20, 5, 6 + 4 + 6, 4, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Race r;
    r.remove_car();
    auto& rc = r.rc();
    const auto before = ids(r);
    const int slots = rc.count_ground;
    if (c.before_cut < 0) {
      lay_tunnel(r, c.size, c.tutorial);
    } else {
      r.run([&](pc::obj_race_control& k) {
        k.tonel_left = c.size;
        for (int i = 0; i < c.before_cut; ++i) k.lay_tunnel_step();
      });
      r.run([](pc::obj_race_control&) { pc::scr_create_p_station(); });
    }
    const Layout l = layout_since(r, slots, before);
    // The station ground and the five ordinary pieces after it come on top of a cut.
    EXPECT_EQ(l.slots, c.slots + (c.before_cut < 0 ? 0 : 4 + 5));
    EXPECT_EQ(l.floors, c.floors);
    EXPECT_EQ(l.inn, c.inn);
    EXPECT_EQ(l.out, c.out);
    EXPECT_EQ(l.lids.size(), 2u);
    EXPECT_EQ(l.signs.size(), 1u);
    EXPECT_EQ(rc.tonel_left, 0);
  }
}

// ---- lids ------------------------------------------------------------------------------------

// Segment offsets from the fixed end with made-up sizes: end pieces 30 wide, middle
// ones 50, five segments (a reach of 50 x 3 + 2 x 30 = 210).
TEST(TunnelLid, SegmentsSlideOverEachOtherTowardsTheFixedEnd) {
  struct Case {
    const char* name;
    double xoffset;
    std::array<double, 5> offsets;
  } cases[] = {
      {"closed", 210, {0, 30, 80, 130, 180}},
      {"half", 105, {0, 30, 80, 105, 105}},
      {"open", 0, {0, 30, 30, 30, 30}},
      {"past open", -10, {0, 30, 30, 30, 30}},
  };
  EXPECT_EQ(pc::lid_full_length(5, 30, 50), 210);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pc::lid_segment_offset(i, 5, c.xoffset, 30, 50), c.offsets[i]) << i;
  }
}

}  // namespace

namespace {

// ---- how it looks --------------------------------------------------------------------------

// Pictures of a tunnel entrance: closed, opened, and with the car inside. Closed, the
// lid is drawn over the whole way down, along the road's line; open, the way down
// shows. PC_TUNNEL_SHOT names a folder to keep the pictures in.
TEST(TunnelLooks, TheClosedLidCoversItsRampAndTheOpenOneShowsIt) {
  Race r({.window_w = 1024, .window_h = 576});
  r.h.world().destroy_all<pc::obj_race_robber>();
  r.h.world().destroy_all<pc::obj_race_bankomat>();
  auto& rc = r.rc();
  rc.create_robber = 0;
  const double X = rc.start_x + 192.0 * rc.count_ground, R = rc.rv;
  lay_tunnel(r, 20, false);
  const obj_race_tonnel_luke* lid = r.h.world().all<obj_race_tonnel_luke>().front();
  const int lid_id = lid->id;
  // A picture and the camera it was taken with.
  struct Shot {
    std::vector<unsigned char> px;
    double cx, cy;
    // The colour at a room point.
    std::array<int, 3> at(double wx, double wy) const {
      const size_t i = (static_cast<size_t>(std::lround(wy - cy)) * 1024 + std::lround(wx - cx)) * 3;
      return {px[i], px[i + 1], px[i + 2]};
    }
  };
  auto shot = [&](const std::string& name) {
    int w = 0;
    Shot s{race_test::shot_rgb(r.h, name, "PC_TUNNEL_SHOT", &w), rc.cam_x, rc.cam_y};
    EXPECT_EQ(w, 1024);
    return s;
  };
  pc::obj_race_car* car = r.h.first<pc::obj_race_car>();
  auto drive_to = [&](double until) {
    for (int i = 0; i < 1200 && car->x < until; ++i) {
      car->robber_finded = 1;
      r.h.step();
    }
  };
  drive_to(X - 250);
  const Shot closed = shot("tunnel_closed.png");
  r.h.world().find<obj_race_tonnel_luke>(lid_id)->visible = false;
  const Shot bare = shot("tunnel_no_lid.png");
  r.h.world().find<obj_race_tonnel_luke>(lid_id)->visible = true;
  // Along the road's line the lid is drawn over the whole way down (as far as it
  // shows), and not before the way down begins.
  const double right = std::min(lid->x, closed.cx + 1000);
  for (double wx = X + 200; wx < right; wx += 40) EXPECT_NE(closed.at(wx, R + 10), bare.at(wx, R + 10)) << wx - X;
  EXPECT_EQ(closed.at(X + 100, R + 10), bare.at(X + 100, R + 10));
  const obj_race_tonnel_sign* sign = r.h.first<obj_race_tonnel_sign>();
  ASSERT_TRUE(sign);
  r.h.tap(0, sign->x, sign->y);
  EXPECT_EQ(r.h.count<obj_race_tonnel_sign>(), 0);
  EXPECT_EQ(r.h.world().find<obj_race_tonnel_luke>(lid_id)->active, 1);
  r.h.step(20);
  const Shot opening = shot("tunnel_opening.png");
  // Opening from the free end: the first ramp piece shows again.
  EXPECT_EQ(opening.at(X + 250, R + 25), bare.at(X + 250, R + 25));
  EXPECT_NE(closed.at(X + 250, R + 25), bare.at(X + 250, R + 25));
  drive_to(lid->x + 250);
  EXPECT_EQ(car->in_tonel, 1);
  shot("tunnel_car_inside.png");
  // The way up opens as the car comes along inside.
  const obj_race_tonnel_luke* out = r.h.world().all<obj_race_tonnel_luke>().back();
  drive_to(out->x - 150);
  EXPECT_EQ(out->active, 1);
  shot("tunnel_exit.png");
}

}  // namespace

namespace {

// A race with no robbers and one full tunnel laid at the road's end; the car stays
// in the race.
class Tunnel : public ::testing::Test {
 protected:
  explicit Tunnel(RaceOptions o = {.pixels = false}) : r(o), rc(r.rc()) {
    r.h.world().destroy_all<pc::obj_race_robber>();
    r.h.world().destroy_all<pc::obj_race_bankomat>();
    rc.create_robber = 0;
    X = rc.start_x + 192.0 * rc.count_ground;
    R = rc.rv;
    lay_tunnel(r, 20, false);
    auto lids = r.h.world().all<obj_race_tonnel_luke>();
    entrance = lids.at(0)->id;
    exit = lids.at(1)->id;
    sign = r.h.first<obj_race_tonnel_sign>()->id;
  }

  pc::obj_race_car& car() { return *r.h.first<pc::obj_race_car>(); }
  obj_race_tonnel_luke* lid(int id) { return r.h.world().find<obj_race_tonnel_luke>(id); }
  obj_race_tonnel_sign* the_sign() { return r.h.world().find<obj_race_tonnel_sign>(sign); }
  // One frame in which the lids and the sign see the car at x (the car's body stays).
  void step_with_car_at(double cx) {
    car().x = cx;
    r.h.step();
  }
  // The road's top and the lowest ground at x (the floor inside a tunnel).
  double top_at(double px) {
    double best = 1e9;
    for (auto* g : r.pieces())
      if (g->tonel == 0 && px >= g->x && px < g->x + 192) best = std::min(best, g->height_at(px));
    return best;
  }
  double bottom_at(double px) {
    double best = -1e9;
    for (auto* g : r.pieces())
      if (px >= g->x && px < g->x + 192) best = std::max(best, g->height_at(px));
    return best;
  }

  Race r;
  pc::obj_race_control& rc;
  double X = 0, R = 0;
  int entrance = -4, exit = -4, sign = -4;
};

TEST_F(Tunnel, TheEntranceLidSlidesOnlyOnceTappedAndOnceTheCarIsWithin1600) {
  lid(entrance)->active = 1;
  const double lx = lid(entrance)->x;
  step_with_car_at(lx - 1700);
  EXPECT_EQ(rt::physics_fixture_count(lid(entrance)), 0);  // the slab goes at once
  EXPECT_EQ(lid(entrance)->xoffset, 980);
  EXPECT_EQ(lid(entrance)->snd_open, rt::noone);
  step_with_car_at(lx - 1500);
  EXPECT_EQ(lid(entrance)->xoffset, 960);
  const int snd = lid(entrance)->snd_open;
  EXPECT_NE(snd, rt::noone);
  for (int i = 0; i < 60; ++i) step_with_car_at(lx - 1500);
  EXPECT_LE(lid(entrance)->xoffset, 0);
  EXPECT_GT(lid(entrance)->xoffset, -20);
  EXPECT_EQ(lid(entrance)->snd_open, snd);  // played once
  EXPECT_EQ(car().in_tonel, 0);
  step_with_car_at(lx + 1);  // past the fixed end: in
  EXPECT_EQ(car().in_tonel, 1);
  EXPECT_EQ(rc.in_tonel, 1);
}

TEST_F(Tunnel, AnUntappedEntranceStaysClosed) {
  for (double d : {-1500.0, -200.0, 100.0}) step_with_car_at(lid(entrance)->x + d);
  EXPECT_EQ(lid(entrance)->active, 0);
  EXPECT_EQ(lid(entrance)->xoffset, 980);
  EXPECT_EQ(rt::physics_fixture_count(lid(entrance)), 1);
  EXPECT_EQ(car().in_tonel, 0);
}

TEST_F(Tunnel, TheExitLidFollowsTheCarInsideWithin1024AndStopsWhereItIsOnceOut) {
  const double lx = lid(exit)->x;
  step_with_car_at(lx - 500);  // a car on the road above leaves it closed
  EXPECT_EQ(lid(exit)->active, 0);
  EXPECT_EQ(rt::physics_fixture_count(lid(exit)), 1);
  car().in_tonel = rc.in_tonel = 1;
  step_with_car_at(lx - 1100);
  EXPECT_EQ(lid(exit)->active, 0);
  EXPECT_EQ(rt::physics_fixture_count(lid(exit)), 1);
  step_with_car_at(lx - 1000);
  EXPECT_EQ(lid(exit)->active, 1);
  EXPECT_EQ(lid(exit)->xoffset, 960);
  EXPECT_EQ(rt::physics_fixture_count(lid(exit)), 0);
  for (int i = 0; i < 9; ++i) step_with_car_at(lx - 900);
  EXPECT_EQ(lid(exit)->xoffset, 780);
  step_with_car_at(lx + 1);  // past the fixed end, not yet fully open: out
  EXPECT_EQ(car().in_tonel, 0);
  EXPECT_EQ(rc.in_tonel, 0);
  const double left_at = lid(exit)->xoffset;
  for (int i = 0; i < 10; ++i) step_with_car_at(lx + 100);
  EXPECT_EQ(lid(exit)->active, 0);
  EXPECT_EQ(lid(exit)->xoffset, left_at);  // stopped part-open
  EXPECT_EQ(rt::physics_fixture_count(lid(exit)), 0);
}

TEST_F(Tunnel, AfterThePauseRoomAnIdleLidNotFullyOpenClosesAndAnActiveOneStaysOpen) {
  struct Case {
    const char* name;
    int active;
    double xoffset;
    int fixtures;
    double after;
  } cases[] = {
      {"closed", 0, 980, 1, 980},
      {"stopped part-open", 0, 300, 1, 980},
      {"opening", 1, 300, 0, 300},
      {"open", 0, -20, 0, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    obj_race_tonnel_luke* l = lid(exit);
    l->active = c.active;
    l->xoffset = c.xoffset;
    if (c.active == 1 || c.xoffset < 980) rt::physics_remove_all_fixtures(l);
    pc::pause_game();
    pc::unpause_game();
    ASSERT_EQ(r.h.world().room(), pc::rm_race);
    EXPECT_EQ(rt::physics_fixture_count(lid(exit)), c.fixtures);
    EXPECT_EQ(lid(exit)->xoffset, c.after);
  }
}

TEST_F(Tunnel, LidsGo1024BehindTheCameraAndTheSign512) {
  const double lx = lid(entrance)->x, sx = the_sign()->x;
  r.remove_car();
  Race::move_camera(sx + 513, rc.cam_y);
  r.h.step(2);  // the controller reads the camera at the end of the first
  EXPECT_FALSE(the_sign());
  EXPECT_TRUE(lid(entrance));
  Race::move_camera(lx + 1023, rc.cam_y);
  r.h.step(2);
  EXPECT_TRUE(lid(entrance));
  Race::move_camera(lx + 1025, rc.cam_y);
  r.h.step(2);
  EXPECT_FALSE(lid(entrance));
}

// ---- the sign ----------------------------------------------------------------------------

TEST_F(Tunnel, ATapOnTheSignOpensItsOwnEntranceAndRemovesTheSign) {
  lay_tunnel(r, 20, false);  // a second tunnel further on
  const obj_race_tonnel_sign* s = the_sign();
  ASSERT_TRUE(s);
  const double w = rt::sprite_get_width(s->sprite_index);
  // The touch box is twice the image: just outside it nothing happens.
  r.h.tap(0, s->x + 1.05 * w, s->y);
  ASSERT_TRUE(the_sign());
  r.h.tap(0, s->x + 0.95 * w, s->y);
  EXPECT_FALSE(the_sign());
  EXPECT_EQ(rc.tonel_help_cnt, 1);
  int open = 0;
  for (auto* l : r.h.world().all<obj_race_tonnel_luke>()) open += l->active;
  EXPECT_EQ(open, 1);
  EXPECT_EQ(lid(entrance)->active, 1);
}

TEST_F(Tunnel, TheSignTakesNoTapsOnceTheCarIsMoreThan100Past) {
  const double sx = the_sign()->x;
  step_with_car_at(sx + 100);
  EXPECT_EQ(the_sign()->mt_enable, 1);
  step_with_car_at(sx + 101);
  EXPECT_EQ(the_sign()->mt_enable, 0);
}

// On the desk there is no banner size: the sign keeps clear of 320 by 50; on the
// phones it reads the ad manager's banner (plus 10 on iOS).
TEST_F(Tunnel, TheSignKeepsClearOfTheBanner) {
  struct Case {
    const char* name;
    rt::Os os;
    double b_width, b_height;
    double banner_h;  // display pixels
  } cases[] = {
      {"desk", rt::Os::desk, 0, 0, 50},
      {"android", rt::Os::android, 468, 60, 60},
      {"ios", rt::Os::ios, 468, 60, 70},
      {"android, size unknown", rt::Os::android, 0, 0, 50},
  };
  auto* med = r.h.world().find<pc::obj_persistent_mediation>(pc::mediation_obj);
  ASSERT_TRUE(med);
  obj_race_tonnel_sign* s = the_sign();
  const double h = rt::sprite_get_height(s->sprite_index);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::os_set(c.os);
    med->b_width = c.b_width;
    med->b_height = c.b_height;
    const pc::BannerRect b = pc::race_banner_rect();
    EXPECT_NEAR(b.y1, c.banner_h * r.h.world().room_height() / pc::display_h, 1e-9);
    s->x0 = b.x0;
    s->x1 = b.x1;
    s->y1 = b.y1;
    // Under the banner's middle, at the view's top: pushed below it.
    s->x = s->xstart = rc.cam_x + 512 - pc::deltaW;
    s->ystart = rc.cam_y + 10;
    r.h.step();
    EXPECT_NEAR(s->y, rc.cam_y + b.y1 + h / 2 + 8, 1e-6);
    // Lower down it stands where it was put.
    s->ystart = rc.cam_y + b.y1 + h / 2 + 20;
    r.h.step();
    EXPECT_EQ(s->y, s->ystart);
  }
  rt::os_set(rt::Os::desk);
  med->b_width = med->b_height = 0;
}

TEST_F(Tunnel, TheFirstSignHintsWithItsVoiceInAChaseAndLaterOnesNot) {
  const double sx = the_sign()->x;
  step_with_car_at(sx - 500);
  r.h.step();
  EXPECT_EQ(the_sign()->helped, 0);  // no chase
  car().robber_finded = 1;
  step_with_car_at(sx - 500);
  step_with_car_at(sx - 500);
  EXPECT_EQ(the_sign()->helped, 1);
  EXPECT_NE(the_sign()->help_voice, rt::noone);
  EXPECT_EQ(rc.help_voice, the_sign()->help_voice);
  const int voice = the_sign()->help_voice;
  r.h.tap(0, the_sign()->x, the_sign()->y);
  EXPECT_EQ(pc::audio_playing(voice), 0);  // its destruction stops it
  lay_tunnel(r, 20, false);
  EXPECT_EQ(r.h.first<obj_race_tonnel_sign>()->helped, 1);
}

// ---- spawns and robbers --------------------------------------------------------------------

// A middle step's spawns go onto its floor only while the car is inside.
TEST(TunnelSpawns, GoOntoTheFloorOnlyWhileTheCarIsInside) {
  for (int inside : {0, 1}) {
    SCOPED_TRACE(inside);
    Race r;
    r.remove_car();
    auto& rc = r.rc();
    r.h.world().destroy_all<pc::obj_race_byaka>();
    rc.in_tonel = inside;
    r.run([](pc::obj_race_control& k) {
      k.tonel_left = 10;  // a middle step
      k.create_byaka = 1;
      k.create_fence = 0;
      k.lay_tunnel_step();
    });
    const auto pieces = r.generated();
    const pc::obj_race_ground* top = nullptr;
    for (auto* g : pieces)
      if (g->tonel == 0 && (!top || g->x > top->x)) top = g;
    ASSERT_EQ(r.h.count<pc::obj_race_byaka>(), 1) << rc.create_byaka;
    const auto* b = r.h.first<pc::obj_race_byaka>();
    const double road = top->height_at(b->x) + (inside ? 300 : 0);
    EXPECT_NEAR(b->y, road, 80);  // the road is 300 apart from the other level
  }
}

TEST_F(Tunnel, RobbersWalkOverAClosedLidButNotAnOpenOne) {
  const obj_race_tonnel_luke* l = lid(entrance);
  auto* rb = r.h.world().create<pc::obj_race_robber>(l->x - 400, l->y + 60, rc.depth_robber);
  rb->state = pc::obj_race_robber::st_copter;  // stands still
  rb->y = l->y + 60;  // walking at the road's height, where the lid begins
  rb->y1 = rb->y2 = 0;
  rb->follow_ground();
  EXPECT_EQ(rb->x1, rb->x);
  EXPECT_EQ(rb->y1, l->y - 10);
  EXPECT_EQ(rb->y2, l->y - 10);
  lid(entrance)->active = 1;
  rb->y1 = rb->y2 = 0;
  rb->follow_ground();
  EXPECT_NE(rb->y1, l->y - 10);
}

}  // namespace

namespace {

// ---- the car through a tunnel ------------------------------------------------------------------

class TunnelDrive : public Tunnel {
 protected:
  struct Trip {
    std::vector<int> in_tonel;  // each value it took, in order
    bool past = false;          // beyond the tunnel's end
    double over_road = -1e9;    // the car's lowest point below the road's top (pixels)
    double over_floor = -1e9;   // and below the lowest ground under it
    bool exit_opened = false;   // the exit lid was ever active or lost its slab
  };
  // Drives the chasing car from the start until it is 300 past the tunnel's end.
  Trip drive() {
    Trip t;
    const double end = lid(exit)->x + 20 + 192 * 6;
    t.in_tonel.push_back(car().in_tonel);
    for (int i = 0; i < 3000 && !t.past; ++i) {
      car().robber_finded = 1;
      r.h.step();
      pc::obj_race_car& c = car();
      if (c.in_tonel != t.in_tonel.back()) t.in_tonel.push_back(c.in_tonel);
      if (const obj_race_tonnel_luke* l = lid(exit))
        if (l->active == 1 || rt::physics_fixture_count(l) == 0) t.exit_opened = true;
      if (c.x > X && c.x < end) {
        t.over_road = std::max(t.over_road, c.y - top_at(c.x));
        t.over_floor = std::max(t.over_floor, c.y - bottom_at(c.x));
      }
      t.past = c.x > end + 300;
    }
    return t;
  }
};

TEST_F(TunnelDrive, UntappedTheCarDrivesOverTheClosedLids) {
  const Trip t = drive();
  EXPECT_TRUE(t.past);
  EXPECT_EQ(t.in_tonel, std::vector<int>{0});
  EXPECT_LT(t.over_road, 60);  // on the road above all the way
  EXPECT_FALSE(t.exit_opened);
}

TEST_F(TunnelDrive, TappedTheCarGoesDownThroughTheTunnelAndUpAgain) {
  r.h.tap(0, the_sign()->x, the_sign()->y);
  ASSERT_FALSE(the_sign());
  const Trip t = drive();
  EXPECT_TRUE(t.past);
  EXPECT_EQ(t.in_tonel, (std::vector<int>{0, 1, 0}));
  EXPECT_GT(t.over_road, 250);   // it went down...
  EXPECT_LT(t.over_floor, 60);   // ...but never through the floor
  EXPECT_TRUE(t.exit_opened);
  EXPECT_EQ(rc.in_tonel, 0);
}

// Twenty visits of the pause room with the car in the opened tunnel: the car goes on
// at its speed, the open entrance stays without a slab, the closed exit keeps one,
// and no object is added.
TEST_F(TunnelDrive, TwentyPauseRoundsInsideKeepTheSpeedAndTheLidsAsTheyStood) {
  r.h.tap(0, the_sign()->x, the_sign()->y);
  for (int i = 0; i < 3000 && car().x < lid(entrance)->x + 300; ++i) {
    car().robber_finded = 1;
    r.h.step();
  }
  ASSERT_EQ(car().in_tonel, 1);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    car().robber_finded = 1;
    const double vx = rt::phy_speed_x(&car()), vy = rt::phy_speed_y(&car());
    const test::Holdings before = test::holdings(r.h.world());
    pc::pause_game();
    pc::unpause_game();
    ASSERT_EQ(r.h.world().room(), pc::rm_race);
    // (The car's old wheels leave with the next physics step; only kinds compare here.)
    EXPECT_EQ(test::holdings(r.h.world()).kinds, before.kinds);
    EXPECT_NEAR(rt::phy_speed_x(&car()), vx, 1e-3);
    EXPECT_NEAR(rt::phy_speed_y(&car()), vy, 1e-3);
    EXPECT_EQ(rt::physics_fixture_count(lid(entrance)), 0);
    EXPECT_EQ(rt::physics_fixture_count(lid(exit)), lid(exit)->active == 1 ? 0 : 1);
    EXPECT_EQ(car().in_tonel, 1);
    r.h.step();
  }
}

}  // namespace

namespace {

// ---- the tutorial ---------------------------------------------------------------------------

// A first race's scripted road: one folded ramp, and one short tunnel behind its
// glowing sign with both lids closed.
TEST(TunnelTutorial, TheFirstRaceLaysAFoldedRampAndAShortTunnel) {
  Race r({.tutorial = true, .pixels = false});
  EXPECT_EQ(r.h.count<pc::obj_race_tramplin>(), 1);
  EXPECT_EQ(r.h.first<pc::obj_race_tramplin>()->active, 0);
  EXPECT_EQ(r.h.count<obj_race_tonnel_sign>(), 1);
  EXPECT_EQ(r.h.first<obj_race_tonnel_sign>()->helped, 0);
  ASSERT_EQ(r.h.count<obj_race_tonnel_luke>(), 2);
  for (auto* l : r.h.world().all<obj_race_tonnel_luke>()) EXPECT_EQ(rt::physics_fixture_count(l), 1);
  int floors = 0;
  for (auto* g : r.pieces()) floors += g->tonel;
  EXPECT_EQ(floors, 3);
}

// The child's tap on the frozen tutorial's first sign ends the freeze.
TEST(TunnelTutorial, TappingTheHintedSignEndsTheTutorialFreeze) {
  Race r({.tutorial = true});
  const obj_race_tonnel_sign* s = r.h.first<obj_race_tonnel_sign>();
  pc::scr_pause_for_help(s->x - 10, s->y + 5);
  ASSERT_EQ(r.rc().pause, 1);
  Race::move_camera(s->x - 300, r.rc().cam_y);
  r.h.step();
  r.h.tap(0, s->x, s->y);
  EXPECT_EQ(r.rc().pause, 0);
}

}  // namespace
