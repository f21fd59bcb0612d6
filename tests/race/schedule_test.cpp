// The road queue and spawn scheduler: one item a frame within the budget, the
// counters of laid items, request_robber, the obstacle range rule, and the slots
// and columns the structures take.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/value.h"
#include "race/obj_race_bridge.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "race/road_noise.h"
#include "race_fixture.h"

namespace {

using race_test::Race;

class Scheduler : public race_test::BareRace {};

std::vector<std::string> queue(const pc::obj_race_control& rc) {
  std::vector<std::string> out;
  for (int i = 0; i < rt::ds_list_size(rc.create_queue); ++i)
    out.push_back(rt::ds_list_find_value(rc.create_queue, i).str());
  return out;
}

// Lays exactly one item in the next frame (the budget allows one).
void one_item(Race& r) {
  r.rc().free_ground = 1;
  r.h.step();
}

// Exactly n robbers out (the race's own first robber taken away), each standing still
// as if waiting for its helicopter.
void add_robbers(Race& r, int n) {
  r.h.world().destroy_all<pc::obj_race_robber>();
  for (int i = 0; i < n; ++i)
    r.h.world().create<pc::obj_race_robber>(1000 + 10 * i, 0, -16)->state = pc::obj_race_robber::st_copter;
}

TEST_F(Scheduler, TheFirstRequestsOfASeededRaceComeWithTheirItems) {
  int first_byaka = 0, first_fence = 0, first_flash = 0, bridge_queued = 0, bridge_laid = 0;
  int tonnel_queued = 0, tunnel_entrance = 0, platform_queued = 0;
  for (int item = 1; item <= 60; ++item) {
    const int slots = rc.count_ground;
    const bool bridge_first = !queue(rc).empty() && queue(rc)[0] == "bridge";
    one_item(r);
    if (!first_byaka && rc.create_byaka > 0) first_byaka = item;
    if (!first_fence && rc.create_fence > 0) first_fence = item;
    if (!first_flash && rc.create_flash > 0) first_flash = item;
    auto q = queue(rc);
    auto has = [&](const char* s) { return std::find(q.begin(), q.end(), s) != q.end(); };
    if (!bridge_queued && has("bridge")) bridge_queued = item;
    if (!bridge_laid && bridge_first) {
      bridge_laid = item;
      EXPECT_EQ(rc.count_ground - slots, 4);  // the gap's three slots and the piece after it
      EXPECT_EQ(q.at(0), "ground");
    }
    if (!tonnel_queued && has("tonnel")) tonnel_queued = item;
    if (!tunnel_entrance && tonnel_queued && tonnel_queued < item) {
      tunnel_entrance = item;
      EXPECT_EQ(rc.count_ground - slots, 6);
    }
    if (!platform_queued && has("platform")) platform_queued = item;
  }
  EXPECT_EQ(first_byaka, 1);
  EXPECT_EQ(first_fence, 9);
  EXPECT_EQ(first_flash, 10);
  EXPECT_EQ(bridge_queued, 20);
  EXPECT_EQ(bridge_laid, 21);
  EXPECT_EQ(tonnel_queued, 30);
  EXPECT_EQ(tunnel_entrance, 31);
  EXPECT_EQ(platform_queued, 50);  // the tunnel's 20 steps were counted too
}

TEST_F(Scheduler, NothingIsLaidWhileTheBudgetIsSpent) {
  rc.road_check_counter = 1000;
  rc.free_ground = 0;
  const int slots = rc.count_ground;
  r.h.step(5);
  EXPECT_EQ(rc.count_ground, slots);
  rc.free_ground = 3;
  r.h.step(5);
  EXPECT_EQ(rc.count_ground, slots + 3);  // one item a frame
  EXPECT_EQ(rc.free_ground, 0);
}

TEST_F(Scheduler, TheFirstRemovalPassComesInTheTenthStepAndRefillsTheRoad) {
  // The reset set the pass 10 frames ahead; start_race's frame was the first of them.
  r.h.step(8);
  EXPECT_EQ(r.pieces().size(), 17u);
  EXPECT_EQ(rc.free_ground, -5);
  // The tenth: six start pieces lie more than 512 px left of the camera; five of
  // their slots make up for start_race's pieces, and one piece is laid at once.
  r.h.step();
  EXPECT_EQ(r.pieces().size(), 12u);
  EXPECT_EQ(rc.free_ground, 0);
  EXPECT_EQ(rc.count_ground, 6);
  for (auto* g : r.pieces()) EXPECT_GE(g->x, -512);
}

TEST_F(Scheduler, ThePiecesInTheWorldAndTheBudgetStayTheStartRoadsSize) {
  const int size = static_cast<int>(pc::game_w) / 192 + 7;
  double cam = 0;
  for (int f = 0; f < 900; ++f) {
    cam += 15;
    Race::move_camera(cam, rc.cam_y);
    r.h.step();
    int pieces = 0;
    for (auto* g : r.pieces()) pieces += g->tonel != 1;
    for (auto* b : r.h.world().all<pc::obj_race_bridge>()) pieces += b->corner == 1 && b->left == 0 ? rc.bridge_len : 0;
    ASSERT_EQ(pieces + rc.free_ground, size) << "frame " << f;
  }
  EXPECT_GT(rc.count_ground, 60);  // bridges, tunnels and platforms came along
  EXPECT_LT(r.pieces().size(), 60u);
}

TEST(SchedulerStill, CountersStandStillInTheTutorialAndOnTheWayToTheStation) {
  for (bool tutorial : {true, false}) {
    Race r({.tutorial = tutorial});
    r.remove_car();
    auto& rc = r.rc();
    if (!tutorial) rc.to_house = 1;
    const int bridge = rc.bridge_counter, byaka = rc.byaka_create_counter, flash = rc.flash_create_counter;
    const int robber = rc.robber_create_counter;
    for (int i = 0; i < 12; ++i) one_item(r);
    EXPECT_EQ(rc.bridge_counter, bridge);
    EXPECT_EQ(rc.byaka_create_counter, byaka);
    EXPECT_EQ(rc.flash_create_counter, flash);
    EXPECT_EQ(rc.robber_create_counter, robber);
    EXPECT_TRUE(queue(rc).empty() || queue(rc) == std::vector<std::string>{"ground"});
  }
}

TEST_F(Scheduler, CountersReachingZeroTogetherQueueBridgeTunnelPlatform) {
  rc.platform_counter = 1;
  rc.tonel_counter = 1;
  rc.bridge_counter = 1;
  one_item(r);
  EXPECT_EQ(queue(rc), (std::vector<std::string>{"bridge", "tonnel", "platform"}));
  EXPECT_EQ(rc.tonel_left, 20);
  EXPECT_GE(rc.bridge_counter, 20);
  EXPECT_LE(rc.bridge_counter, 40);
}

TEST_F(Scheduler, ATunnelStaysFirstUntilItsExitAndOnlyItsMiddleStepsTakeColumns) {
  rt::ds_list_add(rc.create_queue, "tonnel");
  rt::ds_list_add(rc.create_queue, "bridge");
  rc.tonel_left = rc.tonel_size;
  rc.tonel_counter = 1000;
  rc.bridge_counter = 1000;
  const int slots = rc.count_ground;
  const long long gx = rc.gx;
  std::vector<int> taken;
  for (int step = 0; step < 20; ++step) {
    const int before = rc.count_ground;
    one_item(r);
    taken.push_back(rc.count_ground - before);
    if (step < 19) {
      EXPECT_EQ(queue(rc).at(0), "tonnel") << step;
    }
  }
  EXPECT_EQ(taken.front(), 6);
  EXPECT_EQ(taken.back(), 6);
  for (int i = 1; i < 19; ++i) EXPECT_EQ(taken[i], 1);
  EXPECT_EQ(rc.count_ground - slots, 30);
  EXPECT_EQ(rc.gx - gx, 36);
  EXPECT_EQ(rc.tonel_left, 0);
  EXPECT_EQ(queue(rc), std::vector<std::string>{"bridge"});
}

TEST_F(Scheduler, ARampMakesTheNextItemOrdinaryBeforeAQueuedBridge) {
  rt::ds_list_add(rc.create_queue, "ground");
  rt::ds_list_add(rc.create_queue, "bridge");
  rc.create_tramp = 1;
  rc.bridge_counter = 1000;
  one_item(r);
  ASSERT_EQ(rc.create_tramp, 0) << "this seed's next piece lies within 30 degrees";
  EXPECT_EQ(queue(rc), (std::vector<std::string>{"ground", "bridge"}));
  const int slots = rc.count_ground;
  one_item(r);
  EXPECT_EQ(rc.count_ground - slots, 1);
  EXPECT_EQ(queue(rc), std::vector<std::string>{"bridge"});
}

TEST_F(Scheduler, TheRobberCounterStaysAtZeroWhileFourRobbersAreOut) {
  add_robbers(r, 4);
  rc.create_robber = 0;
  rc.robber_create_counter = 1;
  for (int i = 0; i < 5; ++i) one_item(r);
  EXPECT_EQ(rc.robber_create_counter, 0);
  EXPECT_EQ(rc.create_robber, 0);
  // One fewer robber does not start it again: only the level-up re-arms it.
  r.h.world().destroy(r.h.first<pc::obj_race_robber>());
  for (int i = 0; i < 5; ++i) one_item(r);
  EXPECT_EQ(rc.robber_create_counter, 0);
  EXPECT_EQ(rc.create_robber, 0);
  // Re-armed, with three out, it asks for a robber at 0.
  rc.robber_create_counter = 2;
  one_item(r);
  EXPECT_EQ(rc.create_robber, 0);
  one_item(r);
  EXPECT_EQ(rc.create_robber, 1);
  EXPECT_GE(rc.robber_create_counter, 30);
  EXPECT_LE(rc.robber_create_counter, 60);
}

TEST_F(Scheduler, AWaitingBoostHoldsTheBoostCounter) {
  rc.create_flash = 1;
  rc.flash_create_counter = 5;
  rc.to_house = 1;  // the boost waits for the level-up
  for (int i = 0; i < 3; ++i) one_item(r);
  EXPECT_EQ(rc.create_flash, 1);
  rc.to_house = 0;
  one_item(r);  // placed on this item's piece, then the counter counts again
  EXPECT_EQ(rc.create_flash, 0);
  EXPECT_EQ(rc.flash_create_counter, 4);
}

TEST_F(Scheduler, AnUnknownItemIsDroppedAndLaysNothingSoNoCounterMoves) {
  rt::ds_list_add(rc.create_queue, "nothing");
  const int slots = rc.count_ground, bridge = rc.bridge_counter, byaka = rc.byaka_create_counter;
  one_item(r);
  EXPECT_EQ(rc.count_ground, slots);
  EXPECT_EQ(rc.bridge_counter, bridge);
  EXPECT_EQ(rc.byaka_create_counter, byaka);
  EXPECT_TRUE(queue(rc).empty());
  one_item(r);  // an empty queue lays a piece, and the counters count it
  EXPECT_EQ(rc.count_ground, slots + 1);
  EXPECT_EQ(rc.bridge_counter, bridge - 1);
}

TEST(RequestRobber, ItsRules) {
  struct Case {
    const char* name;
    int to_house, robbers, waiting, after;
  } cases[] = {
      {"one more", 0, 0, 0, 1},
      {"another while one waits", 0, 2, 1, 2},
      {"to the station: the waiting robber is dropped", 1, 0, 2, 0},
      {"four out: the waiting robber is dropped", 0, 4, 1, 0},
      {"three out: one more", 0, 3, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Race r;
    r.remove_car();
    auto& rc = r.rc();
    add_robbers(r, c.robbers);
    rc.to_house = c.to_house;
    rc.create_robber = c.waiting;
    r.h.world().user_event(rc.id, pc::obj_race_control::ev_request_robber);
    EXPECT_EQ(rc.create_robber, c.after);
  }
}

TEST(ObstacleRange, FractionalEndsOnOddLevelsRoundInwards) {
  struct Case {
    pc::RaceRange range;
    double bound;
    int lvl_cur, robbers;
    pc::RaceRange out;
  } cases[] = {
      {{2, 6}, 10, 1, 0, {2, 6}},    // level 1: lvl 0, no change
      {{2, 6}, 10, 2, 1, {2, 5}},    // 1.8 .. 5.8
      {{2, 6}, 10, 2, 4, {2, 5}},    // 1.95 .. 5.95
      {{2, 6}, 10, 3, 2, {2, 6}},    // level 3: lvl 2, even
      {{8, 13}, 40, 2, 1, {8, 12}},  // 7.8 .. 12.8
      {{8, 13}, 40, 4, 9, {8, 12}},  // robbers clamp to 4: 7.95 .. 12.95
      {{1, 1}, 10, 2, 1, {1, 1}},    // clamped to 1 at the low end
      {{12, 14}, 10, 1, 1, {10, 10}},  // clamped to the bound
      {{3, 3}, 10, 2, 1, {3, 3}},    // 2.8 .. 2.8: the whole number nearest
  };
  for (const auto& c : cases) {
    auto out = pc::obstacle_range(c.range, c.bound, c.lvl_cur, c.robbers);
    EXPECT_EQ(out.lo, c.out.lo) << c.range.lo << ".." << c.range.hi << " level " << c.lvl_cur;
    EXPECT_EQ(out.hi, c.out.hi) << c.range.lo << ".." << c.range.hi << " level " << c.lvl_cur;
  }
  std::set<int> drawn;
  for (int i = 0; i < 400; ++i) drawn.insert(pc::obstacle_range_draw({2, 6}, 10, 2, 1));
  EXPECT_EQ(drawn, (std::set<int>{2, 3, 4, 5}));
}

TEST(ObstacleRange, TheSchedulerReadsTheLevelOfTheProgressBar) {
  Race r;
  r.remove_car();
  auto& rc = r.rc();
  r.h.first<pc::obj_race_progress>()->lvl_cur = 2;
  std::set<int> counts;
  for (int i = 0; i < 150; ++i) {
    rc.byaka_create_counter = 1;
    one_item(r);
    counts.insert(rc.byaka_create_counter);
  }
  EXPECT_EQ(counts, (std::set<int>{2, 3, 4, 5}));
}

TEST(Structures, TakeTheirSlotsAndBudgetAndLeaveTheRoadAsItWas) {
  struct Case {
    const char* name;
    void (pc::obj_race_control::*lay)();
    int slots;
  } cases[] = {
      {"bridge", &pc::obj_race_control::lay_bridge, 4},
      {"platform", &pc::obj_race_control::lay_platform, 17},
      {"station ground", &pc::obj_race_control::lay_station_ground, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Race r;
    r.remove_car();
    auto& rc = r.rc();
    const int slots = rc.count_ground, budget = rc.free_ground;
    const long long gx = rc.gx;
    const double rv = rc.rv;
    r.run([&](pc::obj_race_control& k) { (k.*c.lay)(); });
    EXPECT_EQ(rc.count_ground - slots, c.slots);
    EXPECT_EQ(budget - rc.free_ground, c.slots);
    EXPECT_EQ(rc.gx, gx);
    EXPECT_EQ(rc.rv, rv);
    for (auto* g : r.generated())
      if (g->numb >= slots) {
        EXPECT_EQ(g->y, rv);
        EXPECT_EQ(g->nx, rv);
      }
    r.run([](pc::obj_race_control& k) { k.lay_ground_piece(); });
    auto* next = r.generated().back();
    EXPECT_EQ(next->dy[0], rv);  // the road goes on at the height it had
    EXPECT_EQ(next->x, rc.start_x + 192.0 * (slots + c.slots));
  }
}

// Among structures the k-th piece that takes columns has the seed's heights H(2k),
// H(2k + 1) and H(2k + 2), and a structure's ground lies at the height the road
// had, where the next piece starts.
TEST(Structures, TheKthNoisePieceHasTheSeedsHeightsAndStructuresLieAtTheirRv) {
  Race r({.seed = 7});
  r.remove_car();
  std::vector<int> noise;  // the pieces lay_ground_piece laid, in order
  for (auto* g : r.generated()) noise.push_back(g->id);
  struct Laid {
    int first_numb, last_numb;
    double rv;
  };
  std::vector<Laid> structures;
  r.run([&](pc::obj_race_control& k) {
    auto ground = [&](int n) {
      for (int i = 0; i < n; ++i) {
        k.lay_ground_piece();
        noise.push_back(r.generated().back()->id);
      }
    };
    auto structure = [&](void (pc::obj_race_control::*lay)()) {
      const int first = k.count_ground;
      const double rv = k.rv;
      (k.*lay)();
      structures.push_back({first, k.count_ground - 1, rv});
    };
    ground(2);
    structure(&pc::obj_race_control::lay_bridge);
    ground(1);
    structure(&pc::obj_race_control::lay_platform);
    ground(3);
    structure(&pc::obj_race_control::lay_station_ground);
    ground(2);
  });
  auto& rc = r.rc();
  ASSERT_EQ(noise.size(), 13u);
  for (size_t k = 0; k < noise.size(); ++k) {
    SCOPED_TRACE(k);
    auto* g = r.h.world().find<pc::obj_race_ground>(noise[k]);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->dy[0], rc.road_h(2 * k));
    EXPECT_EQ(g->dy[1], rc.road_h(2 * k + 1));
    EXPECT_EQ(g->nx, rc.road_h(2 * k + 2));
  }
  for (const Laid& s : structures) {
    int ground = 0;
    for (auto* g : r.generated())
      if (g->numb >= s.first_numb && g->numb <= s.last_numb) {
        ++ground;
        EXPECT_EQ(g->y, s.rv);
        EXPECT_EQ(g->nx, s.rv);
      }
    EXPECT_GT(ground, 0);
    // The next piece starts where the structure lies.
    for (auto* g : r.generated())
      if (g->numb == s.last_numb + 1) {
        EXPECT_EQ(g->dy[0], s.rv);
      }
  }
}

// The road of a seed is the same whatever structures stand in it: they take no
// columns (a tunnel's middle steps take theirs).
TEST(Structures, TheSeededRoadIsTheSameWithOrWithoutThem) {
  auto noise_road = [](bool structures) {
    Race r({.seed = 3});
    r.remove_car();
    std::vector<double> heights;
    r.run([&](pc::obj_race_control& k) {
      for (int i = 0; i < 6; ++i) {
        k.lay_ground_piece();
        if (structures && i == 2) {
          k.lay_bridge();
          k.lay_platform();
          k.lay_station_ground();
        }
      }
    });
    for (auto* g : r.generated())
      if (g->dy[0] != g->nx || g->dy[1] != g->nx) heights.push_back(g->dy[1]);
    return std::make_pair(heights, r.rc().seed);
  };
  auto plain = noise_road(false), with = noise_road(true);
  ASSERT_EQ(plain.second, with.second);
  EXPECT_EQ(plain.first, with.first);
  EXPECT_GE(plain.first.size(), 10u);
}

}  // namespace
