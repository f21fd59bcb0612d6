// obj_race_flash.cpp: the boost pick-up: placement, the banner, the hint, the tap,
// the glow.
// Depends on: obj_race_flash.h and the headers it lists.
#include "race/obj_race_flash.h"

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/os.h"
#include "race/help.h"
#include "race/hint_owner.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "services/obj_persistent_mediation.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace pc {

namespace {

// The road sort and the platform sort, whose hint comes nearer.
constexpr HintTimer road_timer = {50, 0.7, 0, -20, 0};
constexpr HintTimer platform_timer = {50, 0.4, 0, -20, 0};

}  // namespace

// ---- creation and destruction ---------------------------------------------------

void obj_race_flash::on_create() {
  auto& w = rt::world();
  const obj_race_control* rc = race_control();
  if (const obj_race_car* c = w.first<obj_race_car>()) car = c->id;
  helped = (race_tutorial == 0 && rc && rc->flash_help_cnt != 0) ? 1 : 0;
  if (rc) sprite_index = rc->spr_flash;
  image_speed = 0;
  // The touch area: three widths by two heights, centred on the image. The image
  // is the controller's, shared by every pick-up, so each sets the same box.
  if (sprite_index != rt::noone) {
    const double iw = rt::sprite_get_width(sprite_index), ih = rt::sprite_get_height(sprite_index);
    rt::sprite_collision_mask(sprite_index, -iw, -ih / 2, 2 * iw, 1.5 * ih);
  }
  if (const auto* g = w.nearest<obj_race_ground>(x, y)) y = g->height_at(x - road_probe) - hover;
  ystart = y;
  fit_banner();
}

void obj_race_flash::fit_banner() {
  // A size the ad manager does not know yet (0) counts as unknown on iOS too.
  const auto* med = rt::world().find<obj_persistent_mediation>(mediation_obj);
  const bool known = med && med->b_width != 0 && med->b_height != 0;
  double bw = banner_w_default, bh = banner_h_default;
  if (known && rt::os_type() == rt::Os::ios) {
    bw = med->b_width + 10;
    bh = med->b_height + 10;
  } else if (known && rt::os_type() == rt::Os::android) {
    bw = med->b_width;
    bh = med->b_height;
  }
  const double ww = display_w > 0 ? bw * game_w / display_w : bw;
  x0 = -deltaW + 512 - ww / 2;
  x1 = -deltaW + 512 + ww / 2;
  y0 = 0;
  y1 = display_h > 0 ? bh * rt::world().room_height() / display_h : bh;
}

void obj_race_flash::set_platform(double flat_y) {
  const obj_race_control* rc = race_control();
  platform = 1;
  helped = (race_tutorial == 0 && rc && rc->platform_flash_help_cnt != 0) ? 1 : 0;
  ystart = y = flat_y - platform_hover;
}

void obj_race_flash::on_destroy() {
  // The praise voice and the tap's sound play on.
  hint_voice_stop(help_voice);
  hint_remove(help);
}

// ---- step ---------------------------------------------------------------------------

bool obj_race_flash::rest_box_meets_banner(double vx, double vy) const {
  const double iw = sprite_index != rt::noone ? rt::sprite_get_width(sprite_index) : 0;
  const double ih = sprite_index != rt::noone ? rt::sprite_get_height(sprite_index) : 0;
  const double l = xstart - iw / 2 - banner_margin, r = xstart + iw / 2 + banner_margin;
  const double t = ystart - ih / 2 - banner_margin, b = ystart + ih / 2 + banner_margin;
  return l <= vx + x1 && r >= vx + x0 && t <= vy + y1 && b >= vy + y0;
}

void obj_race_flash::on_step() {
  auto& w = rt::world();
  const rt::ViewState& v = rt::view_state();
  if (x < v.view_x - behind) {
    w.destroy(this);
    return;
  }
  // Clear of the banner: just below it while the rest box would reach under it.
  if (rest_box_meets_banner(v.view_x, v.view_y)) {
    const double ih = sprite_index != rt::noone ? rt::sprite_get_height(sprite_index) : 0;
    y = v.view_y + y1 + ih / 2 + banner_margin;
  } else {
    y = ystart;
  }
  if (helped == 0) hint_timer_arm(*this, w.find<obj_race_car>(car), timer());
  hint_follow(help, x, y);
}

// ---- the hint -----------------------------------------------------------------------

const HintTimer& obj_race_flash::timer() const { return platform == 1 ? platform_timer : road_timer; }

int* obj_race_flash::own_counter() const {
  obj_race_control* rc = race_control();
  if (!rc) return nullptr;
  return platform == 1 ? &rc->platform_flash_help_cnt : &rc->flash_help_cnt;
}

void obj_race_flash::on_alarm(int n) {
  if (n == 0) hint_due();
}

void obj_race_flash::hint_due() {
  obj_race_control* rc = race_control();
  if (!rc) return;
  hint_timer_due(*this, rt::world().find<obj_race_car>(car), timer(), *own_counter(), rc,
                 &obj_race_control::loaded_flash_help, helped, help, help_voice);
}

// ---- the tap ------------------------------------------------------------------------

void obj_race_flash::on_mt_press() {
  auto& w = rt::world();
  obj_race_control* rc = race_control();
  snd_activate = sound_play(1, rc ? rc->loaded_flash_activate : rt::noone);
  if (rc && rc->pause == 1) scr_unpause_after_help();
  if (rc) {
    *own_counter() += 1;
    if (audio_playing(rc->help_voice) || audio_playing(help_voice)) audio_stop(rc->help_voice);
    activate_voice = voice_play(1, rc->loaded_flash_insp);
    rc->help_voice = activate_voice;
  }
  hint_remove(help);
  if (obj_race_car* c = w.find<obj_race_car>(car)) c->start_boost();
  w.destroy(this);
}

// ---- drawing ------------------------------------------------------------------------

void obj_race_flash::on_draw() {
  // A 20-frame pulse: 0.8 to 1.3 in size while fading from 0.5 to 0.
  glow_s += 0.025;
  glow_a -= 0.025;
  if (glow_s >= 1.3 - 1e-9) glow_s = 0.8;
  if (glow_a <= 1e-9) glow_a = 0.5;
  const int colour = rt::draw_get_colour();
  const double alpha = rt::draw_get_alpha();
  rt::draw_set_colour(rt::make_colour_rgb(0xFF, 0xFF, 0));
  rt::draw_set_alpha(glow_a);
  rt::draw_circle(x - 1, y + 1, 40 * glow_s, false);
  rt::draw_set_colour(colour);
  rt::draw_set_alpha(alpha);
  if (sprite_index != rt::noone) rt::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, rt::c_white, 1);
}

}  // namespace pc
