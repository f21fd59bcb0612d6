// obj_spromo_open.cpp: see obj_spromo_open.h.
#include "services/obj_spromo_open.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "services/obj_SPromo.h"
#include "services/obj_spromo_btn.h"
#include "shell/sprites.h"

namespace pc {

namespace {
constexpr double done = 1e-6;  // tenths added up never land on 1 exactly
constexpr double bg_under_tab = 0.25;  // of the tab's width: where the background ends

// Even with no apps the tab makes room for one slot, and more than three apps still take three.
int slots_of(int apps) { return std::clamp(apps, 1, 3); }
}  // namespace

void obj_spromo_open::on_create() {
  create_as("spr_spromo_menu", 1);
  const int bg = add_sprite("game_misc/promo/spr_spromo_bg.png");
  // With the origin at the right edge, scaling the width in on_draw stretches the background to
  // the left only.
  if (bg != rt::noone) rt::sprite_set_offset(bg, rt::sprite_get_width(bg), rt::sprite_get_height(bg) / 2.0);
  spr_bg = bg;
  start_x = x;
  // The strip should exist before the tab: without one the tab rests where it was created, and a
  // slot size of 0 means it never slides.
  auto* strip = rt::world().first<obj_SPromo>();
  start_y = strip ? strip->gpos_y : y;
  sz = strip ? strip->obj_sz : 0;
  opened = 0;
  perc = 0;
  cnt = rt::spromo_validate_cnt();
}

obj_spromo_open::~obj_spromo_open() { delete_sprite(spr_bg); }

void obj_spromo_open::on_step() {
  obj_btn::on_step();
  // The minimum keeps the last step from overshooting: with start_y at 100, a tab at 98 stops at
  // 100 and not 103.
  if (y < start_y) y = std::min(start_y, y + drop_speed);
  if (opened == 1 && perc < 1) {
    perc += perc_step;
    // Ten steps of 0.1 add up to just under 1, so without the slack opening would take an eleventh
    // frame. Setting perc to exactly 1 also ends this branch, so the strip is built once per
    // opening.
    if (perc >= 1 - done) {
      perc = 1;
      on_user(0);
    }
  } else if (opened == 0 && perc > 0) {
    perc = std::max(0.0, perc - perc_step);
    if (perc < done) perc = 0;
  }
  // Worked out afresh from start_x each frame, so no error builds up. Two apps, a slot of 120 and
  // perc 0.5 put the tab 60 pixels to the right.
  x = start_x + slots_of(cnt) * sz / 2 * perc;
}

void obj_spromo_open::on_user(int n) {
  if (n == 0) {
    if (auto* strip = rt::world().first<obj_SPromo>()) strip->on_user(1);
    return;
  }
  obj_btn::on_user(n);
}

void obj_spromo_open::handle_click() {
  if (opened == 1) {
    // The icons go at once, before the tab slides back; when opening, they come only after the
    // slide has finished.
    rt::world().destroy_all<obj_spromo_btn>();
    opened = 0;
  } else {
    cnt = rt::spromo_validate_cnt();
    opened = 1;
  }
}

void obj_spromo_open::open_from_start(int apps) {
  // The tab slides and stretches for the strip it is about to fill.
  cnt = apps;
  // With opened at 1 and perc at 0, on_step runs the whole opening again and ends by having the
  // strip filled.
  opened = 1;
  perc = 0;
  y = start_y;
}

void obj_spromo_open::on_draw() {
  if (spr_bg != rt::noone && perc > 0) {
    const double tab_w = rt::sprite_get_width(sprite_index) * image_xscale;
    // Drawn before the tab, so the tab covers its end. For two apps the full width factor is 2 *
    // 1.5 + 1 = 4, reached as perc grows to 1.
    rt::draw_sprite_ext(spr_bg, 0, x - bg_under_tab * tab_w, y, (slots_of(cnt) * 1.5 + 1) * perc, 1, 0,
                        rt::c_white, 1);
  }
  obj_btn::on_draw();
}

}  // namespace pc
