// pause_room.cpp: creation code of the pause room.
#include "shell/game.h"
#include "shell/room_flow.h"

namespace pc {

void rm_pause_create() { fitToScreen(); }

}  // namespace pc
