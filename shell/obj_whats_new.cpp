// obj_whats_new.cpp: the what's-new screen.
#include "shell/obj_whats_new.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "services/send_event.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/room_flow.h"
#include "shell/sound.h"
#include "shell/sprites.h"
#include "shell/text_draw.h"
#include "text/get_text.h"
#include "text/text_widths.h"

namespace pc {

namespace {

// A plate's rectangle: its size centred on its position.
bool inside(double px, double py, double cx, double cy, double w, double h) {
  // The edges count as inside: a plate 100 wide centred on 200 takes 150 to 250. A missing picture
  // has size 0 and matches only its exact centre.
  return std::fabs(px - cx) <= w / 2 && std::fabs(py - cy) <= h / 2;
}

void draw_if(int spr, double x, double y) {
  if (rt::sprite_exists(spr)) rt::draw_sprite(spr, 0, x, y);
}

// Drawn sizes in the game font and the lift of its texts above the plates' centres.
constexpr double font_size_top = 20, font_size_bottom = 30;  // pixels
constexpr double font_lift_top = 5, font_lift_bottom = 10;   // room pixels

}  // namespace

void obj_whats_new::on_create() {
  spr_bg = add_sprite("game_misc/whats_new/bg.png");
  spr_text_bg = add_sprite("game_misc/whats_new/text_bg.png");
  spr_btn = add_sprite("game_misc/whats_new/play_bg.png");
  spr_btn2 = add_sprite("game_misc/whats_new/close.png");
  sprite_index = spr_bg;
  // The sizes are read before the positions below, which are worked out from them.
  text_h = rt::sprite_get_height(spr_text_bg);
  btn_w = rt::sprite_get_width(spr_btn);
  btn_h = rt::sprite_get_height(spr_btn);
  btn2_w = rt::sprite_get_width(spr_btn2);
  btn2_h = rt::sprite_get_height(spr_btn2);
  text_top = rt::text_sprite(get_text("upd_washing"), text_sz, 0, rt::text_tag_label);
  text_bottom = rt::text_sprite(get_text("play"), text_sz2, 0, rt::text_tag_label);

  const double room_w = rt::world().room_width();
  text_x = room_w / 2;
  // The centre lies 0.7 of the height below the visible top: a plate 100 high is centred at 70 and
  // leaves a gap of 20. The play plate mirrors this at the bottom.
  text_y = deltaH + 0.7 * text_h;
  btn_x = room_w / 2;
  btn_y = deltaH + game_h - 0.7 * btn_h;
  // The centre is one full width in from the right edge, so a button 60 wide keeps a gap of 30.
  btn2_x = deltaW + game_w - btn2_w;
  btn2_y = text_y;

  voice_play(0, "common/all_games_new_game");
  send_event("whats_new", "enter");
}

void obj_whats_new::on_destroy() {
  // Pointers to the fields let the loop both free each sprite and reset its handle. sprite_index
  // is left out because it holds the same handle as spr_bg.
  for (int* s : {&spr_bg, &spr_text_bg, &spr_btn, &spr_btn2, &text_top, &text_bottom}) {
    delete_sprite(*s);
    *s = rt::noone;
  }
  sprite_index = rt::noone;
}

// Destroying itself here runs on_destroy, which frees the sprites; a room's end alone would not.
void obj_whats_new::on_room_end() { rt::world().destroy(this); }

bool obj_whats_new::point_in_mask(double px, double py) const {
  return px >= deltaW && px <= deltaW + game_w && py >= deltaH && py <= deltaH + game_h;
}

// The mask lets in presses from the whole visible area, so the plates are told apart here; the
// close button is tested first and wins any overlap.
void obj_whats_new::on_mt_press() {
  if (inside(mt_mouse_x, mt_mouse_y, btn2_x, btn2_y, btn2_w, btn2_h)) {
    playClick();
    send_event("whats_new", "tap_close");
    room_goto_ext(rm_menu);
  } else if (inside(mt_mouse_x, mt_mouse_y, btn_x, btn_y, btn_w, btn_h)) {
    playClick();
    send_event("whats_new", "tap_play");
  }
}

void obj_whats_new::on_draw() {
  draw_if(spr_bg, x, y);
  draw_if(spr_btn, btn_x, btn_y);
  draw_if(spr_btn2, btn2_x, btn2_y);
  draw_if(spr_text_bg, text_x, text_y);
  if (is_font_lang() == 1) {
    const int halign = rt::draw_get_halign();
    rt::draw_set_halign(rt::fa_center);
    // Font text is lifted above the plate's centre, while the text sprites of the other branch are
    // drawn right at it.
    draw_text_spec(text_x, text_y - font_lift_top, get_text("upd_washing"), font_size_top, -1, 0, rt::c_white);
    draw_text_spec(btn_x, btn_y - font_lift_bottom, get_text("play"), font_size_bottom, -1, 0, rt::c_white);
    rt::draw_set_halign(halign);
  } else {
    draw_if(text_top, text_x, text_y);
    draw_if(text_bottom, btn_x, btn_y);
  }
}

}  // namespace pc
