// Thirty minutes of race (108,000 frames) with seeded random taps on the screen,
// a share of them on the repair button while the car is damaged and on the obstacles
// ahead, as a child would: the chase never stalls (robbers keep coming and being
// caught, levels keep rising) and nothing that the race holds keeps growing.
#include <set>

#include "race/obj_race_btn_repair.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_btnRace.h"
#include "soak_fixture.h"

namespace soak_test {
namespace {

constexpr long minute = 3600;  // frames

// The allowance over the earlier half's highest count: 2 and a tenth. How many of a
// kind live at once depends on the road in reach (from 512 px behind the camera to
// the generator's lookahead), and the most crowded stretch of road (two structures
// back to back, say) may first come in the later half; that adds a piece or two of
// a kind, a few bodies and vertex buffers more. One thing left behind a minute
// would add 14 in the later half and pass it. A bridge brings twelve bodies at once
// (ten planks and two posts) and a platform fourteen slabs, so the bodies may pass
// by one such structure more; a piece left behind still shows in the count of its
// kind. Debris lives a moment after its obstacle breaks, and where the car meets
// two or three obstacles in a row their pieces fly together: up to ten more.
int allowance(const std::string& name, int early) {
  int more = 0;
  if (name == "physics bodies") more = 14;
  if (name == "kind obj_race_byaka_part") more = 10;
  return 2 + early / 10 + more;
}

TEST_F(Soak, ThirtyMinutesOfRaceWithRandomTapsKeepEveryCountBounded) {
  pc::race_tutorial = 0;  // the plain race: a tutorial's hints would wait for their taps
  tap_first<pc::obj_btnRace>(h);
  until_room(h, pc::rm_race);
  RandomTaps taps(20240601, 90);
  // Most taps go to a standing obstacle ahead of the car, when one is in view, else
  // to the repair button while the car is damaged.
  taps.aim(
      [&]() -> std::optional<std::pair<double, double>> {
        const pc::obj_race_car* car = h.first<pc::obj_race_car>();
        const pc::obj_race_control* rc = pc::race_control();
        if (!car || !rc) return std::nullopt;
        for (const pc::obj_race_byaka* b : h.world().all<pc::obj_race_byaka>())
          if (b->perc == 0 && b->move == 0 && b->x > car->x && b->x < rc->cam_x + rc->cam_w)
            return std::make_pair(b->x, b->y - 20);
        if (const pc::obj_race_btn_repair* b = h.first<pc::obj_race_btn_repair>())
          if (b->visible && b->brocken_counter > 0) return std::make_pair(b->x, b->y);
        return std::nullopt;
      },
      0.8);
  // The pause button would leave the race; every other place is fair game.
  const double keep_clear = 80;
  taps.run<pc::obj_btnHome>(h, minute, keep_clear);  // warm-up: the road fills the screen
  std::vector<test::Holdings> samples;
  double cam_mid = 0;
  constexpr int samples_n = 29 * 6;  // every 10 seconds
  std::vector<int> level(samples_n);
  std::set<int> robbers[3];  // seen in each third of the samples
  for (int sample = 0; sample < samples_n; ++sample) {
    taps.run<pc::obj_btnHome>(h, minute / 6, keep_clear);
    ASSERT_EQ(h.world().room(), pc::rm_race);
    // Standing at the station the car unloads its prisoners, as many as the level's
    // catches (twice the level), and the levels keep rising: those samples would
    // count the level, not what is left behind.
    const pc::obj_race_car* car = h.first<pc::obj_race_car>();
    if (!car || car->stop == 0) samples.push_back(test::holdings(h.world()));
    if (sample == samples_n / 2) cam_mid = pc::race_control()->cam_x;
    level[sample] = h.first<pc::obj_race_progress>()->lvl_cur;
    for (const pc::obj_race_robber* r : h.world().all<pc::obj_race_robber>())
      robbers[sample * 3 / samples_n].insert(r->id);
  }
  // New robbers come in every third, and levels rise in every third.
  for (int third = 0; third < 3; ++third) {
    EXPECT_GE(robbers[third].size(), 10u) << "third " << third;
    const int first = third * samples_n / 3, last = (third + 1) * samples_n / 3 - 1;
    EXPECT_GT(level[last], level[first]) << "third " << third;
  }
  EXPECT_GE(level[samples_n / 3], 3);
  EXPECT_GE(h.frame(), 30 * minute);
  EXPECT_GT(taps.taps(), 1000);
  // The race went on all the while: the car drove through the later half too.
  ASSERT_NE(h.first<pc::obj_race_car>(), nullptr);
  EXPECT_GT(pc::race_control()->cam_x, cam_mid + 10000);
  expect_bounded(samples, allowance);
}

}  // namespace
}  // namespace soak_test
