// menu_room.cpp: creation code of the menu.
// When the ad network has asked for the birth year and the age gate was not shown
// yet, the menu is only a way through to it: nothing is made. Otherwise it makes the
// exit prompt, the race button at the room's centre and the parental button 42
// units in from the visible area's top-left corner.
#include "platform/core/world.h"
#include "services/ads_globals.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_btnParental.h"
#include "shell/obj_btnRace.h"
#include "shell/obj_exit.h"
#include "shell/room_flow.h"

namespace pc {

namespace {
constexpr double exit_x = 512, exit_y = 304;  // room pixels, whatever the room's size
constexpr double corner_inset = 42;           // room pixels
}  // namespace

void rm_menu_create() {
  fitToScreen();
  if (show_age_window == 1) {
    show_age_window = 2;
    room_goto_ext(rm_age_input);
    return;
  }
  rt::World& w = rt::world();
  w.create<obj_exit>(exit_x, exit_y, -100);
  w.create<obj_btnRace>(w.room_width() / 2.0, w.room_height() / 2.0, 0);
  w.create<obj_btnParental>(deltaW + corner_inset, deltaH + corner_inset, 0);
}

}  // namespace pc
