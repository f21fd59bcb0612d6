// obj_drawer.cpp: the sprite list drawer.
// Depends on: obj_drawer.h, globals.h (deltaW, game_w), platform/gfx, platform/core.
#include "shell/obj_drawer.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "shell/globals.h"

namespace pc {

namespace {
constexpr double scroll_margin = 300;  // room pixels beyond the visible area
constexpr int bar_colour = 0x37150D;   // #0D1537
}  // namespace

void obj_drawer::on_draw() {
  for (Entry& e : draw_list) {
    if (!rt::sprite_exists(e.sprite)) continue;
    rt::draw_sprite_ext(e.sprite, 0, e.x, e.y, e.xscale, e.yscale, 0, rt::c_white, 1);
    if (e.scroll) {
      e.x -= 1;
      if (e.x < deltaW - scroll_margin) e.x = deltaW + game_w + scroll_margin;
    }
  }
  if (draw_bar == 1) {
    rt::draw_set_colour(bar_colour);
    rt::draw_set_alpha(0.6);
    rt::draw_rectangle(bar_x1, bar_y1, bar_x2, bar_y2, false);
    rt::draw_set_colour(rt::c_white);
    rt::draw_set_alpha(1);
  }
}

void obj_drawer::on_room_end() {
  rt::World& w = rt::world();
  if (!w.room_persistent(w.room())) w.destroy(this);
}

}  // namespace pc
