// obj_btnOtherGames.cpp: the other-games button of the parental room.
#include "services/obj_btnOtherGames.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "services/send_event.h"
#include "shell/fonts.h"
#include "shell/text_draw.h"
#include "shell/web_pages.h"

namespace pc {

namespace {
constexpr double label_size = 20, label_width = 0.8, label_height = 30;  // pixels, of the width, pixels
// Fractions keep the tag in place on the button at any scale: a width of 400 puts it 160 pixels
// right of x.
constexpr double tag_dx = 0.4, tag_dy = -0.2;  // of the button's width and height
}  // namespace

void obj_btnOtherGames::on_create() {
  create_long("new_mnt/spr_btnOtherGames.png", "another_games", label_size, label_width, label_height,
              {.font_dx = 0.05, .font_dy = 3, .sprite_dx = 0.09});
}

void obj_btnOtherGames::handle_click() {
  rt::World& w = rt::world();
  // The room's name is sent along, so presses can be told apart by where they were made.
  send_event("new_mnt", "press", "other_games", w.room_name(w.room()));
  open_web_page("developer");
}

void obj_btnOtherGames::on_draw() {
  // The base draws first, so the tag lies on top of the button.
  obj_btn_long::on_draw();
  // The tag's height offset is measured from the sprite, so without one there is no tag.
  if (!rt::sprite_exists(sprite_index)) return;
  const double h = rt::sprite_get_height(sprite_index) * image_yscale;
  draw_text_centred(font0(), x + tag_dx * width(), y + tag_dy * h, "ADS", image_xscale / 2, image_yscale / 2,
                    rt::c_black);
}

}  // namespace pc
