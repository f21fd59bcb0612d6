// obj_mnt_button.h: a legal link of the parental room ("mnt_privacy" or
// "mnt_terms"): its text sprite, fitted from 20 pixels in 350 (style tag 22), at
// most 60 high and doubled, is its picture and so its tap area. It handles its own
// press: it fades in by 0.2 a frame and takes no press before it is opaque; a lift
// less than 50 room pixels from the press clicks. The click reports the press
// ("new_mnt") and then opens the gate with type "Privacy" or "Terms" while the
// gate was not passed since the menu (unless one is open), or the page at once.
// Drawn with the game font (a 2-unit white outline and a three-stroke underline
// from the width table) in its own scripts, else as the sprite with a 3-unit white
// outline, in `color_1`.
// Depends on: mtObj.h, obj_captcha.h, web_pages.h, label_fit.h, text_draw.h,
// sound.h, globals.h, services/send_event.h, text (get_text, get_text_w,
// is_font_lang), platform/gfx, platform/text.
#pragma once

#include <string>

#include "shell/mtObj.h"

namespace pc {

class obj_mnt_button : public mtObj {
  RT_OBJECT(obj_mnt_button, mtObj)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_begin_step() override;
  void on_room_end() override;
  void on_draw() override;
  void on_user(int n) override;  // 15: handle_click
  void on_mt_press() override;
  void on_mt_global_release() override;

  // Makes the link's text sprite from the key "privacy" or "terms" and sets it as
  // picture, spr_text and spr_temp (owned: freed at destroy).
  void set_text(const std::string& key);
  void handle_click();

  std::string type;      // "mnt_privacy" or "mnt_terms"
  int spr_text = -4;
  int spr_temp = -4;
  int color_1 = 0x7E00E9;  // #E9007E
  int md = 0;
  double press_x = 0, press_y = 0;  // room pixels
  double normal_scl = 1;
};

}  // namespace pc
