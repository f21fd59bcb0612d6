// random_insp.h: the praise voice that greets a catch, and the race's globals.
// randomInsp plays "common/gc_inspiration_N" (N from 1 to 10, never 5, never the
// previous call's N) and returns its sound handle (-4 when nothing plays).
// Depends on: shell/sound.h, platform/core/random.h.
#pragma once

namespace pc {

extern int prev_insp;  // N of the last praise voice; 0 before the first

int randomInsp();

void reset_race_globals();

}  // namespace pc
