// obj_btnLang.cpp: the parental room's language button.
#include "text/obj_btnLang.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/label_fit.h"
#include "shell/room_flow.h"
#include "shell/sprites.h"
#include "shell/text_draw.h"
#include "text/get_text.h"
#include "text/text_widths.h"

namespace pc {

namespace {
constexpr double label_start_size = 20;  // pixels
constexpr double label_width = 0.6;      // of the button's width
constexpr double label_max_height = 60;  // pixels
constexpr double icon_dx = -0.35, icon_scale = 0.85;
constexpr double font_dx = 0.05, font_size = 13, font_wrap = 0.7;
constexpr double sprite_dx = 0.1;
}  // namespace

// The sprite is set before its width is read, because the label is fitted to 0.6 of the button's
// scaled width at this moment.
void obj_btnLang::on_create() {
  obj_btn::on_create();
  sprite_index = rt::sprite_builtin("spr_btn_long");
  spr_icon = add_sprite("new_mnt/spr_btnLang.png");
  spr_text = rt::noone;
  // The game font draws its own scripts from the text table every frame.
  if (!is_font_lang())
    spr_text = label_fit(get_text("language"), label_start_size,
                         rt::sprite_get_width(sprite_index) * image_xscale * label_width, rt::text_tag_label,
                         label_max_height, true)
                   .spr;
}

// The button owns both sprites. Clearing the handles keeps a later draw from using a freed one.
void obj_btnLang::on_destroy() {
  delete_sprite(spr_icon);
  delete_sprite(spr_text);
  spr_icon = spr_text = rt::noone;
}

void obj_btnLang::on_draw() {
  obj_btn::on_draw();
  // Offsets are fractions of the drawn width, so the parts keep their places at any scale. On a
  // button 200 wide the icon sits 70 left of the centre, a game-font label 10 right of it and a
  // label sprite 20 right.
  const double w = rt::sprite_get_width(sprite_index) * image_xscale;
  if (spr_icon != rt::noone)
    rt::draw_sprite_ext(spr_icon, 0, x + icon_dx * w, y + 1, image_xscale * icon_scale, image_yscale * icon_scale,
                        0, rt::c_white, 1);
  // The alignment is drawing state shared with whatever is drawn next, so the old value is put
  // back afterwards.
  if (is_font_lang()) {
    const int halign = rt::draw_get_halign();
    rt::draw_set_halign(rt::fa_center);
    draw_text_spec(x + font_dx * w, y + 1, get_text("language"), font_size * image_yscale, font_wrap * w, 0,
                   rt::c_black);
    rt::draw_set_halign(halign);
  } else if (spr_text != rt::noone) {
    // The label sprite is made at twice its fitted size, so it is drawn at half the button's
    // scale.
    rt::draw_sprite_ext(spr_text, 0, x + sprite_dx * w, y, image_xscale / 2, image_yscale / 2, 0, rt::c_black, 1);
  }
}

void obj_btnLang::handle_click() {
  if (captcha_opened != 0) return;
  room_goto_ext(rm_langSel);
}

}  // namespace pc
