#include "services/obj_age_input_link.h"

#include "platform/gfx/gfx.h"
#include "services/send_event.h"
#include "shell/sprites.h"
#include "shell/text_draw.h"
#include "shell/web_pages.h"

namespace pc {

void obj_age_input_link::on_create() { image_blend = rt::make_colour_rgb(0x6E, 0xC7, 0xFF); }

obj_age_input_link::~obj_age_input_link() { delete_sprite(sprite_index); }

void obj_age_input_link::on_mt_press() {
  if (held == 1) return;
  held = 1;
  send_event("ads_counter", "age_gate", "policy_link");
  open_web_page("privacy");
}

void obj_age_input_link::on_mt_global_release() { held = 0; }

// Over a soft ink outline: the light blue alone is lost on a sky background.
void obj_age_input_link::on_draw() {
  draw_outline(sprite_index, 0, x, y, 3, image_xscale, image_yscale, 0, rt::make_colour_rgb(0x2b, 0x2b, 0x3a),
               image_alpha);
  self_draw(*this);
}

}  // namespace pc
