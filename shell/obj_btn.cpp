// obj_btn.cpp: the button base's press, lift, scale and life with its room.
// Depends on: obj_btn.h, obj_block.h, sound.h, sprites.h, game.h, platform/core, platform/gfx.
#include "shell/obj_btn.h"

#include <cmath>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "shell/game.h"
#include "shell/obj_block.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

namespace {

// The pointer's point as the button keeps it: in the race relative to the camera,
// which moves while the finger rests.
void pointer_point(const obj_btn& b, double& px, double& py) {
  px = b.mt_mouse_x;
  py = b.mt_mouse_y;
  if (rt::world().room() == rm_race) {
    px -= rt::view_state().view_x;
    py -= rt::view_state().view_y;
  }
}

}  // namespace

void obj_btn::on_create() {
  md = 0;
  press_x = press_y = 0;
  normal_scl = 1;
}

void obj_btn::create_as(const char* sprite, double scale) {
  obj_btn::on_create();
  sprite_index = rt::sprite_builtin(sprite);
  normal_scl = scale;
}

void obj_btn::on_step() {
  image_xscale = md == 1 ? normal_scl * 0.9 : normal_scl;
  image_yscale = std::fabs(image_xscale);
}

void obj_btn::on_mt_press() {
  if (md == 1 || !visible) return;
  // Belt and braces to the dispatch: a dimmer in front wins the touch anyway when
  // it lies under the finger.
  if (const obj_block* b = rt::world().first<obj_block>(); b && depth > b->depth) return;
  playClick();
  md = 1;
  pointer_point(*this, press_x, press_y);
}

void obj_btn::on_mt_global_release() {
  if (md != 1) return;
  double rx, ry;
  pointer_point(*this, rx, ry);
  if (std::hypot(rx - press_x, ry - press_y) < btn_click_distance)
    rt::world().user_event(id, ev_handle_click);
  md = 0;
  press_x = press_y = 0;
}

void obj_btn::on_user(int n) {
  if (n == ev_handle_click) handle_click();
}

void obj_btn::on_room_end() {
  rt::World& w = rt::world();
  // A room frozen for the pause room keeps its buttons.
  if (!w.room_persistent(w.room())) w.destroy(this);
}

void obj_btn::on_draw() { self_draw(*this); }

}  // namespace pc
