// obj_menu_progress_star.h: the menu's level badge, made by the app controller at
// every start of the menu. It stays only in the menu while the remote switch
// level_save is 1, and draws, always at (150, 250) room pixels, a gold badge with a
// star, the saved level ("level_save" of the saved game map, at size 48) and "LVL"
// (size 30) under it.
// It ends with its room.
// Depends on: globals.h, game.h, text_draw.h, platform/core, platform/gfx.
#pragma once

#include <string>

#include "platform/core/instance.h"

namespace pc {

class obj_menu_progress_star : public rt::Instance {
  RT_OBJECT(obj_menu_progress_star, rt::Instance)
 public:
  void on_create() override;
  void on_room_end() override;
  void on_draw() override;
};

// The saved level as the badge shows it: "level_save" of the game map, as text.
std::string menu_badge_level();

}  // namespace pc
