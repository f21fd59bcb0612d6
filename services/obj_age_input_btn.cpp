/*
 * Shows one age-gate label, OK or cancel, and turns a press into a user event on the owner,
 * numbered by type. on_create picks text and alignment from type, so type must be set by then.
 * Presses are ignored until frames reaches deaf_frames, and held stops a second event before a
 * release.
 */
#include "services/obj_age_input_btn.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/text/text_sprite.h"
#include "services/age_gate_texts.h"
#include "shell/sprites.h"
#include "text/lang_state.h"

namespace pc {

namespace {
constexpr double label_edge = 45;  // the label's outer edge from the button's x, pixels
constexpr double label_dy = -2;
}  // namespace

void obj_age_input_btn::on_create() {
  sprite_index = rt::sprite_builtin("spr_age_ok_mask");
  const bool accept = type == type_accept;
  label = rt::text_sprite(age_gate_text(accept ? AgeText::ok : AgeText::cancel, current_mod), 30, 300,
                          accept ? rt::text_tag_bold : rt::text_tag_plain);
  // OK stands right-aligned left of its edge, cancel left-aligned right of its own.
  if (label != rt::noone)
    rt::sprite_set_offset(label, accept ? rt::sprite_get_width(label) : 0, rt::sprite_get_yoffset(label));
}

obj_age_input_btn::~obj_age_input_btn() { delete_sprite(label); }

void obj_age_input_btn::on_step() {
  if (frames < deaf_frames) ++frames;
}

void obj_age_input_btn::on_mt_press() {
  if (frames < deaf_frames || held == 1) return;
  held = 1;
  rt::world().user_event(owner, type);
}

void obj_age_input_btn::on_mt_global_release() { held = 0; }

void obj_age_input_btn::on_draw() {
  // Without a label nothing is drawn, but presses still reach the owner.
  if (label == rt::noone) return;
  // With x at 200, OK ends at 245 and cancel starts at 155.
  const double edge = type == type_accept ? x + label_edge : x - label_edge;
  rt::draw_sprite_ext(label, 0, edge, y + label_dy, image_xscale, image_yscale, 0,
                      rt::make_colour_rgb(0x46, 0xB3, 0xF3), 1);
}

}  // namespace pc
