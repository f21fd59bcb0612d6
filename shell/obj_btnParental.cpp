// obj_btnParental.cpp: the parental button.
// Depends on: obj_btnParental.h, globals.h, platform/gfx.
#include "shell/obj_btnParental.h"

#include "platform/gfx/gfx.h"
#include "shell/globals.h"

namespace pc {

void obj_btnParental::on_create() {
  obj_btn::on_create();
  sprite_index = rt::sprite_builtin("spr_btnParental");
  normal_scl = 1;
}

void obj_btnParental::handle_click() {
  if (captcha_opened == 1) return;  // a gate is open already
  // The arithmetic gate (obj_captcha, type "Parental") opens here once it exists;
  // until then the button does nothing.
}

}  // namespace pc
