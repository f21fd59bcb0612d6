// obj_drawer.h: draws a list of sprites (some scrolling leftwards around the
// visible area) and an optional dark bar. No screen makes one yet.
// Depends on: platform/core/instance.h, platform/gfx/gfx.h, globals.h.
#pragma once

#include <vector>

#include "platform/core/instance.h"

namespace pc {

class obj_drawer : public rt::Instance {
  RT_OBJECT(obj_drawer, rt::Instance)
 public:
  struct Entry {
    int sprite;
    double x, y;             // room pixels
    double xscale, yscale;
    bool scroll;             // moves 1 room pixel left per frame, wrapping around
  };

  void on_draw() override;
  void on_room_end() override;

  std::vector<Entry> draw_list;
  int draw_bar = 0;  // 1: fill the bar box
  double bar_x1 = 0, bar_y1 = 0, bar_x2 = 0, bar_y2 = 0;  // room pixels
};

}  // namespace pc
