// Ten minutes of seeded race in which every tunnel sign and every folded jump ramp
// ahead of the car gets tapped as a child would: the road stays one road through
// every structure, the car keeps going through tunnels and over ramps, robbers keep
// coming and nothing that the race holds keeps growing.
#include <map>
#include <set>

#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_tonnel_sign.h"
#include "race/obj_race_tramplin.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_btnRace.h"
#include "soak_fixture.h"

namespace soak_test {
namespace {

// The road has no step: every piece starts where a piece in the slot before it ends
// (inside a tunnel there are two, the road above and the floor; above the way down
// the lid stands for the road). The number of pieces compared with the slot before.
int expect_one_road(test::Harness& h) {
  int compared = 0;
  std::multimap<int, const pc::obj_race_ground*> by_x;
  for (const auto* g : h.world().all<pc::obj_race_ground>()) by_x.insert({static_cast<int>(g->x), g});
  for (const auto& [x, g] : by_x) {
    auto [from, to] = by_x.equal_range(x - 192);
    if (from == to) continue;  // the first piece in reach, or after a bridge's gap
    ++compared;
    bool meets = false;
    for (auto it = from; it != to; ++it) {
      meets |= it->second->nx == g->dy[0];
      // The road over a tunnel's entrance is its lid: the first top starts 300
      // above where the way down ends.
      meets |= g->tonel == 0 && it->second->nx == g->dy[0] + pc::obj_race_control::tonel_depth;
    }
    std::string ends;
    for (auto it = from; it != to; ++it) ends += " " + std::to_string(it->second->nx) + "/" + std::to_string(it->second->numb) + "/" + std::to_string(it->second->depth);
    EXPECT_TRUE(meets) << "piece " << g->numb << (g->tonel ? " (floor)" : "") << " at " << x << " starts at " << g->dy[0] << " depth " << g->depth << ", the slot before ends at" << ends;
  }
  return compared;
}

TEST_F(Soak, TenMinutesTappingEverySignAndRampKeepTheRoadAndTheChaseGoing) {
  pc::race_tutorial = 0;  // the plain race: a tutorial's hints would wait for their taps
  tap_first<pc::obj_btnRace>(h);
  until_room(h, pc::rm_race);
  RandomTaps taps(20260102, 60);
  std::set<int> signs_seen, ramps_seen;
  taps.aim(
      [&]() -> std::optional<std::pair<double, double>> {
        const pc::obj_race_car* car = h.first<pc::obj_race_car>();
        const pc::obj_race_control* rc = pc::race_control();
        if (!car || !rc) return std::nullopt;
        for (const pc::obj_race_tonnel_sign* s : h.world().all<pc::obj_race_tonnel_sign>())
          if (s->mt_enable == 1 && s->x > car->x && s->x < rc->cam_x + rc->cam_w - 40) {
            signs_seen.insert(s->id);
            return std::make_pair(s->x, s->y);
          }
        for (const pc::obj_race_tramplin* t : h.world().all<pc::obj_race_tramplin>())
          if (t->active == 0 && t->x > car->x + 200 && t->x < rc->cam_x + rc->cam_w - 40) {
            ramps_seen.insert(t->id);
            return std::make_pair(t->x, t->y - 20);
          }
        return std::nullopt;
      },
      0.9);
  const double keep_clear = 80;
  std::vector<test::Holdings> samples;
  std::set<int> robbers;
  int in_tonel_changes = 0, was_in = 0;
  long raised_frames = 0;
  double last_cam = -1e9;
  for (long chunk = 0; chunk < 10 * 60; ++chunk) {  // one second at a time
    taps.run<pc::obj_btnHome>(h, 60, keep_clear);
    ASSERT_EQ(h.world().room(), pc::rm_race);
    // The road in reach spans the view and more (seven pairs or more in this run):
    // a handful of pieces meeting their neighbours is the least a check compares.
    EXPECT_GE(expect_one_road(h), 4) << "second " << chunk;
    const pc::obj_race_car* car = h.first<pc::obj_race_car>();
    ASSERT_NE(car, nullptr);
    if (car->in_tonel != was_in) ++in_tonel_changes;
    was_in = car->in_tonel;
    for (const pc::obj_race_tramplin* t : h.world().all<pc::obj_race_tramplin>()) raised_frames += t->raised();
    for (const pc::obj_race_robber* r : h.world().all<pc::obj_race_robber>()) robbers.insert(r->id);
    if (chunk % 10 == 9) samples.push_back(test::holdings(h.world()));
    if (chunk % 60 == 59) {
      // No stall: the camera went on in every minute.
      const double cam = pc::race_control()->cam_x;
      EXPECT_GT(cam, last_cam + 2000) << "minute " << chunk / 60;
      last_cam = cam;
    }
  }
  EXPECT_GE(signs_seen.size(), 3u);
  EXPECT_GE(ramps_seen.size(), 3u);
  EXPECT_GE(in_tonel_changes, 4);  // in and out of two tunnels at least
  EXPECT_GT(raised_frames, 0);
  EXPECT_GE(robbers.size(), 10u);
  expect_bounded(samples, race_allowance);
}

}  // namespace
}  // namespace soak_test
