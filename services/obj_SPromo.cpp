// obj_SPromo.cpp: see obj_SPromo.h.
#include "services/obj_SPromo.h"

#include <algorithm>
#include <string>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "services/ads_globals.h"
#include "services/obj_spromo_btn.h"
#include "services/obj_spromo_open.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace pc {

namespace {
constexpr double check_after_s = 1;
constexpr double tab_drop_start = 100;  // room pixels above the visible area's top
constexpr int shown_slots = 3;          // slots the strip shows at most

// The strip's width in slots: the app count, 1 to 3.
int slots_of(int apps) { return std::clamp(apps, 1, shown_slots); }
}  // namespace

void obj_SPromo::on_create() {
  persistent = true;
  mt_global = 1;
  room_list = {rm_menu};
  gpos_x = rt::world().room_width() / 2.0;
  gpos_y = deltaH + 75;
  rt::spromo_init(0);
}

void obj_SPromo::on_room_start() {
  alarm[0] = static_cast<int>(check_after_s * rt::world().room_speed());
  delta = 0;
  max_delta = 0;
}

void obj_SPromo::on_async(int map) {
  if (map == rt::noone || rt::ds_map_find_value(map, "id").to_text() != "SPromo") return;
  initialize = 1;
}

void obj_SPromo::on_alarm(int n) {
  rt::World& w = rt::world();
  if (n == 0) {
    if (internet_state != 1 || initialize != 1 || ad != 1) return;
    if (std::find(room_list.begin(), room_list.end(), w.room()) == room_list.end()) return;
    if (rt::ipromo_validate() || rt::spromo_validate_cnt() <= 0) return;
    w.create<obj_spromo_open>(gpos_x, deltaH - tab_drop_start, games_depth + 1);
  } else if (n == 1) {
    rebuild();
  }
}

void obj_SPromo::on_user(int n) {
  if (n == 1) build_promo_strip();
}

void obj_SPromo::build_promo_strip() {
  rt::World& w = rt::world();
  cnt = rt::spromo_validate_cnt();
  delta = 0;
  const int slots = slots_of(cnt);
  // One slot is 256 * 0.35 + 10 = 99.6 pixels, so 5 apps give -199.2 and 3 or fewer give 0, which
  // also keeps on_step from scrolling.
  max_delta = cnt > shown_slots ? -(cnt - shown_slots) * obj_sz : 0;
  const double cx = gpos_x - 0.75 * obj_sz;
  bord = {cx - slots * obj_sz / 2, gpos_y - obj_sz / 2, cx + slots * obj_sz / 2, gpos_y + obj_sz / 2};
  start_pos = bord[0];
  end_pos = bord[2];
  for (int i = 0; i < cnt; ++i) {
    if (rt::spromo_get() == rt::empty_promo) break;
    const std::string link = rt::spromo_getLink();
    // Counts back from the right edge. With 5 apps the last icon is centred half a slot inside
    // that edge and the first 4.5 slots left of it, outside the three-slot box.
    auto* b = w.create<obj_spromo_btn>(bord[2] + 0.5 * obj_sz - (cnt - i) * obj_sz, gpos_y, games_depth);
    b->setup(link, rt::spromo_cut_bundle(link), rt::spromo_getImg(), bord, game_scl);
  }
}

// Removes the icons even when there is no tab. New ones are not made here: they come from
// build_promo_strip, once the reopened tab has slid out.
void obj_SPromo::rebuild() {
  rt::World& w = rt::world();
  w.destroy_all<obj_spromo_btn>();
  auto* tab = w.first<obj_spromo_open>();
  if (!tab) return;
  const int apps = rt::spromo_validate_cnt();
  if (apps > 0)
    tab->open_from_start(apps);
  else
    w.destroy(tab);
}

void obj_SPromo::on_step() {
  rt::World& w = rt::world();
  auto* tab = w.first<obj_spromo_open>();
  if (!tab || tab->perc < 1 || max_delta == 0) return;
  if (pressed == 1) {
    delta += mt_mouse_x - press_x;
    // Moving the reference point along makes each frame add only that frame's finger movement.
    press_x = mt_mouse_x;
  } else {
    delta -= 1;
  }
  // A whole loop (cnt slots either way) starts over; a drag can jump past the mark.
  const double loop = 3 * obj_sz - max_delta;
  // For 5 apps the loop is 298.8 + 199.2 = 498 pixels, the same as span below. At exactly that
  // shift the icons look as they do at 0, so the reset does not show.
  if (delta <= -loop || delta >= loop) delta = 0;
  const double span = cnt * obj_sz;
  for (obj_spromo_btn* b : w.all<obj_spromo_btn>()) {
    // Worked out afresh from lay_x, so the wraps below do not add up over the frames. With 5 apps
    // and delta 0, the first icon moves from 4.5 slots left of the right edge to half a slot
    // beyond it, ready to enter from the right.
    b->x = b->lay_x + delta;
    if (b->x < start_pos - obj_sz / 2)
      b->x += span;
    else if (b->x > end_pos + obj_sz / 2)
      b->x -= span;
  }
}

bool obj_SPromo::in_box(double px, double py) const {
  return px >= bord[0] && px <= bord[2] && py >= bord[1] && py <= bord[3];
}

void obj_SPromo::on_mt_global_press() {
  // The first finger inside the box keeps the strip; further presses are ignored until a release.
  if (pressed == 1 || !in_box(mt_mouse_x, mt_mouse_y)) return;
  pressed = 1;
  press_x = mt_mouse_x;
  press_y = mt_mouse_y;
}

// No pointer is checked, so lifting any finger ends the drag.
void obj_SPromo::on_mt_global_release() { pressed = 0; }

}  // namespace pc
