// obj_btnOtherGames.h: the parental room's fourth wide button (spr_btn_long), the
// way to the maker's other games: its icon, the label of "another_games" (fitted
// from 20 pixels in 0.8 of its width while taller than 30, doubled) and a small
// "ADS" tag in font0. Its click reports the press ("new_mnt", "press",
// "other_games", the room's name) and opens the maker's developer page in the app
// store (the web page "developer").
// Depends on: shell (obj_btn_long, fonts, web_pages, text_draw),
// services/send_event.h, platform/gfx.
#pragma once

#include "shell/obj_btn_long.h"

namespace pc {

class obj_btnOtherGames : public obj_btn_long {
  RT_OBJECT(obj_btnOtherGames, obj_btn_long)
 public:
  void on_create() override;
  void on_draw() override;
  void handle_click() override;
};

}  // namespace pc
