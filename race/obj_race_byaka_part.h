// obj_race_byaka_part.h: one debris piece of a broken obstacle: a small physical body
// that tumbles away, loses its collision box after `destroy` frames and falls
// through the road. Made by obj_race_byaka; destroyed 512 pixels below the view's
// top or behind its left edge, and by clear_race.
// Units: room pixels, frames.
// Depends on: obj_race_byaka.h (ByakaPiece), obj_race_control.h, shell/sprites.h,
// platform (physics, gfx, view).
#pragma once

#include "platform/core/instance.h"
#include "race/obj_race_byaka.h"

namespace pc {

class obj_race_byaka_part : public rt::Instance {
  RT_OBJECT(obj_race_byaka_part, rt::Instance)

 public:
  static constexpr double behind = 512;

  void on_destroy() override;
  void on_step() override;
  void on_room_start() override;

  // Takes the entry's image and binds its box fixture.
  void set_piece(const ByakaPiece& p);
  int bind_box();

  ByakaPiece arr{"", 0, 0, 0, 0};
  int fix_grnd_id = -1;
  double destroy = 0;  // frames until the box goes; 0 not counting
};

}  // namespace pc
