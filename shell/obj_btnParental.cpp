// obj_btnParental.cpp: the parental button.
// Depends on: obj_btnParental.h, obj_captcha.h.
#include "shell/obj_btnParental.h"

#include "shell/obj_captcha.h"

namespace pc {

void obj_btnParental::on_create() { create_as("spr_btnParental", 1); }

// The gate's type stays "Parental": a right answer enters the parental room.
void obj_btnParental::handle_click() { open_captcha("Parental"); }

}  // namespace pc
