// obj_progressbar.cpp: the resource-pack download dialog.
#include "shell/obj_progressbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/text/text_sprite.h"
#include "shell/obj_block.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_persistent_controller.h"
#include "shell/resource_packs.h"
#include "shell/sprites.h"
#include "text/get_text.h"

namespace pc {

namespace {
constexpr double frame_scale = 1.2;
constexpr double text_size = 20;    // pixels
constexpr double text_rise = 80;    // room pixels above the dialog's position
constexpr double min_fill = 0.1;    // the bar never shows emptier than this once a download runs
}  // namespace

void obj_progressbar::on_create() {
  rt::World& w = rt::world();
  // Every dimmer's destroy closes the download dialogs.
  block_guards_kind(static_kind());
  // While it shows, the back key is its own: the corner button leaves it alone.
  btnHome_back_blocked_by(static_kind());
  sprite_index = rt::sprite_builtin("spr_nointernetBG");
  image_xscale = image_yscale = frame_scale;
  mt_global = 1;
  block = w.create<obj_block>(w.room_width() / 2.0, w.room_height() / 2.0, depth + 1)->id;
  if (auto* c = w.first<obj_persistent_controller>()) obj = c->id;
  text = get_text("resource_loading");
  spr = rt::text_sprite(text, text_size, 0, rt::text_tag_plain);
}

void obj_progressbar::on_destroy() {
  delete_sprite(spr);
  spr = rt::noone;
  // The dimmer's destroy closes this dialog in turn; the world skips a dialog whose
  // destroy is already running.
  rt::world().destroy(block);
}

void obj_progressbar::on_step() {
  if (rt::keyboard_check_released(rt::vk_back)) rt::world().destroy(this);
}

void obj_progressbar::on_mt_global_release() {
  for (obj_progressbar* d : rt::world().all<obj_progressbar>())
    if (d->point_in_mask(mt_mouse_x, mt_mouse_y)) return;
  rt::world().destroy(this);
}

void obj_progressbar::on_room_end() { rt::world().destroy(this); }

void obj_progressbar::on_draw() {
  self_draw(*this);
  if (spr != rt::noone) rt::draw_sprite_ext(spr, 0, x, y - text_rise, 1, 1, 0, rt::c_black, 1);
  auto* c = rt::world().find<obj_persistent_controller>(obj);
  if (resources_loading != 1 || !c) {
    rt::world().destroy(this);
    return;
  }
  const int bar = rt::sprite_builtin("spr_progress_bar");
  rt::draw_sprite_part(bar, 0, 0, 0, progressbar_bar_w, progressbar_bar_h, progressbar_bar_left,
                       progressbar_bar_top);
  double fill = 0;
  if (resources_name == cur_nm) {
    const double f = c->pr_cur / c->pr_max;
    fill = std::isnan(f) ? 1 : progressbar_bar_w * std::clamp(f, min_fill, 1.0);
  }
  // The controller's next step recomputes its fraction from the byte counts.
  c->dl_prog = fill;
  if (fill > 0)
    rt::draw_sprite_part(bar, 1, 0, 0, fill, progressbar_bar_h, progressbar_bar_left, progressbar_bar_top);
}

}  // namespace pc
