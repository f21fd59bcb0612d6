// obj_nointernet.cpp: the no-internet notice.
// Depends on: obj_nointernet.h, obj_block.h, sprites.h, text (get_text,
// lang_state, lang_download), platform/text/text_sprite.h, platform/gfx,
// platform/input, platform/core/world.h.
#include "shell/obj_nointernet.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/text/text_sprite.h"
#include "shell/obj_block.h"
#include "shell/sprites.h"
#include "text/get_text.h"
#include "text/lang_download.h"
#include "text/lang_state.h"

namespace pc {

namespace {

constexpr double shown_seconds = 2;
constexpr double text_size = 20;        // pixels
constexpr double text_max_width = 1024; // pixels
constexpr double text_drop = 105;       // room pixels below the notice's position
constexpr double frame_scale = 1.2;

void enable_all_receivers(int enable) {
  rt::world().each<mtObj>([enable](mtObj& r) { r.mt_enable = enable; });
}

}  // namespace

void obj_nointernet::on_create() {
  rt::World& w = rt::world();
  sprite_index = rt::sprite_builtin("spr_no_wifi");
  enable_all_receivers(0);
  mt_enable = 1;
  mt_global = 1;
  // Made after the disabling, so the dimmer takes touches.
  block = w.create<obj_block>(w.room_width() / 2.0, w.room_height() / 2.0, depth + 1)->id;
  alarm[0] = static_cast<int>(shown_seconds * w.room_speed());

  // Before a language was chosen, and during a download, the text speaks the
  // language being fetched.
  swch = current_mod != "XX" ? current_mod : to_load;
  if (language_download_running()) swch = to_load;
  text = get_text("no_internet", swch);
  spr = rt::text_sprite(text, text_size, text_max_width, rt::text_tag_plain);
}

void obj_nointernet::on_destroy() {
  delete_sprite(spr);
  spr = -4;
  // The dimmer's destroy destroys this notice in turn; the world skips a notice
  // whose destroy is already running.
  rt::world().destroy(block);
  // Whatever ended the notice, nothing stays deaf to touches.
  enable_all_receivers(1);
}

void obj_nointernet::on_mt_global_press() {
  rt::World& w = rt::world();
  for (obj_nointernet* n : w.all<obj_nointernet>())
    if (n->point_in_mask(mt_mouse_x, mt_mouse_y)) return;
  alarm[0] = 1;  // set in the begin step: fires in this same frame
}

void obj_nointernet::on_step() {
  if (rt::keyboard_check_pressed(rt::vk_back)) alarm[0] = 1;
}

void obj_nointernet::on_alarm(int n) {
  if (n == 0) rt::world().destroy(this);  // the destroy enables every receiver
}

void obj_nointernet::on_room_end() { rt::world().destroy(this); }

void obj_nointernet::on_draw() {
  const int frame = rt::sprite_builtin("spr_nointernetBG");
  if (frame != rt::noone)
    rt::draw_sprite_ext(frame, static_cast<int>(image_index), x, y, frame_scale, frame_scale, 0,
                        rt::c_white, 1);
  self_draw(*this);
  if (spr != rt::noone) rt::draw_sprite_ext(spr, 0, x, y + text_drop, 1, 1, 0, rt::c_black, 1);
}

}  // namespace pc
