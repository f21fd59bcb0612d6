// pause.h: pausing the race.
// Depends on: debug_log.h.
#pragma once

namespace pc {

// Freezes the current room and opens the pause room. Not built yet: it only writes
// the debug line "pause_game", so the corner button's path can be followed.
void pause_game();

}  // namespace pc
