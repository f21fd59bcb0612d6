// pause_room.cpp: creation code of the pause room.
#include "platform/core/world.h"
#include "shell/game.h"
#include "shell/obj_pause_control.h"
#include "shell/room_flow.h"

namespace pc {

void rm_pause_create() {
  fitToScreen();
  rt::world().create<obj_pause_control>(0, 0, -5000);
}

}  // namespace pc
