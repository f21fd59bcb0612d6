// obj_loader.cpp: the language room's entry, its step (progress shown, the
// notice while offline) and its drawing (grid once, spinner, progress bar).
#include "text/obj_loader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "shell/globals.h"
#include "shell/obj_nointernet.h"
#include "shell/obj_start.h"
#include "shell/pack_progress.h"
#include "shell/resource_packs.h"
#include "text/lang_room_actions.h"
#include "text/lang_state.h"

namespace pc {

namespace {
constexpr double grid_top = 170;        // room pixels
constexpr double bar_left = 262, bar_top = 260;
constexpr double bar_w = 500, bar_h = 85;  // pixels of spr_progress_bar
}  // namespace

void obj_loader::on_create() {
  rt::World& w = rt::world();
  lang_arr = language_codes;
  add_button = 0;
  loading = 0;
  pr_max = pr_cur = dl_prog = fake_prog = 0;
  fake_counter = w.room_speed();
  cur_img = 0;
  img_numb = rt::sprite_get_number(rt::sprite_builtin("spr_loading"));
  langx = w.room_width() / 2.0;
  langy = grid_top;

  if (chose_lang != 1) return;
  const std::string device = rt::os_get_language();
  if (!is_language_code(device)) {
    current_mod = "XX";  // the first draw lays the grid, nothing blinking
    return;
  }
  add_button = 1;
  if (device == "en") {
    current_mod = "en";
    play_hello = 1;
    store_language("en");
    chose_lang = 0;
    after_update = 0;
    after_lang_goto();
  } else if (!rt::os_is_network_connected()) {
    to_load = device;
    open_lang_selector();
    open_nointernet_notice();
    play_download_voice(current_mod);
  } else {
    to_load = auto_download == 1 ? current_mod : device;
    download_language_pack();
  }
}

void obj_loader::on_user(int n) {
  switch (n) {
    case ev_build_language_grid: build_language_grid(); break;
    case ev_download_language_pack: download_language_pack(); break;
    case ev_finish_language_download: finish_language_download(loading == 1); break;
    case ev_fail_language_download: fail_language_download(); break;
    default: break;
  }
}

void obj_loader::on_step() {
  if (loading != 1) return;
  // Offline during a download: the notices repeat while the service goes on.
  if (internet_state == 0 && !rt::world().any<obj_nointernet>()) {
    open_nointernet_notice();
    return;
  }
  progress_step();
}

// The bar creeps up a step a second to 90 %, then follows the real progress by a
// hundredth; it never stays below the real progress, and shows empty from 100 %
// until "complete" ends the room.
void obj_loader::progress_step() {
  // A total of 0 or less (unknown, or nonsense) is no progress at all.
  const double q = pr_max > 0 ? pr_cur / pr_max : 0;
  dl_prog = std::isfinite(q) ? std::clamp(q, 0.0, 1.0) : 0;
  step_shown_progress(fake_prog, fake_counter, dl_prog);
}

void obj_loader::on_draw() {
  if (resources_loading == 0) {
    if (add_button == 0) {
      add_button = 1;
      build_language_grid();
    }
  } else {
    rt::World& w = rt::world();
    rt::draw_sprite(rt::sprite_builtin("spr_loading"), cur_img, w.room_width() / 2.0,
                    w.room_height() / 2.0);
    if (img_numb > 0) cur_img = (cur_img + 1) % img_numb;
  }
  if (loading == 1) {
    const int bar = rt::sprite_builtin("spr_progress_bar");
    rt::draw_sprite_part(bar, 0, 0, 0, bar_w, bar_h, bar_left, bar_top);
    const double fill = std::clamp(fake_prog, 0.0, 1.0) * bar_w;
    if (fill > 0) rt::draw_sprite_part(bar, 1, 0, 0, fill, bar_h, bar_left, bar_top);
  }
}

}  // namespace pc
