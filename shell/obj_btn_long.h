// obj_btn_long.h: the parent of the parental room's wide buttons (spr_btn_long):
// the icon on the left and the label, drawn with the game font in its own scripts
// (centred at x + 0.05 x the width, size 13 x the vertical scale, wrapped at 0.7 x
// the width) and as the doubled label sprite at half the button's scale in the
// others, in black; the button's own picture grey (shd_desaturateL) while grey()
// says so. The icon stands at (x - 0.37 x the current width, y + 1) at 0.85 of the
// button's scale. Icon and label are freed at destroy; a missing one is left out.
// Depends on: obj_btn.h, label_fit.h, text_draw.h, sprites.h, text (get_text,
// is_font_lang), platform/gfx, platform/text.
#pragma once

#include <string>

#include "shell/obj_btn.h"

namespace pc {

// Where a wide button's label stands: the game font's text centre (of the width
// across, room pixels down) and the label sprite's centre across.
struct LongButtonFace {
  double font_dx = 0.05, font_dy = 1;
  double sprite_dx = 0.1;
};

class obj_btn_long : public obj_btn {
  RT_OBJECT(obj_btn_long, obj_btn)
 public:
  void on_destroy() override;
  void on_draw() override;

  // Drawn grey: the setting the button shows is off.
  virtual bool grey() const { return false; }
  // The button's width as drawn now (its picture's width times its horizontal scale).
  double width() const;

  int spr_icon = -4;
  int spr_text = -4;  // the label, doubled

 protected:
  // The creation: the button base with spr_btn_long, the icon from `icon_path` and
  // the label of `key`, fitted from `start_size` pixels in `label_width` x the
  // button's width (style tag 6) while taller than `max_height` pixels, doubled.
  void create_long(const std::string& icon_path, const std::string& key, double start_size,
                   double label_width, double max_height, LongButtonFace face = {});

  // A switch's creation (sound, music): its label from 20 pixels in 0.9 of the
  // button's width, at most 0.6 of its height.
  void create_switch(const std::string& icon_path, const std::string& key);

  std::string key_;  // the label's text key
  LongButtonFace face_;
};

}  // namespace pc
