// whats_new_room.cpp: creation code of the what's-new room: the screen fitted to
// the display and the what's-new screen at the room's centre.
#include "platform/core/world.h"
#include "shell/game.h"
#include "shell/obj_whats_new.h"
#include "shell/room_flow.h"

namespace pc {

void rm_whats_new_create() {
  fitToScreen();
  rt::World& w = rt::world();
  w.create<obj_whats_new>(w.room_width() / 2.0, w.room_height() / 2.0, -1);
}

}  // namespace pc
