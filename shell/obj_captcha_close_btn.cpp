// obj_captcha_close_btn.cpp: the parental gate's close button.
#include "shell/obj_captcha_close_btn.h"

#include "platform/core/world.h"
#include "shell/obj_captcha.h"

namespace pc {

void obj_captcha_close_btn::on_create() { create_as("spr_captcha_close", 1); }

void obj_captcha_close_btn::handle_click() { rt::world().user_event(obj_captcha::static_kind(), ev_close_captcha); }

}  // namespace pc
