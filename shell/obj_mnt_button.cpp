// obj_mnt_button.cpp: a legal link of the parental room.
#include "shell/obj_mnt_button.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "services/send_event.h"
#include "shell/globals.h"
#include "shell/label_fit.h"
#include "shell/obj_captcha.h"
#include "shell/sound.h"
#include "shell/sprites.h"
#include "shell/text_draw.h"
#include "shell/web_pages.h"
#include "text/get_text.h"
#include "text/text_widths.h"

namespace pc {

namespace {

constexpr double fit_size = 20, fit_width = 350, fit_height = 60;  // pixels
constexpr double fade_step = 0.2;         // opacity per frame
constexpr double click_distance = 50;     // room pixels
constexpr double font_size = 15, font_wrap = 350, font_outline = 2;
constexpr double underline_down = 10;     // room pixels below the centre
constexpr int sprite_outline = 3;

// One row ties an instance's type to its text key, its reported event and its gate. The key serves
// get_text, get_text_w and open_web_page alike, so a new link needs an entry under the same key in
// each of them.
struct Link {
  const char* type;
  const char* key;    // text, widths and web page
  const char* event;  // the reported press
  const char* gate;   // the gate's type
};
constexpr Link links[] = {
    {"mnt_privacy", "privacy", "privacy_policy", "Privacy"},
    {"mnt_terms", "terms", "terms_of_use", "Terms"},
};

// An unknown or still empty type gives nullptr; then on_draw draws nothing and handle_click does
// nothing. The pointer leads into the constant table, so it stays valid and nobody frees it.
const Link* link_of(const std::string& type) {
  for (const Link& l : links)
    if (type == l.type) return &l;
  return nullptr;
}

}  // namespace

void obj_mnt_button::on_create() {
  md = 0;
  press_x = press_y = 0;
  normal_scl = 1;
  image_alpha = 0;
  color_1 = rt::make_colour_rgb(0xE9, 0x00, 0x7E);
}

// The former sprite is freed first, so the key can be set again without a leak. Three fields then
// hold the same handle, but spr_temp alone stands for ownership.
void obj_mnt_button::set_text(const std::string& key) {
  delete_sprite(spr_temp);
  spr_temp = label_fit(get_text(key), fit_size, fit_width, rt::text_tag_link, fit_height, true).spr;
  spr_text = spr_temp;
  sprite_index = spr_temp;
}

void obj_mnt_button::on_destroy() {
  // One delete is enough for the three fields, which share one sprite; clearing them all leaves no
  // handle to the freed picture.
  delete_sprite(spr_temp);
  spr_temp = spr_text = sprite_index = rt::noone;
}

void obj_mnt_button::on_room_end() { rt::world().destroy(this); }

void obj_mnt_button::on_begin_step() {
  x = xstart;
  y = ystart;
  // From 0 the steps are 0.2, 0.4 and so on up to 1, about five frames; the cap matters because
  // on_mt_press waits for full opacity.
  image_alpha = std::min(1.0, image_alpha + fade_step);
  image_xscale = image_yscale = md == 1 ? normal_scl * 0.9 : normal_scl;
}

void obj_mnt_button::on_mt_press() {
  // A press during the fade is dropped, and so is a second one while the first is held, which
  // keeps the first press point.
  if (md == 1 || image_alpha < 1) return;
  playClick();
  md = 1;
  press_x = mt_mouse_x;
  press_y = mt_mouse_y;
}

void obj_mnt_button::on_mt_global_release() {
  // Must be worked out before md and the press point are cleared below. The limit itself is no
  // click: a press at (100, 100) lifted at (130, 140) has moved exactly 50 and is ignored.
  const bool click = md == 1 && std::hypot(mt_mouse_x - press_x, mt_mouse_y - press_y) < click_distance;
  md = 0;
  press_x = press_y = 0;
  if (click) rt::world().user_event(id, 15);
}

void obj_mnt_button::on_user(int n) {
  if (n == 15) handle_click();
}

void obj_mnt_button::handle_click() {
  const Link* l = link_of(type);
  if (!l) return;
  // Reported before the branch, so a press that only opens the gate counts as well as one that
  // opens the page.
  send_event("new_mnt", "press", l->event, rt::world().room_name(rt::world().room()));
  if (after_capcha == 0)
    open_captcha(l->gate);  // nothing while one is open
  else
    open_web_page(l->key);
}

void obj_mnt_button::on_draw() {
  const Link* l = link_of(type);
  if (!l) return;
  if (!is_font_lang()) {
    // The sprite is made at double size, hence the halved scales. The white outline goes first so
    // that the coloured text covers its middle.
    draw_outline(spr_text, 0, x, y, sprite_outline, image_xscale / 2, image_yscale / 2, 0, rt::c_white, image_alpha);
    if (rt::sprite_exists(spr_text))
      rt::draw_sprite_ext(spr_text, 0, x, y, image_xscale / 2, image_yscale / 2, 0, color_1, image_alpha);
    return;
  }
  const int halign = rt::draw_get_halign();
  rt::draw_set_halign(rt::fa_center);
  // The size follows the press scale: 15 becomes 13.5 while held.
  draw_text_spec(x, y, get_text(l->key), font_size * image_yscale, font_wrap, font_outline, color_1, rt::c_white);
  rt::draw_set_halign(halign);
  // The underline spans the first line as measured for the language, 3 beyond each end.
  const std::vector<double> wd = get_text_w(l->key);
  // Entries 1 and 2 are the line's left and right ends relative to the centre, so the table must
  // return at least three values. With x 300, ends -80 and 80 and scale 0.9 the line runs from 225
  // to 375.
  const double x1 = x + wd[1] * image_xscale - 3, x2 = x + wd[2] * image_xscale + 3, uy = y + underline_down;
  const int colour = rt::draw_get_colour();
  const double alpha = rt::draw_get_alpha();
  rt::draw_set_colour(rt::c_white);
  rt::draw_set_alpha(0.5);
  // Widest stroke first: a half-transparent 8, a solid white 6, then the coloured 4 on top. In
  // another order the wide strokes would hide the narrow one.
  rt::draw_line_width(x1 - 1, uy, x2 + 1, uy, 8);
  rt::draw_set_alpha(1);
  rt::draw_line_width(x1 - 2, uy, x2 + 2, uy, 6);
  rt::draw_set_colour(color_1);
  rt::draw_line_width(x1, uy, x2, uy, 4);
  rt::draw_set_colour(colour);
  rt::draw_set_alpha(alpha);
}

}  // namespace pc
