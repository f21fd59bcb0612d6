// obj_menu_progress_star.cpp: the level badge.
// Depends on: obj_menu_progress_star.h and the headers named there.
#include "shell/obj_menu_progress_star.h"

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/text_draw.h"

namespace pc {

namespace {
constexpr double badge_x = 150, badge_y = 250;  // room pixels, whatever the instance's place
constexpr double star_y = 242;
constexpr double level_y = 230;
constexpr double lvl_y = 310;
constexpr double badge_scale = 0.55;
constexpr double level_size = 48;  // the level's digits, read at a glance on the star
constexpr double lvl_size = 30;
constexpr double outline = 3;  // room units
}  // namespace

// The map is read on every call, and on_draw calls this each time, so a changed "level_save" shows
// at the next draw.
std::string menu_badge_level() { return rt::ds_map_find_value(game, "level_save").to_text(); }

void obj_menu_progress_star::on_create() {
  // Both conditions must hold for the badge to stay, so whoever creates it need not check the room
  // or the switch first.
  if (rt::world().room() != rm_menu || level_save != 1) rt::world().destroy(this);
}

void obj_menu_progress_star::on_room_end() { rt::world().destroy(this); }

void obj_menu_progress_star::on_draw() {
  const int gold = rt::make_colour_rgb(255, 215, 0);
  const int badge = rt::sprite_builtin("spr_progress_menu");
  const int star = rt::sprite_builtin("spr_progress_menu_star");
  // A picture that is not found is skipped by itself; the level and "LVL" are still drawn.
  if (badge != rt::noone)
    rt::draw_sprite_ext(badge, 0, badge_x, badge_y, badge_scale, badge_scale, 0, gold, 1);
  if (star != rt::noone)
    rt::draw_sprite_ext(star, 0, badge_x, star_y, badge_scale, badge_scale, 0, gold, 1);
  // The alignment is shared drawing state: it is saved here and put back at the end, or later text
  // would come out centred too.
  const int halign = rt::draw_get_halign();
  rt::draw_set_halign(rt::fa_center);
  // The digits come after the star so that they lie on top of it. With centred alignment badge_x
  // is the middle of the text, so "7" and "120" both stay in the middle of the badge.
  draw_text_spec(badge_x, level_y, menu_badge_level(), level_size, -1, outline, rt::c_white, rt::c_black);
  draw_text_spec(badge_x, lvl_y, "LVL", lvl_size, -1, outline, rt::c_white, rt::c_black);
  rt::draw_set_halign(halign);
}

}  // namespace pc
