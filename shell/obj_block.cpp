// obj_block.cpp: the dimmer, make_block and the lists of kinds it closes.
// Depends on: obj_block.h, obj_block_make.h, obj_nointernet.h, platform/core,
// platform/gfx.
#include "shell/obj_block.h"

#include <cmath>
#include <vector>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "shell/obj_block_make.h"
#include "shell/obj_nointernet.h"

namespace pc {

namespace {

struct GuardedKind {
  const rt::Kind* kind;
  int user_event;  // -1: destroy
};

// Per process, like the kinds themselves: a restart keeps them.
std::vector<GuardedKind>& guarded() {
  static std::vector<GuardedKind> list;
  return list;
}
std::vector<const rt::Kind*>& cleared() {
  static std::vector<const rt::Kind*> list;
  return list;
}

}  // namespace

void block_guards_kind(const rt::Kind& kind, int user_event) {
  for (GuardedKind& g : guarded())
    if (g.kind == &kind) {
      g.user_event = user_event;
      return;
    }
  guarded().push_back({&kind, user_event});
}

void block_clears_kind(const rt::Kind& kind) {
  for (const rt::Kind* k : cleared())
    if (k == &kind) return;
  cleared().push_back(&kind);
}

void block_clear_kinds() {
  rt::World& w = rt::world();
  for (const rt::Kind* k : cleared()) w.destroy_all(*k);
}

void obj_block::on_create() {
  pressed = 0;
  press_x = press_y = 0;
  draw = 1;
  image_xscale = image_yscale = 100;
  sprite_index = rt::sprite_builtin("spr_block");
  // A dialog never opens over a race hint.
  block_clear_kinds();
}

void obj_block::on_destroy() {
  rt::World& w = rt::world();
  // A notice whose destroy is already running (it destroys its dimmer) is skipped
  // by the world.
  w.destroy_all<obj_nointernet>();
  for (const GuardedKind& g : guarded()) {
    if (g.user_event < 0)
      w.destroy_all(*g.kind);
    else
      w.user_event(*g.kind, g.user_event);
  }
}

void obj_block::on_mt_press() {
  if (draw == 0 || pressed == 1) return;
  pressed = 1;
  press_x = mt_mouse_x;
  press_y = mt_mouse_y;
}

void obj_block::on_mt_global_release() {
  const bool tap =
      pressed == 1 && std::hypot(mt_mouse_x - press_x, mt_mouse_y - press_y) < block_tap_distance;
  pressed = 0;
  if (tap) rt::world().destroy(this);
}

void obj_block::on_draw() {
  if (draw != 1) return;
  const rt::ViewState& v = rt::view_state();
  const int colour = rt::draw_get_colour();
  rt::draw_set_colour(rt::c_black);
  rt::draw_set_alpha(0.6);
  rt::draw_rectangle(v.view_x - 1, v.view_y - 1, v.view_x + v.view_w + 1, v.view_y + v.view_h + 1,
                     false);
  rt::draw_set_alpha(1);
  rt::draw_set_colour(colour);
}

int make_block(double x, double y, int depth, bool draw) {
  obj_block* b = rt::world().create<obj_block>(x, y, depth);
  b->draw = draw ? 1 : 0;
  return b->id;
}

}  // namespace pc
