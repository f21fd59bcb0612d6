// obj_btnOtherGames.h: the parental room's fourth wide button (spr_btn_long), the
// way to the maker's other games: its icon, the label of "another_games" (fitted
// from 20 pixels in 0.8 of its width while taller than 30, doubled) and a small
// "ADS" tag in font0. Its click reports the press ("new_mnt", "press",
// "other_games", the room's name) and opens the maker's developer page in the app
// store (the web page "developer").
// Depends on: shell (obj_btn, long_button, fonts, web_pages, sprites),
// services/send_event.h, platform/gfx, platform/text/font.h.
#pragma once

#include "shell/obj_btn.h"

namespace pc {

class obj_btnOtherGames : public obj_btn {
  RT_OBJECT(obj_btnOtherGames, obj_btn)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;
  void handle_click() override;

  int spr_icon = -4;  // "new_mnt/spr_btnOtherGames.png"
  int spr_text = -4;  // the label, doubled
};

}  // namespace pc
