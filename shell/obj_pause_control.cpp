// obj_pause_control.cpp: layouts, drawing, taps outside the panel and the back key
// of the pause room.
// Depends on: obj_pause_control.h and the headers named there.
#include "shell/obj_pause_control.h"

#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "shell/globals.h"
#include "shell/obj_btn.h"
#include "shell/obj_pause_exit.h"
#include "shell/obj_pause_galery_chose.h"
#include "shell/obj_pause_gallery.h"
#include "shell/obj_pause_restart.h"
#include "shell/obj_pause_resume.h"
#include "shell/pause.h"
#include "shell/obj_persistent_controller.h"
#include "shell/sprites.h"
#include "shell/vehicle_catalogue.h"

namespace pc {

namespace {

constexpr double panel_button_scale = 1.3;
constexpr double tile_scale = 0.5;
constexpr double corner_inset = 42;  // room pixels from the visible area's corner

// Runs the click of the first instance of a kind, when there is one.
template <class T>
void click_first() {
  // The click goes through the button's own user event, so the back key and an outside tap do just
  // what a tap on the button does. With no such button nothing happens.
  rt::World& w = rt::world();
  if (T* b = w.first<T>()) w.user_event(b->id, ev_handle_click);
}

}  // namespace

void obj_pause_control::on_create() {
  // The controller must hear touches anywhere, not just on a picture of its own; without this flag
  // the dispatcher would not send it presses outside the panel.
  mt_global = 1;
  md = 0;
  press_x = press_y = 0;
  with_gallery = 0;
  spr_back = add_sprite("game_misc/background/spr_k58_background.png", 720, 400);
  // The layout is chosen once, here, and must come after with_gallery is set, because
  // show_pause_buttons reads it. As it is 0 at this point, the row has three buttons.
  rt::world().user_event(id, gallery == 1 ? ev_show_gallery : ev_show_pause_buttons);
}

void obj_pause_control::on_destroy() {
  delete_sprite(spr_back);
  spr_back = rt::noone;
  // Left by the way back the snapshot is gone already; an app restart ends it here.
  free_pause_snapshot();
}

void obj_pause_control::on_room_end() { rt::world().destroy(this); }

void obj_pause_control::on_user(int n) {
  if (n == ev_show_pause_buttons) show_pause_buttons();
  if (n == ev_show_gallery) show_gallery();
}

// Used for both drawing and the outside test, so the two agree on the panel. It gives noone when
// there is no persistent controller, so callers check that the sprite exists.
int obj_pause_control::panel_sprite() const {
  const auto* ctl = rt::world().first<obj_persistent_controller>();
  if (!ctl) return rt::noone;
  return with_gallery == 1 ? ctl->spr_pause_4 : ctl->spr_pause_3;
}

void obj_pause_control::show_pause_buttons() {
  rt::World& w = rt::world();
  const double rw = w.room_width(), y = w.room_height() / 2.0;
  // A lower depth is nearer the front, so the buttons lie over the panel and win the touch.
  const int d = depth - 1;
  if (with_gallery == 1) {
    // In a room 1000 wide the four buttons stand at x 329.5, 446.5, 563.5 and 674.
    w.create<obj_pause_exit>(0.505 * rw - 0.1755 * rw, y, d);
    w.create<obj_pause_resume>(0.505 * rw - 0.0585 * rw, y, d);
    w.create<obj_pause_gallery>(0.505 * rw + 0.0585 * rw, y, d);
    w.create<obj_pause_restart>(0.505 * rw + 0.169 * rw, y, d);
  } else {
    // The gap grows with the button scale: 0.09 * 1.3 * 1000 = 117 in a room 1000 wide, giving x
    // 383, 500 and 617.
    const double gap = 0.09 * panel_button_scale * rw;
    w.create<obj_pause_exit>(0.5 * rw - gap, y, d);
    w.create<obj_pause_resume>(0.5 * rw, y, d);
    w.create<obj_pause_restart>(0.5 * rw + gap, y, d);
  }
}

void obj_pause_control::show_gallery() {
  rt::World& w = rt::world();
  const int d = depth - 1;
  // The resume button takes its gallery picture and scale itself (gallery is 1).
  w.create<obj_pause_resume>(deltaW + game_w - corner_inset, deltaH + corner_inset, d);
  // Each group is a column and each index a row: columns at 0.25, 0.5 and 0.75 of the visible
  // width, rows from 0.2 to 0.88 of its height, 15 tiles in all.
  for (int t = 0; t < 3; ++t) {
    for (int i = 0; i < 5; ++i) {
      auto* tile = w.create<obj_pause_galery_chose>(deltaW + game_w * (0.25 + 0.25 * t),
                                                     deltaH + game_h * (0.2 + 0.17 * i), d);
      tile->vehicle_group = t;
      tile->vehicle_index = i;
      // A pair without a catalogue name gives the bare prefix instead of failing on an empty
      // optional.
      const std::string picture = "spr_sm_" + getTran(t, i).value_or("");
      tile->sprite_index = rt::sprite_builtin(picture);
      tile->normal_scl = tile_scale;
    }
  }
}

void obj_pause_control::on_step() {
  if (!rt::keyboard_check_pressed(rt::vk_back)) return;
  // show_gallery itself makes no exit button, so this click acts only if one exists from
  // elsewhere; the resume click follows in either case.
  if (gallery == 1) click_first<obj_pause_exit>();
  click_first<obj_pause_resume>();
}

void obj_pause_control::on_draw() {
  rt::World& w = rt::world();
  const double cx = w.room_width() / 2.0, cy = w.room_height() / 2.0;
  // The gallery has its own full background, so neither the blurred snapshot nor the panel is
  // drawn under its tiles.
  if (gallery == 1) {
    if (rt::sprite_exists(spr_back)) rt::draw_sprite_ext(spr_back, 0, cx, cy, 1, 1, 0, rt::c_white, 1);
    return;
  }
  if (rt::sprite_exists(pause_blur))
    rt::draw_sprite_stretched_ext(pause_blur, 0, deltaW, deltaH, game_w, game_h, rt::c_white, 1);
  const int panel = panel_sprite();
  if (rt::sprite_exists(panel)) rt::draw_sprite_ext(panel, 0, cx, cy, 1, 1, 0, rt::c_white, 1);
}

void obj_pause_control::on_mt_global_press() {
  // The gallery has no outside tap. While one press is held, a second finger must not replace the
  // stored press point.
  if (gallery == 1 || md == 1) return;
  // Inside the panel's rectangle a press belongs to the panel and its buttons.
  rt::World& w = rt::world();
  const int panel = panel_sprite();
  // Without a panel sprite the size is 0, so practically every press counts as outside and can
  // resume the game.
  const double pw = rt::sprite_exists(panel) ? rt::sprite_get_width(panel) : 0;
  const double ph = rt::sprite_exists(panel) ? rt::sprite_get_height(panel) : 0;
  const double cx = w.room_width() / 2.0, cy = w.room_height() / 2.0;
  // The edges count as inside: for a panel 600 wide centred at 512, x from 212 to 812 belongs to
  // it.
  const bool inside = std::fabs(mt_mouse_x - cx) <= pw / 2 && std::fabs(mt_mouse_y - cy) <= ph / 2;
  if (inside) return;
  press_x = mt_mouse_x;
  press_y = mt_mouse_y;
  md = 1;
}

void obj_pause_control::on_mt_global_release() {
  // The dispatcher sends a global receiver the release twice when it holds the lifted pointer.
  // Clearing md on the first call makes the second one do nothing, so resume is clicked once.
  const bool was_held = md == 1;
  md = 0;
  if (gallery == 1 || !was_held) return;
  // A finger that slid btn_click_distance or more is not a tap, and the pause stays.
  if (std::hypot(mt_mouse_x - press_x, mt_mouse_y - press_y) < btn_click_distance)
    click_first<obj_pause_resume>();
}

}  // namespace pc
