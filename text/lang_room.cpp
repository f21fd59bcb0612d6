// lang_room.cpp: creation code of the language room.
#include "platform/core/world.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_btnHome.h"
#include "shell/room_flow.h"
#include "text/obj_loader.h"

namespace pc {

void rm_langSel_create() {
  fitToScreen();
  rt::World& w = rt::world();
  // The visible area's top-right corner; the button removes itself in the start flow.
  w.create<obj_btnHome>(deltaW + game_w - 42, deltaH + 42, -50);
  w.create<obj_loader>(-100, -100, -100);
}

}  // namespace pc
