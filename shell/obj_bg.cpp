#include "shell/obj_bg.h"

#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "shell/game.h"

namespace pc {

void obj_bg::on_create() {
  persistent = true;
  mt_global = 1;
  visible = false;
}

void obj_bg::on_room_end() {
  auto& w = rt::world();
  // A room frozen for the pause room, and the pause room itself, keep their sounds.
  if (w.room() == rm_pause || w.room_persistent(w.room())) return;
  rt::audio_stop_all();
}

}  // namespace pc
