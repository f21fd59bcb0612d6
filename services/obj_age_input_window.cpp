/*
 * Shows the age gate's panel and owns the confirm button, the privacy link and the picker, which
 * it creates and destroys. `start` and `age` are the state they share: the picker writes both on
 * acceptance, the confirm button reads them to choose between finishing and opening the picker,
 * and drawing shows the result. The parts refer to each other by instance id and look the id up
 * when needed.
 */
#include "services/obj_age_input_window.h"

#include <cmath>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "services/age_gate_texts.h"
#include "shell/fonts.h"
#include "services/obj_age_input_confirm.h"
#include "services/obj_age_input_link.h"
#include "services/obj_age_input_list.h"
#include "services/send_event.h"
#include "shell/debug_log.h"
#include "shell/sprites.h"
#include "text/lang_state.h"

namespace pc {

namespace {
constexpr double panel_w = 900, panel_h = 500;  // the white panel, pixels
constexpr double confirm_dy = 140;              // the confirm button below the centre
constexpr double text_dy = -180;                // the explanation above it
constexpr double link_margin = 20;              // the link from the view's top-left corner
}  // namespace

void obj_age_input_window::on_create() {
  rt::audio_pause_all();
  sd("AGE WINDOW");
  send_event("ads_counter", "age_gate", "age_request");
  press = 0;
  start = 1;
  blink_c = 0;
  age = 0;
  year_now = rt::current_year();
  sprite_index = rt::sprite_builtin("spr_age_white_mask");
  image_xscale = panel_w / std::max(1, rt::sprite_get_width(sprite_index));
  image_yscale = panel_h / std::max(1, rt::sprite_get_height(sprite_index));

  text_str = rt::text_sprite(age_gate_text(AgeText::explanation, current_mod), 30, 800, rt::text_tag_label);
  rt::World& w = rt::world();
  auto* c = w.create<obj_age_input_confirm>(x, y + confirm_dy, depth - 1);
  // The label is made here but belongs to the button, whose destructor deletes it.
  c->label = rt::text_sprite(age_gate_text(AgeText::confirm, current_mod), 30, 300, rt::text_tag_label);
  // The button's click does nothing until it has this id.
  c->window = id;
  confirm = c->id;

  const rt::ViewState& v = rt::view_state();
  auto* l = w.create<obj_age_input_link>(0, 0, depth - 1);
  l->sprite_index = rt::text_sprite(age_gate_text(AgeText::privacy, current_mod), 20, 300, rt::text_tag_link);
  // The link is created at 0, 0 because its place depends on its sprite's origin. Adding the x
  // offset puts the label's left edge on the margin: with the view at 0 and an offset of 60, x is
  // 80 and the edge 20.
  l->x = v.view_x + link_margin + rt::sprite_get_xoffset(l->sprite_index);
  l->y = v.view_y + link_margin;
  link = l->id;
}

obj_age_input_window::~obj_age_input_window() { delete_sprite(text_str); }

// Takes the parts along, including a picker still open when the gate ends.
void obj_age_input_window::on_destroy() {
  rt::World& w = rt::world();
  w.destroy(list);
  w.destroy(confirm);
  w.destroy(link);
}

void obj_age_input_window::on_room_end() { rt::world().destroy(this); }

void obj_age_input_window::open_picker() {
  auto* l = rt::world().create<obj_age_input_list>(x, y, depth - 2);
  l->window = id;
  // Must follow create(), whose on_create sets up a first choice that this call replaces.
  if (start == 0) l->later_choice(age);
  list = l->id;
}

void obj_age_input_window::on_mt_press() {
  // One press opens one picker; `press` is cleared only when the pointer lifts.
  if (press != 0) return;
  // The sprite spans the whole panel, so the press is narrowed to the 300 by 200 area round the
  // year.
  if (std::fabs(mt_mouse_x - x) > wind_x_size || std::fabs(mt_mouse_y - y) > wind_y_size) return;
  press = 1;
  open_picker();
}

void obj_age_input_window::on_mt_global_release() { press = 0; }

void obj_age_input_window::on_draw() {
  self_draw(*this);
  const int colour = rt::draw_get_colour();
  rt::draw_set_colour(rt::c_black);
  rt::draw_line_width(x - 80, y - 51, x + 78, y - 51, 5);
  rt::draw_line_width(x - 80, y + 50, x + 78, y + 50, 5);
  double alpha = 1;
  if (start == 1) {
    // Alpha swings between 0 and 1, one pulse in about 31 draws (2 pi / 0.2). Once a year is
    // accepted it stays at 1.
    alpha = 0.5 + 0.5 * std::sin(blink_c);
    blink_c += 0.2;
  }
  rt::draw_sprite_ext(rt::sprite_builtin("spr_age_select"), 0, x, y, 1, 1, 0, rt::c_white, alpha);
  if (text_str != rt::noone) rt::draw_sprite_ext(text_str, 0, x, y + text_dy, 1, 1, 0, rt::c_black, 1);

  const int font = rt::draw_get_font(), halign = rt::draw_get_halign(), valign = rt::draw_get_valign();
  rt::draw_set_font(fnt_age());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_middle);
  // Age 30 in 2024 shows 1994.
  rt::draw_text(x, y, start == 1 ? std::string("----") : std::to_string(year_now - age));
  rt::draw_set_font(font);
  rt::draw_set_halign(halign);
  rt::draw_set_valign(valign);
  rt::draw_set_colour(colour);
}

}  // namespace pc
