// The race button: its pulse frame by frame, the frozen pulse while held, and its
// click (the race room, the desk's Shift for the tutorial, the gate flag).
#include "menu_fixture.h"
#include "platform/input/input.h"

namespace menu_test {
namespace {

// The extra scale in whole hundredths, so that rounding never counts.
int hundredths(double v) { return static_cast<int>(std::lround(v * 100)); }

// The extra scale the button shows on each frame from its creation: a rest of 3
// seconds, then two pulses with one frame at 0 between them, then the rest again.
std::vector<int> expected_pulse(size_t frames) {
  const std::vector<int> pulse = {2, 4, 6, 8, 6, 4, 2, 0};
  std::vector<int> out(180, 0);
  while (out.size() < frames) {
    out.insert(out.end(), pulse.begin(), pulse.end());
    out.push_back(0);
    out.insert(out.end(), pulse.begin(), pulse.end());
    out.insert(out.end(), 180, 0);
  }
  out.resize(frames);
  return out;
}

class RaceButton : public MenuTest {
 protected:
  // A fresh button whose first step is the next frame.
  pc::obj_btnRace* fresh() {
    w().destroy_all<pc::obj_btnRace>();
    return w().create<pc::obj_btnRace>(512, 288, 0);
  }
};

TEST_F(RaceButton, RestsThreeSecondsThenPulsesTwiceAndRestsAgain) {
  pc::obj_btnRace* b = fresh();
  EXPECT_EQ(b->normal_scl, 0.8);
  EXPECT_EQ(b->scl_add, 1);
  EXPECT_EQ(b->scl_cd, 180);
  const size_t frames = 2 * (180 + 17) + 20;
  std::vector<int> seen;
  for (size_t i = 0; i < frames; ++i) {
    h->step();
    seen.push_back(hundredths(b->scl_change));
    ASSERT_NEAR(b->image_xscale, 0.8 + seen.back() / 100.0, 1e-9) << "frame " << i;
    ASSERT_EQ(b->image_yscale, b->image_xscale);
  }
  EXPECT_EQ(seen, expected_pulse(frames));
}

TEST_F(RaceButton, HeldItStaysAtItsPressedScaleAndAFarReleaseDoesNotStartTheRace) {
  pc::obj_btnRace* b = fresh();
  h->step(183);  // into the first pulse
  const int change = hundredths(b->scl_change);
  const int cd = b->scl_cd;
  ASSERT_GT(change, 0);
  h->press(0, 512, 288);
  for (int i = 0; i < 120; ++i) {
    h->step();
    ASSERT_EQ(b->md, 1);
    ASSERT_NEAR(b->image_xscale, 0.72, 1e-9);
    ASSERT_EQ(hundredths(b->scl_change), change);
    ASSERT_EQ(b->scl_cd, cd);
  }
  h->move(0, 512 + 51, 288);
  h->step();
  h->release(0, 512 + 51, 288);
  h->step();
  EXPECT_EQ(w().room(), pc::rm_menu);
  EXPECT_EQ(b->md, 0);
  // The pulse goes on where it stopped.
  EXPECT_EQ(hundredths(b->scl_change), change + 2);
}

struct ClickCase {
  rt::Os os;
  bool shift;
  int race_tutorial;  // afterwards, from 0
};

TEST(RaceButtonClick, EntersTheRaceClearsTheGateFlagAndShiftAsksForTheTutorialOnTheDesk) {
  for (ClickCase c : {ClickCase{rt::Os::desk, false, 0}, ClickCase{rt::Os::desk, true, 1},
                      ClickCase{rt::Os::android, true, 0}}) {
    test::HarnessOptions opt = small();
    opt.os = c.os;
    test::Harness h(opt);
    while (h.world().room() != pc::rm_menu && h.frame() < 900) h.step();
    ASSERT_EQ(h.world().room(), pc::rm_menu);
    pc::race_tutorial = 0;
    pc::captcha_opened = 1;
    if (c.shift) h.key_down(rt::vk_shift);
    h.press(0, 512, 288);
    h.step();
    h.release(0, 512 + 30, 288);  // within 50 units
    h.step();
    EXPECT_EQ(h.world().room(), pc::rm_race) << int(c.os) << c.shift;
    EXPECT_EQ(pc::room_next_, pc::rm_race);
    EXPECT_EQ(pc::captcha_opened, 0);
    EXPECT_EQ(pc::race_tutorial, c.race_tutorial) << int(c.os) << c.shift;
    if (c.shift) h.key_up(rt::vk_shift);
  }
}

}  // namespace
}  // namespace menu_test
