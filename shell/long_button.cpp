// long_button.cpp: the wide buttons' icon and label.
#include "shell/long_button.h"

#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "shell/label_fit.h"
#include "shell/obj_btn.h"
#include "shell/text_draw.h"
#include "text/get_text.h"
#include "text/text_widths.h"

namespace pc {

namespace {
constexpr double icon_dx = -0.37, icon_dy = 1, icon_scale = 0.85;
constexpr double font_size = 13, font_wrap = 0.7;
}  // namespace

double long_button_width(const obj_btn& b) {
  // With no picture the width is 0, so horizontal offsets collapse onto b.x and a label gets a
  // maximum width of 0.
  if (!rt::sprite_exists(b.sprite_index)) return 0;
  return rt::sprite_get_width(b.sprite_index) * b.image_xscale;
}

void draw_long_button_face(const obj_btn& b, int spr_icon, const std::string& key, int spr_text,
                           const LongButtonFace& face) {
  // The width already includes image_xscale: at 200, the icon is drawn 74 left of b.x. Vertical
  // offsets stay unscaled.
  const double w = long_button_width(b);
  if (rt::sprite_exists(spr_icon))
    rt::draw_sprite_ext(spr_icon, 0, b.x + icon_dx * w, b.y + icon_dy, b.image_xscale * icon_scale,
                        b.image_yscale * icon_scale, 0, rt::c_white, 1);
  if (is_font_lang()) {
    // Alignment is shared drawing state, so the previous value is put back after the text.
    const int halign = rt::draw_get_halign();
    rt::draw_set_halign(rt::fa_center);
    draw_text_spec(b.x + face.font_dx * w, b.y + face.font_dy, get_text(key), font_size * b.image_yscale,
                   font_wrap * w, 0, rt::c_black);
    rt::draw_set_halign(halign);
  } else if (rt::sprite_exists(spr_text)) {
    // Halving the scale undoes the doubled size at which long_button_label makes the sprite.
    rt::draw_sprite_ext(spr_text, 0, b.x + face.sprite_dx * w, b.y, b.image_xscale / 2, b.image_yscale / 2, 0,
                        rt::c_black, 1);
  }
}


int long_button_label(const obj_btn& b, const std::string& key, double start_size, double width,
                      double max_height) {
  // Only the sprite handle is returned, so the caller must delete it and apply the half scale
  // itself.
  return label_fit(get_text(key), start_size, long_button_width(b) * width, rt::text_tag_label, max_height, true)
      .spr;
}

void draw_button_picture(obj_btn& b, bool grey) {
  if (!grey) {
    // The qualified call bypasses virtual dispatch, so a derived button can call this from its own
    // on_draw without recursing.
    b.obj_btn::on_draw();
    return;
  }
  const int before = rt::shader_current();
  rt::shader_set(rt::shader_get("shd_desaturateL"));
  b.obj_btn::on_draw();
  rt::shader_set(before);
}

}  // namespace pc
