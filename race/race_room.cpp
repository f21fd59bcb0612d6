// race_room.cpp: creation code of the race room.
#include "shell/game.h"
#include "shell/room_flow.h"

namespace pc {

void rm_race_create() { fitToScreen(); }

}  // namespace pc
