// pack_progress.h: the progress that a pack download shows, shared by the app
// controller's resource packs and the language room's voice packs.
// Depends on: platform/core/random.h, platform/core/world.h.
#pragma once

namespace pc {

// One frame of the shown progress `fake_prog` (0..1) of a download whose real
// progress is `dl_prog` (0..1): it starts at 0.1 to 0.2 and creeps up by 0.05 to
// 0.1 every second (`fake_counter` counts the frames) until 0.9, then stands at
// 0.9 plus a hundredth of the real progress; it is never below the real progress,
// and falls back to 0 on reaching 1.
void step_shown_progress(double& fake_prog, int& fake_counter, double dl_prog);

}  // namespace pc
