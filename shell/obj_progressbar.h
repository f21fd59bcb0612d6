// obj_progressbar.h: the resource-pack download dialog. The notice frame
// spr_nointernetBG at scale 1.2 over its own dimmer, the text "resource_loading"
// and, while the controller downloads the pack named by `cur_nm`, a 500 x 85 bar
// filling with the bytes received. A global receiver: a release outside every
// download dialog, the back key or the end of the download (no pack download
// runs) close it; the download itself goes on. Its dimmer's tap and destroy close
// it too, and so does its room's end. Made by its owner at the owner's depth minus 2, `cur_nm` set after.
// Depends on: shell/mtObj.h, obj_block.h, obj_persistent_controller.h,
// resource_packs.h, sprites.h, text/get_text.h, platform/text/text_sprite.h,
// platform/gfx, platform/input.
#pragma once

#include <string>

#include "shell/mtObj.h"

namespace pc {

class obj_progressbar : public mtObj {
  RT_OBJECT(obj_progressbar, mtObj)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_mt_global_release() override;
  void on_room_end() override;  // ends with its room, freeing its text

  std::string cur_nm;  // the name of the pack it shows
  int block = -4;      // its dimmer obj_block
  int obj = -4;        // the app controller
  std::string text;    // get_text("resource_loading")
  int spr = -4;        // the text as a sprite
};

// Room pixels: the bar's top-left corner and size.
constexpr double progressbar_bar_left = 262, progressbar_bar_top = 260;
constexpr double progressbar_bar_w = 500, progressbar_bar_h = 85;

}  // namespace pc
