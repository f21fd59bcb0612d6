// obj_mnt_pc_bg.h: the parental room's frame and heading (one per visit, at the
// room's centre, depth 0): the frame picture behind the left column and the
// heading "settings" over it, with the game font in its own scripts and as the
// heading sprite (fitted from 35 pixels in 380, at most 80 high, doubled) in the
// others. It ends with its room and frees its sprites.
// Depends on: sprites.h, label_fit.h, text_draw.h, text (get_text, is_font_lang),
// platform/gfx, platform/text.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_mnt_pc_bg : public rt::Instance {
  RT_OBJECT(obj_mnt_pc_bg, rt::Instance)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_room_end() override;
  void on_draw() override;

  int spr_bg = -4;    // "new_mnt/spr_pc_rama.png"
  int spr_text = -4;  // the heading, doubled
};

}  // namespace pc
