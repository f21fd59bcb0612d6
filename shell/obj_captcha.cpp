// obj_captcha.cpp: the parental gate's dialog.
// Depends on: obj_captcha.h and the headers named there.
#include "shell/obj_captcha.h"

#include <cmath>
#include <string>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/text/font.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_block.h"
#include "shell/obj_captcha_btn.h"
#include "shell/obj_captcha_close_btn.h"
#include "shell/obj_exit.h"
#include "shell/room_flow.h"
#include "shell/text_draw.h"
#include "shell/web_pages.h"

namespace pc {

namespace {

constexpr int dialog_depth = -98;
constexpr double dialog_scale = 0.8;
// From the top-right corner of the dialog's box at full scale (room pixels).
constexpr double close_in_x = 90, close_down_y = 60;
// Digit places: 140 room pixels apart, the first 210 left of the centre, 90 below.
constexpr double digits_left = 210, digits_step = 140, digits_down = 90;
constexpr double expr_up = 60, expr_scale = 1.4;  // room pixels, scale

// The close button's click: every open gate closes.
void close_button_click() {
  rt::World& w = rt::world();
  if (const obj_captcha_close_btn* b = w.first<obj_captcha_close_btn>())
    w.user_event(b->id, ev_handle_click);
  else
    w.user_event(obj_captcha::static_kind(), ev_close_captcha);
}

}  // namespace

void open_captcha(const std::string& type) {
  if (captcha_opened == 1) return;
  rt::World& w = rt::world();
  w.create<obj_captcha>(w.room_width() / 2.0, w.room_height() / 2.0, dialog_depth);
  // A gate made over the exit prompt is gone at once (made outside every handler,
  // already freed, so create's pointer is not read): only a gate that stands, the
  // one open, gets its type.
  if (obj_captcha* c = w.first<obj_captcha>()) c->type = type;
}

void obj_captcha::on_create() {
  captcha_opened = 1;
  type = "Parental";
  correct_numb = -1;
  block_obj = rt::noone;
  rt::World& w = rt::world();
  // The exit prompt has the screen: no gate over it.
  if (const obj_exit* ex = w.first<obj_exit>(); ex && ex->visible) {
    w.destroy(this);
    return;
  }
  block_guards_kind(static_kind(), ev_close_captcha);
  sprite_index = rt::sprite_builtin("spr_captcha");
  block_obj = w.create<obj_block>(w.room_width() / 2.0, w.room_height() / 2.0, depth + 1)->id;
  double cx = x, cy = y;
  if (sprite_index != rt::noone) {
    cx = x - rt::sprite_get_xoffset(sprite_index) + rt::sprite_get_width(sprite_index) - close_in_x;
    cy = y - rt::sprite_get_yoffset(sprite_index) + close_down_y;
  }
  w.create<obj_captcha_close_btn>(cx, cy, depth - 1);
  image_xscale = image_yscale = dialog_scale;
  make_captcha_task();
}

void obj_captcha::make_captcha_task() {
  sum = rt::irandom_range(2, 9);
  num1 = rt::irandom_range(1, sum);
  num2 = sum - num1;
  correct_numb = sum;
  expr = std::to_string(num1) + " + " + std::to_string(num2) + " = ?";
  const int right_place = rt::irandom(3);
  int digits[4];
  for (int place = 0; place < 4; ++place) {
    int d = sum;
    if (place != right_place) {
      bool taken;
      do {
        d = rt::irandom(9);
        taken = d == sum;
        for (int k = 0; k < place; ++k) taken = taken || digits[k] == d;
      } while (taken);
    }
    digits[place] = d;
    auto* b = rt::world().create<obj_captcha_btn>(x - digits_left + digits_step * place, y + digits_down,
                                                  depth - 1);
    b->set_numb(d);
  }
}

void obj_captcha::accept_captcha() {
  // close_captcha destroys this dialog: what to do is read first.
  const std::string what = type;
  close_captcha();
  if (what == "Parental") {
    after_capcha = 1;
    showInParental = 1;
    room_goto_ext(rm_pc_new);
  } else if (what == "Terms") {
    open_web_page("terms");
  } else if (what == "Privacy") {
    open_web_page("privacy");
  }
}

void obj_captcha::close_captcha() {
  rt::World& w = rt::world();
  w.destroy_all<obj_captcha_btn>();
  w.destroy_all<obj_captcha_close_btn>();
  w.destroy(this);
}

void obj_captcha::on_destroy() {
  // When the dimmer's own removal closes the gate, the world skips it here.
  rt::world().destroy(block_obj);
  block_obj = rt::noone;
  captcha_opened = 0;
}

void obj_captcha::on_step() {
  // The exit prompt, made earlier, has seen the key already (and this gate open).
  if (rt::keyboard_check_pressed(rt::vk_back)) close_button_click();
}

void obj_captcha::on_mt_press() {
  if (sprite_index == rt::noone) return;
  // The rectangle of the picture's origin offsets, unscaled: wider than the picture
  // as drawn, so the dispatcher's presses all land inside it.
  if (std::fabs(mt_mouse_x - x) > rt::sprite_get_xoffset(sprite_index) ||
      std::fabs(mt_mouse_y - y) > rt::sprite_get_yoffset(sprite_index))
    close_button_click();
}

void obj_captcha::on_room_end() { rt::world().destroy(this); }

void obj_captcha::on_user(int n) {
  switch (n) {
    case ev_make_captcha_task: make_captcha_task(); break;
    case ev_accept_captcha: accept_captcha(); break;
    case ev_close_captcha: close_captcha(); break;
    default: break;
  }
}

void obj_captcha::on_draw() {
  if (sprite_index != rt::noone)
    rt::draw_sprite_ext(sprite_index, 0, x, y, dialog_scale, dialog_scale, 0, rt::c_white, 1);
  draw_text_centred(rt::font_capcha_new(), x, y - expr_up, expr, expr_scale, expr_scale, rt::c_white);
}

}  // namespace pc
