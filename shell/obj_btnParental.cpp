// obj_btnParental.cpp: the parental button.
// Depends on: obj_btnParental.h, globals.h.
#include "shell/obj_btnParental.h"

#include "shell/globals.h"

namespace pc {

void obj_btnParental::on_create() { create_as("spr_btnParental", 1); }

void obj_btnParental::handle_click() {
  if (captcha_opened == 1) return;  // a gate is open already
  // The arithmetic gate (obj_captcha, type "Parental") opens here once it exists;
  // until then the button does nothing.
}

}  // namespace pc
