// Thirty minutes of race (108,000 frames) with seeded random taps on the screen:
// nothing that the race holds keeps growing.
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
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
// would add 14 in the later half and pass it.
int allowance(int early) { return 2 + early / 10; }

TEST_F(Soak, ThirtyMinutesOfRaceWithRandomTapsKeepEveryCountBounded) {
  pc::race_tutorial = 0;  // the plain race: a tutorial's hints would wait for their taps
  tap_first<pc::obj_btnRace>(h);
  until_room(h, pc::rm_race);
  RandomTaps taps(20240601, 90);
  // The pause button would leave the race; every other place is fair game.
  const double keep_clear = 80;
  taps.run<pc::obj_btnHome>(h, minute, keep_clear);  // warm-up: the road fills the screen
  std::vector<test::Holdings> samples;
  double cam_mid = 0;
  for (long sample = 0; sample < 29 * 6; ++sample) {  // every 10 seconds
    taps.run<pc::obj_btnHome>(h, minute / 6, keep_clear);
    ASSERT_EQ(h.world().room(), pc::rm_race);
    samples.push_back(test::holdings(h.world()));
    if (sample == 29 * 3) cam_mid = pc::race_control()->cam_x;
  }
  EXPECT_GE(h.frame(), 30 * minute);
  EXPECT_GT(taps.taps(), 1000);
  // The race went on all the while: the car drove through the later half too.
  ASSERT_NE(h.first<pc::obj_race_car>(), nullptr);
  EXPECT_GT(pc::race_control()->cam_x, cam_mid + 10000);
  expect_bounded(samples, allowance);
}

}  // namespace
}  // namespace soak_test
