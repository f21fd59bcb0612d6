// obj_race_tonnel_sign.cpp: the tunnel sign: banner clearance, hint, tap, glow.
#include "race/obj_race_tonnel_sign.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/os.h"
#include "race/help.h"
#include "race/hint_owner.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_tonnel_luke.h"
#include "services/obj_persistent_mediation.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace pc {

namespace {

// Armed from 100 off to 0.6 of the room width, shown while the sign is 100 ahead.
constexpr HintTimer timer = {100, 0.6, 100, -10, 5};
constexpr double glow_step = 0.025;  // a pulse every 20 frames
constexpr double glow_radius = 40;

}  // namespace

BannerRect race_banner_rect() {
  // Fallback size, kept unless the manager reports both a width and a height that are not 0.
  double bw = 320, bh = 50;
  const auto* med = rt::world().find<obj_persistent_mediation>(mediation_obj);
  if (med && med->b_width != 0 && med->b_height != 0) {
    if (rt::os_type() == rt::Os::ios) {
      bw = med->b_width + 10;
      bh = med->b_height + 10;
    } else if (rt::os_type() == rt::Os::android) {
      bw = med->b_width;
      bh = med->b_height;
    }
  }
  // Display pixels become room units: a 320 wide banner on a 1280 wide display with game_w 1024
  // takes 320 * 1024 / 1280 = 256. A display size of 0 skips the division and keeps the unscaled
  // size.
  const double ww = display_w > 0 ? bw * game_w / display_w : bw;
  const double hh = display_h > 0 ? bh * rt::world().room_height() / display_h : bh;
  return {512 - deltaW - ww / 2, 512 - deltaW + ww / 2, 0, hh};
}

double obj_race_tonnel_sign::img_w() const {
  return rt::sprite_exists(sprite_index) ? rt::sprite_get_width(sprite_index) : 0;
}
double obj_race_tonnel_sign::img_h() const {
  return rt::sprite_exists(sprite_index) ? rt::sprite_get_height(sprite_index) : 0;
}

void obj_race_tonnel_sign::on_create() {
  const obj_race_control* rc = race_control();
  if (const obj_race_car* c = rt::world().first<obj_race_car>()) car = c->id;
  sprite_index = rc ? rc->spr_tonel_sign : rt::noone;
  image_speed = 0;
  // Outside the tutorial a nonzero count marks the hint as handled from the start, so on_step
  // never arms its timer.
  helped = (race_tutorial == 0 && rc && rc->tonel_help_cnt != 0) ? 1 : 0;
  // Read once: a banner that changes size later does not move the stored rectangle of a sign that
  // already stands.
  const BannerRect b = race_banner_rect();
  x0 = b.x0;
  x1 = b.x1;
  y0 = b.y0;
  y1 = b.y1;
}

void obj_race_tonnel_sign::on_destroy() {
  hint_remove(help);
  hint_voice_stop(help_voice);
}

bool obj_race_tonnel_sign::point_in_mask(double px, double py) const {
  const double w = img_w(), hgt = img_h();
  // Without a sprite the width is 0, so the sign takes no taps, not even exactly at its centre.
  if (w <= 0) return false;
  return std::abs(px - x) <= w && std::abs(py - y) <= hgt;
}

bool obj_race_tonnel_sign::bbox(Box& out) const {
  const double w = img_w(), hgt = img_h();
  if (w <= 0) return false;
  out = {x - w, y - hgt, x + w, y + hgt};
  return true;
}

void obj_race_tonnel_sign::on_step() {
  auto& w = rt::world();
  const obj_race_control* rc = race_control();
  if (rc && x < rc->cam_x - behind) {
    w.destroy(this);
    return;
  }
  // Clear of the banner, which moves with the camera.
  const double cx = rc ? rc->cam_x : 0, cy = rc ? rc->cam_y : 0;
  const double hw = img_w() / 2 + banner_gap, hh = img_h() / 2 + banner_gap;
  // Tested from the creation point, not the current y. A sign already pushed down would test as
  // clear and jump back on the next frame.
  const bool touches = xstart - hw < cx + x1 && xstart + hw > cx + x0 && ystart - hh < cy + y1 && ystart + hh > cy + y0;
  // Leaves the sign's top edge banner_gap below the banner: with y1 = 50 and an image 60 high the
  // centre sits at cy + 50 + 30 + 8 = cy + 88. Once the banner no longer overlaps the creation
  // point, y returns to ystart.
  y = touches ? cy + y1 + img_h() / 2 + banner_gap : ystart;
  const obj_race_car* c = w.find<obj_race_car>(car);
  if (c && c->x > x + deaf_past) mt_enable = 0;
  if (helped == 0) hint_timer_arm(*this, c, timer);
  // Comes after y is settled, so the hint gets this frame's position.
  hint_follow(help, x, y);
}

void obj_race_tonnel_sign::on_alarm(int /*n*/) {
  obj_race_control* rc = race_control();
  hint_timer_due(*this, rt::world().find<obj_race_car>(car), timer, rc ? rc->tonel_help_cnt : 0, rc,
                 &obj_race_control::loaded_tonel_help, helped, help, help_voice);
}

void obj_race_tonnel_sign::on_mt_press() {
  auto& w = rt::world();
  obj_race_control* rc = race_control();
  if (race_tutorial == 1 && rc && rc->pause == 1) scr_unpause_after_help();
  sound_play(1, rc ? rc->loaded_button_tonnel : rt::noone);
  hint_remove(help);
  // Signs created after this outside the tutorial start with helped = 1.
  if (rc) rc->tonel_help_cnt += 1;
  // Its own tunnel's entrance: the nearest lid that opens by a tap.
  obj_race_tonnel_luke* lid = nullptr;
  // Lids with left other than 1 are skipped however near they are; of two equally near the first
  // one found stays.
  for (obj_race_tonnel_luke* l : w.all<obj_race_tonnel_luke>())
    if (l->left == 1 && (!lid || std::hypot(l->x - x, l->y - y) < std::hypot(lid->x - x, lid->y - y))) lid = l;
  if (lid) lid->active = 1;
  w.destroy(this);
}

void obj_race_tonnel_sign::on_draw() {
  glow_s += glow_step;
  glow_a -= glow_step;
  // The radius grows from 32 to just under 52 while the alpha falls; both wrap before drawing, so
  // the circle is never drawn with an alpha of 0 or less.
  if (glow_s >= 1.3) glow_s = 0.8;
  if (glow_a <= 0) glow_a = 0.5;
  // Colour and alpha are shared drawing state, put back below so that the glow does not tint what
  // is drawn next.
  const int colour = rt::draw_get_colour();
  const double alpha = rt::draw_get_alpha();
  rt::draw_set_colour(0x00FFFF);  // #FFFF00 as 0xBBGGRR
  rt::draw_set_alpha(glow_a);
  rt::draw_circle(x - 1, y + 1, glow_radius * glow_s, false);
  rt::draw_set_colour(colour);
  rt::draw_set_alpha(alpha);
  if (rt::sprite_exists(sprite_index)) rt::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, 0xFFFFFF, 1);
}

}  // namespace pc
