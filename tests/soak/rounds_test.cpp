// Two hundred rounds of the whole flow: menu, race, pause, resume, pause, restart,
// pause, home, and the desk's restart key. At the same point of every round the
// runtime holds the same: every kind of instance, sprite, surface, vertex buffer,
// sound, stream, physics body, skeleton and list or map.
#include "platform/input/input.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_btnRace.h"
#include "shell/obj_pause_exit.h"
#include "shell/obj_pause_restart.h"
#include "shell/obj_pause_resume.h"
#include "soak_fixture.h"

namespace soak_test {
namespace {

constexpr int rounds = 200;

// What one round holds at its three points.
struct Round {
  test::Holdings paused, raced, home;
};

class Rounds : public Soak {
 protected:
  void pause() {
    tap_first<pc::obj_btnHome>(h);
    until_room(h, pc::rm_pause);
    h.step(10);
  }
  // From the menu back to it: the holdings in the first pause, in the race started
  // again from the pause room, and at the menu in the end.
  void round(bool desk_restart, Round& seen) {
    pc::race_tutorial = 0;  // the plain race: a tutorial's hints would wait for their taps
    tap_first<pc::obj_btnRace>(h);
    until_room(h, pc::rm_race);
    h.step(45);  // the race has started and the car drives
    pause();
    seen.paused = test::holdings(h.world());
    tap_first<pc::obj_pause_resume>(h);
    until_room(h, pc::rm_race);
    h.step(20);
    pause();
    tap_first<pc::obj_pause_restart>(h);
    until_room(h, pc::rm_race);
    h.step(20);
    seen.raced = test::holdings(h.world());
    pause();
    tap_first<pc::obj_pause_exit>(h);
    until_room(h, pc::rm_menu);
    h.step(10);
    if (desk_restart) {
      h.key(rt::vk_space);
      h.step(3);  // the app starts anew and reaches the menu
      until_room(h, pc::rm_menu);
      h.step(10);
    }
    seen.home = test::holdings(h.world());
  }

  // The first round fills what is loaded once and kept (built-in pictures, glyph
  // pages); every later round must hold what the second one held.
  void soak(bool desk_restart) {
    Round first, seen;
    round(desk_restart, first);
    ASSERT_FALSE(HasFatalFailure());
    round(desk_restart, first);
    for (int i = 2; i < rounds && !HasFailure(); ++i) {
      round(desk_restart, seen);
      ASSERT_FALSE(HasFatalFailure()) << "round " << i;
      EXPECT_EQ(changes(first.paused, seen.paused), "") << "round " << i << ", in the pause room";
      EXPECT_EQ(changes(first.raced, seen.raced), "") << "round " << i << ", in the race again";
      EXPECT_EQ(changes(first.home, seen.home), "") << "round " << i << ", back at the menu";
    }
  }
};

TEST_F(Rounds, RacePauseResumeRestartAndHomeHoldTheSameEveryRound) { soak(false); }

TEST_F(Rounds, WithTheDeskRestartTooTheyHoldTheSameEveryRound) { soak(true); }

}  // namespace
}  // namespace soak_test
