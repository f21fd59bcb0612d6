// obj_pause_galery_chose.cpp: a vehicle tile of the gallery.
#include "shell/obj_pause_galery_chose.h"

#include "platform/core/world.h"
#include "shell/pause.h"

namespace pc {

void obj_pause_galery_chose::on_mt_press() {
  obj_btn::on_mt_press();
  for (obj_pause_galery_chose* t : rt::world().all<obj_pause_galery_chose>())
    if (t != this) t->md = 0;
}

void obj_pause_galery_chose::handle_click() {
  stop_every_sound();
  unpause_game();
}

}  // namespace pc
