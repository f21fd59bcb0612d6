/*
 * Moves a shown download progress on by one frame, creeping at random towards 0.9 unless the real
 * progress overtakes it; the caller keeps fake_prog and fake_counter between calls.
 */
#include "shell/pack_progress.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/core/world.h"

namespace pc {

void step_shown_progress(double& fake_prog, int& fake_counter, double dl_prog) {
  if (fake_prog == 0) fake_prog = rt::random_range(0.1, 0.2);
  if (fake_prog < 0.9) {
    if (--fake_counter <= 0) {
      fake_counter = rt::world().room_speed();
      fake_prog = std::min(0.9, fake_prog + rt::random_range(0.05, 0.1));
    }
  } else {
    fake_prog = 0.9 + dl_prog / 100;
  }
  if (fake_prog < dl_prog) fake_prog = dl_prog;
  if (fake_prog >= 1) fake_prog = 0;
}

}  // namespace pc
