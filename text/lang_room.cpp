// lang_room.cpp: creation code of the language room.
#include "shell/game.h"
#include "shell/room_flow.h"

namespace pc {

void rm_langSel_create() { fitToScreen(); }

}  // namespace pc
