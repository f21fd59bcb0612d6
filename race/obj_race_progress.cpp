// obj_race_progress.cpp: the progress bar: its level and target, the fill, drain
// and icon pulse of its step, the level end, the level-up with its save, the fit
// beside the banner, and the drawing.
#include "race/obj_race_progress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/os.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text/font.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_robber.h"
#include "services/obj_persistent_mediation.h"
#include "shell/globals.h"
#include "shell/obj_persistent_controller.h"
#include "shell/sound.h"
#include "shell/sprites.h"
#include "shell/text_draw.h"

namespace pc {

namespace {

// The bar part of the images, whatever their size (room units).
constexpr double bar_w = 271, bar_h = 46;
constexpr double icon_dx = 0.54 * bar_w;  // the icon's centre left of the bar's centre
constexpr double banner_gap = 15;         // room units kept free before the banner

constexpr double fill_min = 0.01, fill_max = 0.05;  // per frame
constexpr double drain = 0.05;                      // per frame
constexpr double pulse_step = 0.05, pulse_top = 0.2;
constexpr int pulses = 2;                           // swells per run
constexpr double eps = 1e-9;

}  // namespace

// Far beyond any child's reach, and low enough that the level's target (twice the
// level) and the next levels stay integers.
constexpr int highest_level = 1'000'000;

int saved_level() {
  const rt::Value v = rt::ds_map_find_value(game, "level_save");
  const double n = v.num(1);
  if (!std::isfinite(n) || n < 1) return 1;
  return std::min(rt::whole_int(std::floor(n)).value_or(1), highest_level);
}

obj_race_progress::~obj_race_progress() { free_resources(); }

void obj_race_progress::free_resources() {
  delete_sprite(sp_icon);
  delete_sprite(sp_back);
  delete_sprite(sp_line);
  sp_icon = sp_back = sp_line = rt::noone;
  audio_stop_forget(snd_add);
  audio_stop_forget(snd_lvlup);
}

void obj_race_progress::on_create() {
  sp_icon = add_sprite("game_misc/race/progress/progress_icon.png");
  sp_back = add_sprite("game_misc/race/progress/progress_bg.png");
  sp_line = add_sprite("game_misc/race/progress/progress_line.png");
  lvl_cur = 1;
  prog_cur = 0;
  prog_max = race_tutorial ? 4 : 2 * lvl_cur;
  if (level_save == 1 && !race_tutorial) {
    lvl_cur = saved_level();
    prog_max = 2 * lvl_cur;
  }
  perc_cur = perc_need = 0;
  downgrade = 0;
  scale = 1;
  x0 = 512;
  scl = 0;
  change_scl = 0;
  dir_scl = 1;
  count_scl = 0;
  place_start();
  fit_beside_banner();
}

void obj_race_progress::on_destroy() { free_resources(); }

void obj_race_progress::on_user(int n) {
  switch (n) {
    case ev_add_progress: add_progress(); break;
    case ev_fit_beside_banner: fit_beside_banner(); break;
    case ev_level_up: level_up(); break;
    default: break;
  }
}

void obj_race_progress::place_start() {
  const double line_w = sp_line != rt::noone ? rt::sprite_get_width(sp_line) : bar_w;
  const double line_h = sp_line != rt::noone ? rt::sprite_get_height(sp_line) : bar_h;
  xstart = deltaW + 0.7 * line_w * scale;
  ystart = deltaH + line_h * scale;
}

// ---- catches and levels -------------------------------------------------------------

void obj_race_progress::add_progress() {
  if (prog_cur >= prog_max) return;
  prog_cur += 1;
  perc_need = static_cast<double>(prog_cur) / prog_max;
  obj_race_control* rc = race_control();
  // A level completes once: until the level-up, further catches only count.
  const bool completes = perc_need >= 1 && !(rc && rc->to_house == 1);
  if (completes) {
    snd_lvlup = sound_play(1, rc ? rc->loaded_progress_lvlup : rt::noone);
    auto& w = rt::world();
    for (obj_race_car* car : w.all<obj_race_car>()) car->to_house = 1;
    for (obj_race_robber* r : w.all<obj_race_robber>()) {
      // One that has only begun to climb out of its manhole goes back down for good.
      if (rt::skeleton_animation_get(*r) == "hatch_jump_1" &&
          r->image_index < rt::skeleton_animation_get_frames(*r, "hatch_jump_1") / 10.0) {
        w.destroy(r);
        continue;
      }
      rt::skeleton_animation_set(*r, "run");
      r->image_speed = 1;
      r->state = obj_race_robber::st_run_away;
    }
    scr_create_p_station();
    return;
  }
  snd_add = sound_play(1, rc ? rc->loaded_progress_add : rt::noone);
  if (!race_tutorial && rc) rc->request_robber();
}

void obj_race_progress::level_up() {
  lvl_cur += 1;
  if (level_save == 1) {
    rt::ds_map_set(game, "level_save", lvl_cur);
    save_game();
  }
  if (race_tutorial) {
    if (lvl_cur == 2) prog_max = 8;
    else if (lvl_cur == 3) prog_max = 2 * lvl_cur;
  } else {
    prog_max = 2 * lvl_cur;
  }
  if (perc_cur >= 1 && perc_need != 0) {
    perc_need = 0;
    downgrade = 1;
  }
}

// ---- the banner ----------------------------------------------------------------------

void obj_race_progress::fit_beside_banner() {
  const auto* med = rt::world().find<obj_persistent_mediation>(mediation_obj);
  if (!med || med->b_width == 0) return;
  double banner_px = 320;
  if (rt::os_type() == rt::Os::ios) banner_px = med->b_width + 10;
  else if (rt::os_type() == rt::Os::android) banner_px = med->b_width;
  const double banner_w = banner_px * game_w / display_w;
  x0 = 512 - banner_w / 2;
  const double line_w = sp_line != rt::noone ? rt::sprite_get_width(sp_line) : bar_w;
  const double right = deltaW + 0.7 * line_w + bar_w / 2;
  if (right > x0 - banner_gap) {
    const double d = right - (x0 - banner_gap);
    scale = std::clamp((bar_w - d) / bar_w, 0.0, 1.0);
  }
  place_start();
}

// ---- step and drawing ----------------------------------------------------------------

void obj_race_progress::on_step() {
  // Fill towards the target: a tenth of the way, 0.01 to 0.05 a frame.
  if (perc_cur < perc_need) {
    perc_cur += std::clamp((perc_need - perc_cur) / 10, fill_min, fill_max);
    if (perc_cur >= 1 - eps) {
      prog_cur = 0;
      perc_cur = perc_need = 1;
    }
  }
  // Drain after a level-up.
  if (downgrade == 1 && perc_cur > 0) {
    perc_cur -= drain;
    if (perc_cur <= eps) {
      perc_cur = 0;
      downgrade = 0;
    }
  }
  // Icon pulse: runs of two swells while the bar fills.
  if (scl == 0) {
    if (perc_cur < perc_need) scl = 1;
  } else {
    change_scl += pulse_step * dir_scl;
    if (dir_scl > 0 && change_scl >= pulse_top - eps) {
      change_scl = pulse_top;
      dir_scl = -1;
    } else if (dir_scl < 0 && change_scl <= eps) {
      change_scl = 0;
      dir_scl = 1;
      count_scl += 1;
      if (count_scl >= pulses) {
        count_scl = 0;
        scl = 0;
      }
    }
  }
  if (x0 == 512) fit_beside_banner();
}

void obj_race_progress::on_draw() {
  const double left = x - bar_w / 2 * scale, top = y - bar_h / 2 * scale;
  if (sp_back != rt::noone)
    rt::draw_sprite_part_ext(sp_back, 0, 0, 0, bar_w, bar_h, left, top, scale, scale, rt::c_white, 1);
  if (sp_line != rt::noone && perc_cur > 0)
    rt::draw_sprite_part_ext(sp_line, 0, 0, 0, bar_w * std::min(perc_cur, 1.0), bar_h, left, top, scale,
                             scale, rt::c_white, 1);
  const double ix = x - icon_dx * scale;
  if (sp_icon != rt::noone)
    rt::draw_sprite_ext(sp_icon, 0, ix, y, scale + change_scl, scale + change_scl, 0, rt::c_white, 1);
  const int halign = rt::draw_get_halign();
  rt::draw_set_halign(rt::fa_center);
  const bool wide = lvl_cur > 9;
  draw_text_spec(ix, y - (wide ? 10 : 18), std::to_string(lvl_cur), wide ? 32 : 40, -1, 2, rt::c_white,
                 rt::c_black);
  rt::draw_set_halign(halign);
}

}  // namespace pc
