// race_room.cpp: creation code of the race room: the pause button, the race
// controller and a physics world of three sub-steps per frame.
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "race/obj_race_control.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_btnHome.h"
#include "shell/room_flow.h"

namespace pc {

void rm_race_create() {
  auto& w = rt::world();
  fitToScreen();
  w.create<obj_btnHome>(deltaW + game_w - 42, deltaH + 42, 0);
  w.create<obj_race_control>(0, 0, 0);
  rt::physics_world_create();
  rt::physics_world_update_iterations(3);
}

}  // namespace pc
