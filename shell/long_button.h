// long_button.h: the face of the parental room's wide buttons (spr_btn_long): the
// icon on the left and the label, drawn with the game font in its own scripts and
// as the doubled label sprite in the others, in black.
// Depends on: obj_btn.h, label_fit.h, text_draw.h, text (get_text, is_font_lang),
// platform/gfx, platform/text.
#pragma once

#include <string>

namespace pc {

class obj_btn;

// Where a button's label stands, as fractions of the button's width and room pixels.
struct LongButtonFace {
  double font_dx = 0.05, font_dy = 1;  // the game font's text centre
  double sprite_dx = 0.1;              // the label sprite's centre (at y)
};

// The icon at (x - 0.37 x the button's current width, y + 1) at 0.85 of its scale;
// then the text of `key`: with the game font at size 13 x the button's vertical
// scale, wrapped at 0.7 x the width, or else `spr_text` (doubled) at half the
// button's scale. A missing icon or label sprite is left out.
void draw_long_button_face(const obj_btn& b, int spr_icon, const std::string& key, int spr_text,
                           const LongButtonFace& face = {});

// The button's width as drawn now (its picture's width times its horizontal scale).
double long_button_width(const obj_btn& b);

// The button's label sprite, fitted from `start_size` pixels at `width` x the
// button's width (style tag 6) while taller than `max_height` pixels, then doubled.
int long_button_label(const obj_btn& b, const std::string& key, double start_size, double width,
                      double max_height);

// The button's own picture, through shd_desaturateL when `grey`.
void draw_button_picture(obj_btn& b, bool grey);

}  // namespace pc
