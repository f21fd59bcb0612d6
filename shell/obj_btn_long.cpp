// obj_btn_long.cpp: the wide buttons' picture, icon and label.
#include "shell/obj_btn_long.h"

#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "shell/label_fit.h"
#include "shell/sprites.h"
#include "shell/text_draw.h"
#include "text/get_text.h"
#include "text/text_widths.h"

namespace pc {

namespace {
// The dx values are fractions of the drawn width, icon_dy is room pixels. At a width of 200 the
// icon stands 74 left of x; pressed, at 180, it stands 66.6 left.
constexpr double icon_dx = -0.37, icon_dy = 1, icon_scale = 0.85;
constexpr double font_size = 13, font_wrap = 0.7;
constexpr double switch_label_size = 20;                               // pixels, the start
constexpr double switch_label_width = 0.9, switch_label_height = 0.6;  // of the button's width and height
}  // namespace

void obj_btn_long::create_long(const std::string& icon_path, const std::string& key, double start_size,
                               double label_width, double max_height, LongButtonFace face) {
  // Must come first: width() below needs the sprite it sets.
  create_as("spr_btn_long", 1);
  // Kept because the font branch of on_draw looks the text up at every draw, while the label
  // sprite is fixed here.
  key_ = key;
  face_ = face;
  spr_icon = add_sprite(icon_path);
  spr_text = label_fit(get_text(key), start_size, width() * label_width, rt::text_tag_label, max_height, true).spr;
}

void obj_btn_long::create_switch(const std::string& icon_path, const std::string& key) {
  // sprite_index is not set until create_long runs, so the height is read from the picture by
  // name. A picture 100 high gives a limit of 60.
  const int picture = rt::sprite_builtin("spr_btn_long");
  const double max_height = rt::sprite_get_height(picture) * switch_label_height;
  create_long(icon_path, key, switch_label_size, switch_label_width, max_height);
}

void obj_btn_long::on_destroy() {
  delete_sprite(spr_icon);
  delete_sprite(spr_text);
  spr_icon = spr_text = rt::noone;
}

double obj_btn_long::width() const {
  // Follows the press shrink in image_xscale, so icon and label move in with the picture.
  return rt::sprite_get_width(sprite_index) * image_xscale;
}

void obj_btn_long::on_draw() {
  if (grey()) {
    // The earlier shader is put back before the icon and label are drawn, so only the picture
    // turns grey.
    const int before = rt::shader_current();
    rt::shader_set(rt::shader_get("shd_desaturateL"));
    obj_btn::on_draw();
    rt::shader_set(before);
  } else {
    obj_btn::on_draw();
  }
  const double w = width();
  if (rt::sprite_exists(spr_icon))
    rt::draw_sprite_ext(spr_icon, 0, x + icon_dx * w, y + icon_dy, image_xscale * icon_scale,
                        image_yscale * icon_scale, 0, rt::c_white, 1);
  if (is_font_lang()) {
    // The alignment is shared drawing state: it is restored so later text keeps its own.
    const int halign = rt::draw_get_halign();
    rt::draw_set_halign(rt::fa_center);
    draw_text_spec(x + face_.font_dx * w, y + face_.font_dy, get_text(key_), font_size * image_yscale,
                   font_wrap * w, 0, rt::c_black);
    rt::draw_set_halign(halign);
  } else if (rt::sprite_exists(spr_text)) {
    // Halved because the label sprite is made at double size.
    rt::draw_sprite_ext(spr_text, 0, x + face_.sprite_dx * w, y, image_xscale / 2, image_yscale / 2, 0, rt::c_black,
                        1);
  }
}

}  // namespace pc
