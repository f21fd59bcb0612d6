// menu_room.cpp: creation code of the menu.
#include "shell/game.h"
#include "shell/room_flow.h"

namespace pc {

void rm_menu_create() { fitToScreen(); }

}  // namespace pc
