// obj_btnOtherGames.cpp: the other-games button of the parental room.
#include "services/obj_btnOtherGames.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "services/send_event.h"
#include "shell/fonts.h"
#include "shell/long_button.h"
#include "shell/sprites.h"
#include "shell/web_pages.h"

namespace pc {

namespace {
constexpr double label_size = 20, label_width = 0.8, label_height = 30;  // pixels, of the width, pixels
constexpr double tag_dx = 0.4, tag_dy = -0.2;  // of the button's width and height
}  // namespace

void obj_btnOtherGames::on_create() {
  create_as("spr_btn_long", 1);
  spr_icon = add_sprite("new_mnt/spr_btnOtherGames.png");
  spr_text = long_button_label(*this, "another_games", label_size, label_width, label_height);
}

void obj_btnOtherGames::on_destroy() {
  delete_sprite(spr_icon);
  delete_sprite(spr_text);
  spr_icon = spr_text = rt::noone;
}

void obj_btnOtherGames::handle_click() {
  rt::World& w = rt::world();
  send_event("new_mnt", "press", "other_games", w.room_name(w.room()));
  open_web_page("developer");
}

void obj_btnOtherGames::on_draw() {
  draw_button_picture(*this, false);
  draw_long_button_face(*this, spr_icon, "another_games", spr_text, {.font_dy = 3, .sprite_dx = 0.09});
  if (!rt::sprite_exists(sprite_index)) return;
  const double w = long_button_width(*this), h = rt::sprite_get_height(sprite_index) * image_yscale;
  const int font = rt::draw_get_font(), colour = rt::draw_get_colour();
  const int halign = rt::draw_get_halign(), valign = rt::draw_get_valign();
  rt::draw_set_font(font0());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_middle);
  rt::draw_set_colour(rt::c_black);
  rt::draw_text_transformed(x + tag_dx * w, y + tag_dy * h, "ADS", image_xscale / 2, image_yscale / 2, 0);
  rt::draw_set_font(font);
  rt::draw_set_colour(colour);
  rt::draw_set_halign(halign);
  rt::draw_set_valign(valign);
}

}  // namespace pc
