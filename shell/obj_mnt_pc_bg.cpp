// obj_mnt_pc_bg.cpp: the parental room's frame and heading.
#include "shell/obj_mnt_pc_bg.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "shell/label_fit.h"
#include "shell/sprites.h"
#include "shell/text_draw.h"
#include "text/get_text.h"
#include "text/text_widths.h"

namespace pc {

namespace {
// Fractions keep the layout in proportion to the room: in a room 1000 wide the column's x is 250.
constexpr double column_x = 0.25, frame_y = 0.5;      // of the room's width and height
constexpr double font_y = 0.1, sprite_y = 0.11;       // of the room's height
constexpr double heading_size = 30, heading_wrap = 380;
constexpr double fit_size = 35, fit_width = 380, fit_height = 80;  // pixels
}  // namespace

void obj_mnt_pc_bg::on_create() {
  spr_bg = add_sprite("new_mnt/spr_pc_rama.png");
  // Made in every language, though on_draw uses it only when the game font does not serve the
  // language.
  spr_text = label_fit(get_text("settings"), fit_size, fit_width, rt::text_tag_label, fit_height, true).spr;
}

// Both sprites belong to this instance, and each visit makes new ones, so they must be freed here.
void obj_mnt_pc_bg::on_destroy() {
  delete_sprite(spr_bg);
  delete_sprite(spr_text);
  spr_bg = spr_text = rt::noone;
}

void obj_mnt_pc_bg::on_room_end() { rt::world().destroy(this); }

void obj_mnt_pc_bg::on_draw() {
  // The instance's own picture comes first, then the frame, then the heading, each over the one
  // before.
  self_draw(*this);
  rt::World& w = rt::world();
  const double cx = column_x * w.room_width();
  if (rt::sprite_exists(spr_bg)) rt::draw_sprite(spr_bg, 0, cx, frame_y * w.room_height());
  // Only one form of the heading is drawn. The sprite form sits slightly lower, at 0.11 of the
  // height instead of 0.1.
  if (is_font_lang()) {
    const int halign = rt::draw_get_halign();
    rt::draw_set_halign(rt::fa_center);
    draw_text_spec(cx, font_y * w.room_height(), get_text("settings"), heading_size, heading_wrap, 0, rt::c_black);
    rt::draw_set_halign(halign);
  } else if (rt::sprite_exists(spr_text)) {
    // Half scale undoes the doubled size of the sprite, and the black blend turns its text black.
    rt::draw_sprite_ext(spr_text, 0, cx, sprite_y * w.room_height(), 0.5, 0.5, 0, rt::c_black, 1);
  }
}

}  // namespace pc
