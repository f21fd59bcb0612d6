// Plank bridges: the pieces and joints as laid, the budget the right post gives
// back, the car crossing at a crawl and in a chase, a robber running over the
// planks, and rounds through the pause room (joints rebuilt at 40 Hz keeping the
// sag, one fixture and joint a piece, speeds kept, nothing left over).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "drive_fixture.h"
#include "platform/physics/physics.h"
#include "race/obj_race_bridge.h"
#include "race/obj_race_robber.h"
#include "race_fixture.h"
#include "shell/pause.h"

namespace {

using race_test::BareRace;
using race_test::Drive;
using race_test::Race;

class Bridge : public BareRace {
 protected:
  // Lays a bridge at the road's end; its pieces left to right.
  std::vector<pc::obj_race_bridge*> lay() {
    x0 = rc.start_x + 192.0 * rc.count_ground;
    r0 = rc.rv;
    r.run([](pc::obj_race_control& k) { k.lay_bridge(); });
    return r.h.world().all<pc::obj_race_bridge>();
  }
  double x0 = 0, r0 = 0;
};

double dist(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

TEST_F(Bridge, IsLaidAsItsTableSays) {
  const int slots = rc.count_ground, budget = rc.free_ground;
  const long long gx = rc.gx;
  auto b = lay();
  ASSERT_EQ(b.size(), 12u);
  const double y0 = r0 + 30;
  struct Row {
    double x, y;
    int corner, left, numb;
    double angle, hz, rest;
  };
  std::vector<Row> rows;
  rows.push_back({x0 - 10, y0, 1, 1, -1, 90, 0, 0});
  for (int i = 0; i < 10; ++i)
    rows.push_back({x0 + 58.6 * i - 5, y0 + 20, 0, 0, i, 0, 30, i == 0 ? std::hypot(5.0, 20.0) : 3.6});
  rows.push_back({x0 + 581, y0, 1, 0, 10, 90, 40, std::hypot(3.6, 20.0)});
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const Row& w = rows[i];
    EXPECT_NEAR(b[i]->x, w.x, 1e-6);
    EXPECT_NEAR(b[i]->y, w.y, 1e-6);
    EXPECT_EQ(b[i]->corner, w.corner);
    EXPECT_EQ(b[i]->left, w.left);
    EXPECT_EQ(b[i]->numb, w.numb);
    EXPECT_NEAR(b[i]->image_angle, w.angle, 1e-4);
    EXPECT_TRUE(rt::physics_fixture_exists(b[i]->fix_grnd_id));
    if (i == 0) {
      EXPECT_EQ(b[i]->previos, -4);
      EXPECT_EQ(b[i]->joint_id, -4);
      continue;
    }
    EXPECT_EQ(b[i]->previos, b[i - 1]->id);
    EXPECT_NEAR(rt::physics_joint_frequency(b[i]->joint_id), w.hz, 1e-3);
    EXPECT_NEAR(rt::physics_joint_length(b[i]->joint_id), w.rest, 0.05);
  }
  // Posts are fixed, the planks move: 55 x 14 at density 3 (50 px to the metre).
  EXPECT_EQ(rt::phy_mass(*b[0]), 0);
  EXPECT_EQ(rt::phy_mass(*b[11]), 0);
  EXPECT_NEAR(rt::phy_mass(*b[5]), 3 * 55.0 * 14 / 2500, 1e-4);
  // The gap's three slots and the flat piece after it; the road goes on as it was.
  EXPECT_EQ(rc.count_ground - slots, 4);
  EXPECT_EQ(budget - rc.free_ground, 4);
  EXPECT_EQ(rc.gx, gx);
  EXPECT_EQ(rc.rv, r0);
  auto g = r.generated();
  EXPECT_NEAR(g.back()->x, x0 + 576, 1e-9);
  EXPECT_EQ(g.back()->y, r0);
  EXPECT_EQ(g.back()->nx, r0);
  EXPECT_NEAR(g[g.size() - 2]->x, x0 - 192, 1e-9) << "no road under the gap";
}

// Each rope runs from a piece's own point to the point of the piece on its left;
// the right post's rope ends on the last plank, reckoned with the plank's size.
TEST_F(Bridge, RopesRunBetweenNeighboursAndTheRightPostsEndsOnTheLastPlank) {
  auto b = lay();
  r.h.step(30);  // sagged and turned
  for (size_t i = 1; i < b.size(); ++i) {
    SCOPED_TRACE(i);
    double x1, y1, x2, y2;
    b[i]->own_rope_point(x1, y1);
    b[i - 1]->rope_end_point(x2, y2);
    const pc::obj_race_bridge* left = b[i - 1];
    if (left->corner == 1) {
      EXPECT_NEAR(x2, left->x, 1e-9);
      EXPECT_NEAR(y2, left->y - 3, 1e-9);
    } else {
      // 53 along the plank and 7 up from its origin: near the middle of its right edge.
      const double a = left->image_angle * M_PI / 180;
      EXPECT_NEAR(x2, left->x + 53 * std::cos(a) - 7 * std::sin(a), 1e-6);
      EXPECT_NEAR(y2, left->y - 53 * std::sin(a) - 7 * std::cos(a), 1e-6);
    }
    EXPECT_LT(std::hypot(x2 - x1, y2 - y1), 40) << "a short rope between neighbours";
  }
  double px, py;
  b[10]->rope_end_point(px, py);
  EXPECT_LT(px, b[11]->x) << "inside the bridge, not beyond its right post";
}

TEST_F(Bridge, PlanksTakeEitherImage) {
  std::set<int> seen;
  for (int i = 0; i < 3; ++i)
    for (auto* p : lay())
      if (p->corner == 0) seen.insert(p->sprite_index);
  EXPECT_EQ(seen, (std::set<int>{rc.spr_bridge_1, rc.spr_bridge_2}));
}

TEST_F(Bridge, ItsBudgetComesBackOnlyWithTheRightPost) {
  rc.road_check_counter = 1000000;  // road pieces stay, so only the bridge changes the budget
  auto b = lay();
  const int budget = rc.free_ground;
  ASSERT_LT(budget, 0) << "nothing more is laid meanwhile";
  // The planks behind the camera, the right post not yet.
  Race::move_camera(x0 + 512 + 560, rc.cam_y);
  r.h.step(2);  // the controller reads the camera in its step
  EXPECT_EQ(r.h.count<pc::obj_race_bridge>(), 1);
  EXPECT_EQ(rc.free_ground, budget);
  Race::move_camera(x0 + 512 + 600, rc.cam_y);
  r.h.step(2);
  EXPECT_EQ(r.h.count<pc::obj_race_bridge>(), 0);
  EXPECT_EQ(rc.free_ground, budget + 3);
}

// The car on a seeded road with a bridge at its end, at a crawl and in a chase: it
// stays on the planks, bends them down and drives off the far end.
struct Pace {
  const char* name;
  int chase;
  int frames;  // enough to be far past the bridge
};

class BridgeDrive : public ::testing::TestWithParam<Pace> {};

// The plank's top (its fixture's) at room x, when x lies along it.
bool plank_top(const pc::obj_race_bridge& p, double x, double& y) {
  const double a = p.image_angle * M_PI / 180;
  const double along = (x - p.x) / std::cos(a);
  if (along < 0 || along >= 55) return false;
  y = p.y - along * std::sin(a);
  return true;
}

TEST_P(BridgeDrive, TheCarCrossesOnThePlanksAndTheyGiveUnderIt) {
  Drive d;
  rt::World& w = d.r.h.world();
  pc::obj_race_car& car = d.car();
  car.robber_finded = GetParam().chase;
  const double x0 = d.end_x(), r0 = d.rc().rv;
  d.r.run([](pc::obj_race_control& k) { k.lay_bridge(); });
  auto planks = w.all<pc::obj_race_bridge>();
  ASSERT_EQ(planks.size(), 12u);
  planks.erase(planks.begin());
  planks.pop_back();
  std::set<int> under_wheels;  // the planks a wheel was checked against
  double road_y = 0, deepest = -1e9, fastest_plank = 0;
  bool passed = false;
  for (int f = 0; f < GetParam().frames && !passed; ++f) {
    if (car.x < x0 - 200) road_y = car.y;
    d.r.h.step();
    ASSERT_LT(std::fabs(car.image_angle), 60) << "frame " << f << ": turned over";
    if (car.x > x0 && car.x < x0 + 576) {
      ASSERT_LT(car.y, r0 + 250) << "frame " << f << ": fell into the gap";
      deepest = std::max(deepest, car.y);
      // Never through the planks: each wheel's centre stays above the plank under it.
      for (int wheel : {car.frontWheel, car.backWheel}) {
        const rt::Instance* wh = w.find(wheel);
        ASSERT_NE(wh, nullptr);
        for (auto* p : planks) {
          double top;
          if (w.exists(p->id) && plank_top(*p, wh->x, top)) {
            ASSERT_LT(wh->y, top) << "frame " << f;
            under_wheels.insert(p->id);
          }
        }
      }
      for (auto* p : planks)
        if (w.exists(p->id)) fastest_plank = std::max(fastest_plank, rt::phy_speed(*p));
    }
    passed = car.x > x0 + 576 + 300;
  }
  EXPECT_TRUE(passed) << "the car stands at x " << car.x << ", the bridge spans " << x0 << " to " << x0 + 576;
  EXPECT_EQ(under_wheels.size(), planks.size()) << "a wheel went over every plank";
  EXPECT_GT(deepest - road_y, 40) << "the car went down with the sagging planks";
  EXPECT_GT(fastest_plank, 0.5) << "the planks swing under it";
  EXPECT_EQ(car.grounded, 1) << "back on the road";
}

INSTANTIATE_TEST_SUITE_P(Paces, BridgeDrive,
                         ::testing::Values(Pace{"crawl", 0, 1400}, Pace{"chase", 1, 500}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Bridge, ARobberRunsOverThePlanks) {
  lay();
  r.h.step(120);  // the bridge hangs
  auto* rob = r.h.world().create<pc::obj_race_robber>(x0 - 150, r0, rc.depth_robber);
  rob->state = pc::obj_race_robber::st_run;
  rob->image_speed = 1;
  auto planks = r.h.world().all<pc::obj_race_bridge>();
  bool over = false;
  for (int f = 0; f < 300 && rob->x < x0 + 680; ++f) {
    Race::move_camera(rob->x - 400, rc.cam_y);
    r.h.step();
    ASSERT_TRUE(r.h.world().exists(rob->id));
    if (rob->x - 25 > x0 + 5 && rob->x + 25 < x0 + 570) {
      over = true;
      // The feet follow the planks' walking surface, 55 above them, halfway a frame.
      double lo = 1e9, hi = -1e9;
      for (auto* p : planks)
        if (p->corner == 0) {
          lo = std::min(lo, p->y - 55);
          hi = std::max(hi, p->y - 55);
        }
      const double feet = (rob->y1 + rob->y2) / 2;
      EXPECT_GT(feet, std::min(lo, r0) - 20) << "frame " << f;
      EXPECT_LT(feet, hi + 20) << "frame " << f;
      EXPECT_NEAR(rob->y, feet + pc::obj_race_robber::road_drop, 1e-6);
    }
  }
  EXPECT_TRUE(over);
  EXPECT_GT(rob->x, x0 + 680) << "it ran across";
  EXPECT_NEAR(rob->y1, r0, 1e-6) << "and on along the road beyond";
  EXPECT_NEAR(rob->y2, r0, 1e-6);
}

// Twenty trips through the pause room with the car on the bridge.
TEST(BridgePause, TwentyRoundsRebuildEveryJointAt40HzKeepingTheSagAndTheSpeeds) {
  Drive d;
  pc::obj_race_car& car = d.car();
  const double x0 = d.end_x();
  d.r.run([](pc::obj_race_control& k) { k.lay_bridge(); });
  auto b = d.r.h.world().all<pc::obj_race_bridge>();
  ASSERT_EQ(b.size(), 12u) << "both posts and ten planks to compare";
  for (int f = 0; f < 900 && car.x < x0 + 100; ++f) d.r.h.step();
  ASSERT_GT(car.x, x0 + 100) << "the car reached the bridge";
  test::Holdings held{};
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::vector<int> fixtures, joints;
    std::vector<std::pair<double, double>> speeds;
    for (auto* p : b) {
      fixtures.push_back(p->fix_grnd_id);
      joints.push_back(p->joint_id);
      speeds.emplace_back(rt::phy_speed_x(*p), rt::phy_speed_y(*p));
    }
    const double car_vx = rt::phy_speed_x(car), car_vy = rt::phy_speed_y(car);
    pc::pause_game();
    pc::unpause_game();
    ASSERT_EQ(d.r.h.world().room(), pc::rm_race);
    EXPECT_NEAR(rt::phy_speed_x(car), car_vx, 1e-5);
    EXPECT_NEAR(rt::phy_speed_y(car), car_vy, 1e-5);
    for (size_t i = 0; i < b.size(); ++i) {
      SCOPED_TRACE(i);
      const pc::obj_race_bridge* p = b[i];
      EXPECT_NEAR(rt::phy_speed_x(*p), speeds[i].first, 1e-5);
      EXPECT_NEAR(rt::phy_speed_y(*p), speeds[i].second, 1e-5);
      // A new fixture and joint in place of the old, never a second.
      EXPECT_TRUE(rt::physics_fixture_exists(p->fix_grnd_id));
      EXPECT_FALSE(rt::physics_fixture_exists(fixtures[i]));
      if (i == 0) continue;
      EXPECT_FALSE(rt::physics_joint_exists(joints[i]));
      ASSERT_TRUE(rt::physics_joint_exists(p->joint_id));
      EXPECT_NEAR(rt::physics_joint_frequency(p->joint_id), 40, 1e-3);
      // The rest length is the distance of the moment.
      const pc::obj_race_bridge* q = b[i - 1];
      double ax = q->x, ay = q->y;
      if (p->numb != 0) {
        const double a = q->image_angle * M_PI / 180;
        ax += 55 * std::cos(a);
        ay -= 55 * std::sin(a);
      }
      EXPECT_NEAR(rt::physics_joint_length(p->joint_id), dist(ax, ay, p->x, p->y), 0.01);
    }
    if (round == 1) held = test::holdings(d.r.h.world());
    if (round > 1) {
      EXPECT_EQ(test::holdings(d.r.h.world()), held);
    }
    d.r.h.step(4);
  }
  EXPECT_GT(car.x, x0 + 200) << "and the car drove on between the rounds";
}

TEST_F(Bridge, APlankCulledBeforeThePauseRoomLeavesTheNextPieceWithoutAJoint) {
  auto b = lay();
  r.h.world().destroy(b[3]);
  pc::pause_game();
  pc::unpause_game();
  EXPECT_FALSE(rt::physics_joint_exists(b[4]->joint_id));
  EXPECT_TRUE(rt::physics_joint_exists(b[5]->joint_id));
  EXPECT_TRUE(rt::physics_fixture_exists(b[4]->fix_grnd_id));
}

}  // namespace
