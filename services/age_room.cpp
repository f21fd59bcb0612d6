// age_room.cpp: the creation code of the age gate's room rm_age_input (6).
#include "platform/core/world.h"
#include "services/obj_age_input_window.h"
#include "shell/game.h"
#include "shell/room_flow.h"

namespace pc {

void rm_age_input_create() {
  fitToScreen();
  rt::world().create<obj_age_input_window>(512, 287, -1);
}

}  // namespace pc
