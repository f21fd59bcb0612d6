/*
 * Runs a scrolling drum of years that hands the chosen age to the age window. Press and release
 * only record the finger and plan a throw, while on_step does the moving and derives the centred
 * row from the offset. Since friction is fixed, a throw's length is known beforehand, which lets
 * snap() pick one that ends on a row. The window creates the picker, sets its own id in it and,
 * for a later choice, calls later_choice() afterwards.
 */
#include "services/obj_age_input_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "services/age_gate_texts.h"
#include "shell/fonts.h"
#include "services/obj_age_input_btn.h"
#include "services/obj_age_input_window.h"
#include "shell/sprites.h"
#include "text/lang_state.h"

namespace pc {

namespace {
constexpr double panel_w = 900, panel_h = 500;  // the veil over the window's panel, pixels
constexpr int placeholder_row = 14;
constexpr double max_throw = 90;   // pixels per frame at the release of a drag
constexpr double drag_slop = 10;   // pixels a finger moves before it drags
constexpr double drum_top = 100;   // the drum's window from y - 100 to y + 100
constexpr double btn_dx = 85, btn_dy = 155;
constexpr double heading_dy = -180;
const int grey = 0x808080;

double sgn(double v) { return (v > 0) - (v < 0); }
}  // namespace

void obj_age_input_list::on_create() {
  year_now = rt::current_year();
  // Each picker starts as a first choice; later_choice() then overrides these values, so it must
  // run after creation.
  first_choose = 1;
  total_years = 121;
  min_offset = 0;
  max_offset = total_years * space;
  set_drum_row(placeholder_row);
  sprite_index = rt::sprite_builtin("spr_age_grey_mask");
  // The mask is stretched to the panel's size; max() keeps a zero width from dividing.
  image_xscale = panel_w / std::max(1, rt::sprite_get_width(sprite_index));
  image_yscale = panel_h / std::max(1, rt::sprite_get_height(sprite_index));
  text_year = rt::text_sprite(age_gate_text(AgeText::year, current_mod), 60, 300, rt::text_tag_bold);
  rt::World& w = rt::world();
  auto* c = w.create<obj_age_input_btn>(x - btn_dx, y + btn_dy, depth - 1, obj_age_input_btn::type_cancel);
  auto* o = w.create<obj_age_input_btn>(x + btn_dx, y + btn_dy, depth - 1, obj_age_input_btn::type_accept);
  c->owner = o->owner = id;
  btn_cancel = c->id;
  btn_ok = o->id;
}

obj_age_input_list::~obj_age_input_list() { delete_sprite(text_year); }

// The two buttons are instances of their own and would outlive the picker.
void obj_age_input_list::on_destroy() {
  rt::world().destroy(btn_cancel);
  rt::world().destroy(btn_ok);
}

// Without the placeholder a row's index is the age itself: age 30 puts the offset at 2400.
void obj_age_input_list::later_choice(int accepted_age) {
  first_choose = 0;
  total_years = 120;
  max_offset = total_years * space;
  set_drum_row(accepted_age);
}

void obj_age_input_list::set_drum_row(int r) {
  offset = r * space;
  scr_spd = 0;
  age = r;
}

// With 2024 as the current year, a first choice shows 2011 in row 13, "----" in row 14 and 2010 in
// row 15; a later choice shows 2010 in row 14.
std::string obj_age_input_list::row_text(int r) const {
  if (first_choose == 0) return std::to_string(year_now - r);
  if (r < placeholder_row) return std::to_string(year_now - r);
  if (r == placeholder_row) return "----";
  return std::to_string(year_now - r + 1);
}

void obj_age_input_list::on_step() {
  if (md == 1) {
    // A finger moving up 10 pixels gives speed 20, which friction cuts to 18 before the drum
    // moves. A finger at rest gives 0 and holds the drum still.
    scr_spd = 2 * (prev_y - mt_mouse_y);
    if ((offset <= min_offset && scr_spd < 0) || (offset >= max_offset && scr_spd > 0)) scr_spd = 0;
    prev_y = mt_mouse_y;
    if (std::hypot(mt_mouse_x - start_x, mt_mouse_y - start_y) > drag_slop) scroll = 1;
  }
  if (scr_spd != 0) {
    const double slowed = scr_spd - 2 * sgn(scr_spd);
    // Speeds of 2 or less stop here; otherwise friction would push the drum backwards.
    if (slowed == 0 || sgn(slowed) != sgn(scr_spd)) {
      scr_spd = 0;
    } else {
      scr_spd = slowed;
      offset += scr_spd;
      if (scr_spd < 0 && offset <= min_offset) {
        offset = min_offset;
        // The leftover speed of 1 dies in the next step's friction without moving the drum; until
        // then accept_year is still refused.
        scr_spd = -1;
      } else if (scr_spd > 0 && offset >= max_offset) {
        offset = max_offset;
        scr_spd = 1;
      }
    }
  }
  age = static_cast<int>(std::round(offset / space));
}

void obj_age_input_list::on_mt_press() {
  if (md == 1) return;
  // The picker's own sprite covers the whole panel, so the drum's window is tested by hand.
  if (std::fabs(mt_mouse_x - x) > wind_x_size || mt_mouse_y < y - drum_top || mt_mouse_y > y + drum_top) return;
  md = 1;
  // prev_y starts at the press point, or the first step would read the distance from an old
  // position as a fast drag.
  prev_y = start_y = mt_mouse_y;
  start_x = mt_mouse_x;
  scroll = 0;
}

void obj_age_input_list::on_mt_global_release() {
  // The release is global, so a drag may end outside the drum; releases of presses that never took
  // the drum are ignored.
  if (md != 1) return;
  md = 0;
  release_plan(mt_mouse_y);
}

// The plan is a travel D (pixels) at the speed step t: a throw at speed 2t.
void obj_age_input_list::release_plan(double finger_y) {
  double D = 0, t = 0;
  const double row_now = std::round(offset / space);
  if (scroll == 1) {
    const double spd = std::clamp(scr_spd, -max_throw, max_throw);
    t = std::trunc(spd / 2);
    // Speed 37 gives t = 18 and D = 17 * 18 = 306; the cap of 90 gives t = 45 and D = 1980, just
    // under 25 rows.
    D = (std::fabs(t) - 1) * std::fabs(t) * sgn(t);
    // A throw too weak to leave the centred row is dropped, and snap() only settles the drum on
    // that row.
    if (std::round((offset + D) / space) == row_now) D = t = 0;
  } else {
    // The tapped row glides to the centre: the smallest throw k (k - 1) that
    // reaches it, which snap() then shortens to land on the row.
    const double dist = finger_y - y;
    // Rounding the size and restoring the sign treats taps above and below alike; less than half a
    // row from the centre gives 0.
    const double rounded = sgn(dist) * std::floor(std::fabs(dist) / space + 0.5) * space;
    // A tap 80 pixels below the centre gives k = 10 and D = 90, as 9 * 8 = 72 falls short.
    if (rounded != 0) {
      double k = 1;
      while (k * (k - 1) < std::fabs(rounded)) ++k;
      t = k * sgn(rounded);
      D = k * (k - 1) * sgn(rounded);
    }
  }
  snap(D, t);
}

// Searches the speed steps near t for the throw whose landing lies nearest past a
// row (e: how far the landing at offset + D passes the nearest row, its sign s0),
// shifts the drum at once by that small remainder and throws it.
void obj_age_input_list::snap(double D, double t) {
  // That tap at offset 1120 would land at 1210, so e = 10. One speed step less lands at 1192, so e
  // = -8, and the next is worse. The drum shifts by 8 to 1128 and, at speed 18, travels 72 to
  // 1200, which is row 15.
  double e = std::fmod(offset + D, space);
  if (e > space / 2) e -= space;
  const double s0 = sgn(e);
  // d is positive when the throw overshoots its row, so it must get shorter; otherwise it gets
  // longer, or starts from rest against e.
  const double d = t == 0 ? -1 : sgn(e) * sgn(t);
  double m = space, u = t;
  // Goes on while the landing gets no worse; m and u keep the last accepted remainder and step,
  // and an exact landing (m = 0) ends the search.
  while (std::fabs(m) >= std::fabs(e) && m != 0) {
    m = e;
    u = t;
    // Throws of t and t - 1 differ by 2 (t - 1) pixels, so shortening changes t before e and
    // lengthening changes e before t. Swapping either order breaks the landing.
    if (d > 0) {
      t -= s0;
      e -= 2 * t * d;
    } else {
      e -= 2 * t * d;
      t -= s0;
    }
  }
  offset -= m;
  scr_spd = 2 * u;
}

void obj_age_input_list::on_user(int n) {
  if (n == ev_cancel_year) {
    close();
  } else if (n == ev_accept_year) {
    // While the drum moves, `age` is just a row passing by.
    if (md == 1 || scr_spd != 0) return;
    if (first_choose == 1 && age == placeholder_row) return;
    // Rows past the placeholder are one ahead of the age: row 31 shows the current year - 30 and
    // gives 30.
    const int years = first_choose == 1 && age > placeholder_row ? age - 1 : age;
    if (auto* win = rt::world().find<obj_age_input_window>(window)) {
      win->age = years;
      win->start = 0;
    }
    close();
  }
}

void obj_age_input_list::close() { rt::world().destroy(this); }

void obj_age_input_list::on_draw() {
  self_draw(*this);
  rt::draw_sprite(rt::sprite_builtin("spr_age_window"), 0, x, y);
  if (text_year != rt::noone) rt::draw_sprite_ext(text_year, 0, x, y + heading_dy, 1, 1, 0, rt::c_white, 1);

  // Font and alignment are shared drawing state, so they are saved here and put back after the
  // rows.
  const int font = rt::draw_get_font(), halign = rt::draw_get_halign(), valign = rt::draw_get_valign();
  const int shd = rt::shader_get("shd_rectCutOutSmooth");
  rt::shader_set(shd);
  rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "v_rect"), x - 90, y - 75, x + 90, y + 105);
  rt::shader_set_uniform_f(rt::shader_get_uniform(shd, "v_border"), 20);
  rt::draw_set_font(fnt_age());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_middle);
  // Two rows either side of the centre suffice for the window; the bounds keep the drum from
  // drawing rows that do not exist.
  for (int r = std::max(0, age - 2); r <= std::min(total_years, age + 2); ++r)
    rt::draw_text_ext_transformed_colour(x, y + r * space - offset, row_text(r), -1, -1, 1, 1, 0,
                                         r == age ? rt::c_black : grey, 1);
  rt::shader_reset();
  rt::draw_set_font(font);
  rt::draw_set_halign(halign);
  rt::draw_set_valign(valign);

  const int colour = rt::draw_get_colour();
  rt::draw_set_colour(rt::c_black);
  rt::draw_line_width(x - 70, y - 41, x + 68, y - 41, 4);
  rt::draw_line_width(x - 70, y + 40, x + 68, y + 40, 4);
  rt::draw_set_colour(colour);
}

}  // namespace pc
