// obj_captcha_btn.cpp: a digit button of the parental gate.
#include "shell/obj_captcha_btn.h"

#include <string>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "shell/obj_captcha.h"
#include "shell/sprites.h"
#include "shell/text_draw.h"

namespace pc {

namespace {
constexpr double digit_down = 5;  // room pixels below the centre
}

void obj_captcha_btn::on_create() {
  create_as("spr_captcha_btn", 1);
  numb = -1;
  // Keeps the frame that set_numb picks from running on.
  image_speed = 0;
}

void obj_captcha_btn::set_numb(int digit) {
  numb = digit;
  const int frames = rt::sprite_get_number(sprite_index);  // 0 without a picture
  // With 4 frames, digit 7 shows frame 3; the test avoids a remainder by zero.
  image_index = frames > 0 ? digit % frames : 0;
}

void obj_captcha_btn::handle_click() {
  rt::World& w = rt::world();
  obj_captcha* c = w.first<obj_captcha>();
  if (!c) return;
  // Both events end in close_captcha, which destroys this button too, so nothing after this call
  // should rely on it.
  w.user_event(c->id, numb == c->correct_numb ? ev_accept_captcha : ev_close_captcha);
}

void obj_captcha_btn::on_draw() {
  obj_btn::on_draw();
  // The digit shrinks with the pressed button, but its offset down stays 5.
  draw_text_centred(rt::font_capcha_new(), x, y + digit_down, std::to_string(numb), image_xscale, image_yscale,
                    rt::c_white);
}

}  // namespace pc
