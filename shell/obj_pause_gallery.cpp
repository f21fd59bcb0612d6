// obj_pause_gallery.cpp: the gallery button.
#include "shell/obj_pause_gallery.h"

#include "platform/core/world.h"
#include "shell/globals.h"
#include "shell/obj_pause_control.h"
#include "shell/obj_pause_exit.h"
#include "shell/obj_pause_restart.h"
#include "shell/obj_pause_resume.h"

namespace pc {

void obj_pause_gallery::on_create() { create_as("spr_gallery_btn", 1.3); }

void obj_pause_gallery::handle_click() {
  rt::World& w = rt::world();
  // Set before the event, because obj_pause_resume reads it in on_create: at 1 it becomes
  // spr_btnBack at scale 1, otherwise spr_btnPlay at 1.3.
  gallery = 1;
  w.destroy_all<obj_pause_exit>();
  w.destroy_all<obj_pause_resume>();
  w.destroy_all<obj_pause_restart>();
  // This destroys the clicked button too, so the line after it uses no member of this object.
  w.destroy_all<obj_pause_gallery>();
  if (auto* ctl = w.first<obj_pause_control>()) w.user_event(ctl->id, obj_pause_control::ev_show_gallery);
}

}  // namespace pc
