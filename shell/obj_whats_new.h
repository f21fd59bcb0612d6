// obj_whats_new.h: the what's-new screen, one per visit of rm_whats_new, at the
// room's centre, depth -1. A full-screen picture, the headline "upd_washing" on a
// plate at the top, the play plate ("play") at the bottom and the close button in
// the top-right corner of the visible area. On creation it says
// "common/all_games_new_game" and reports ("whats_new", "enter"). A press on the
// close button clicks, reports "tap_close" and goes to the menu; on the play plate
// it clicks and reports "tap_play"; anywhere else it does nothing.
// Presses anywhere on the visible area reach it, whatever its pictures: a missing
// background must not leave the child without a way to the close button.
// Depends on: shell/mtObj.h, sprites.h, sound.h, room_flow.h, globals.h,
// text_draw.h, services/send_event.h, text (get_text, is_font_lang),
// platform/text/text_sprite.h, platform/gfx.
#pragma once

#include "shell/mtObj.h"

namespace pc {

class obj_whats_new : public mtObj {
  RT_OBJECT(obj_whats_new, mtObj)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_room_end() override;
  void on_draw() override;
  void on_mt_press() override;
  // The whole visible area.
  bool point_in_mask(double px, double py) const override;

  // Pictures, centred on their positions; sizes in room pixels (0 when missing).
  int spr_bg = -4;
  int spr_text_bg = -4;
  int spr_btn = -4;
  int spr_btn2 = -4;
  double text_h = 0;
  double btn_w = 0, btn_h = 0;
  double btn2_w = 0, btn2_h = 0;
  // The headline and the play label as sprites, for the scripts the game font lacks.
  int text_top = -4;
  int text_bottom = -4;
  double text_sz = 25, text_sz2 = 35;  // pixels
  // Positions in room pixels: the text plate, the play plate, the close button.
  double text_x = 0, text_y = 0;
  double btn_x = 0, btn_y = 0;
  double btn2_x = 0, btn2_y = 0;
};

}  // namespace pc
