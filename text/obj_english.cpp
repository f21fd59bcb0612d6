// obj_english.cpp: the language tile.
#include "text/obj_english.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"
#include "shell/debug_log.h"
#include "shell/label_fit.h"
#include "shell/globals.h"
#include "shell/sprites.h"
#include "shell/text_draw.h"
#include "text/get_text.h"
#include "text/lang_room_actions.h"
#include "text/lang_state.h"
#include "text/obj_loader.h"
#include "text/text_widths.h"

namespace pc {

namespace {
constexpr double label_start_size = 20;   // pixels
constexpr double label_max_height = 60;   // pixels
constexpr double font_label_size = 15;    // game-font size at tile scale 1
constexpr double blink_speed = 0.0015;    // halo scale per frame
constexpr double blink_top = 1.1, blink_bottom = 1.02;  // of the tile's scale
constexpr double current_halo = 1.06;
constexpr double no_wifi_scale = 0.45;        // of the tile's scale
constexpr double mark_dx = 75, mark_dy = 15;  // the mark's centre, room pixels from the tile's
constexpr double rim = 12;                    // the tile's rim, at scale 1, kept clear of the label
constexpr double mark_gap = 5;                // room pixels between the label and the mark
constexpr int red = 0x0000FF, green = 0x00FF00;  // 0xBBGGRR

double width_of(const rt::Instance& i) { return rt::sprite_get_width(i.sprite_index) * i.image_xscale; }
double height_of(const rt::Instance& i) { return rt::sprite_get_height(i.sprite_index) * i.image_yscale; }

// Half the wider of the two marks, so that the label keeps its place when the
// connection comes or goes.
double mark_half_width(double tile_scale) {
  // The download icon is drawn at scale 1 whatever the tile's scale, so its width is taken as it
  // is; the no-Wi-Fi icon shrinks with the tile.
  const double dl = rt::sprite_get_width(rt::sprite_builtin("spr_dl"));
  const double no_wifi = rt::sprite_get_width(rt::sprite_builtin("spr_no_wifi")) * no_wifi_scale * tile_scale;
  return std::max(dl, no_wifi) / 2;
}
}  // namespace

// A ready tile has no mark, and on_draw takes noone as nothing to draw.
int obj_english::mark_sprite() const {
  if (ready != 0) return rt::noone;
  return rt::sprite_builtin(internet_state == 0 ? "spr_no_wifi" : "spr_dl");
}
double obj_english::mark_x() const { return x + mark_dx; }
double obj_english::mark_y() const { return y + mark_dy; }
double obj_english::mark_scale() const { return internet_state == 0 ? image_xscale * no_wifi_scale : 1; }

double obj_english::label_left() const { return x - width_of(*this) / 2 + rim * image_xscale; }
// Take a tile at x 500, 300 wide at scale 1, whose wider mark is 40. Without its pack the label
// ends at 575 - 20 - 5 = 550 and starts at 362, so it is 188 wide, centred on 456. With the pack
// it runs from 362 to 638, centred on the tile.
double obj_english::label_right() const {
  if (ready != 0) return x + width_of(*this) / 2 - rim * image_xscale;
  return mark_x() - mark_half_width(image_xscale) - mark_gap;
}
double obj_english::label_x() const { return (label_left() + label_right()) / 2; }
double obj_english::label_width() const { return label_right() - label_left(); }

// No label is made here: it depends on code, ready and the tile's scale, so these must be set
// before ev_make_label is sent.
void obj_english::on_create() {
  obj_btn::on_create();
  sprite_index = rt::sprite_builtin("spr_lang_tile");
  code = "en";
  ready = 0;
  blink = 0;
  backScale = 1;
  toUp = 1;
}

void obj_english::on_destroy() {
  delete_sprite(spr_text);
  spr_text = rt::noone;
}

// Can be called again after code, ready or the scale changes, since the old sprite is freed first.
void obj_english::make_label() {
  delete_sprite(spr_text);
  spr_text = rt::noone;
  // The game font draws its own scripts from the text table every frame.
  if (is_font_lang(code)) return;
  // The room width is divided by the tile's scale because on_draw multiplies by it again. At scale
  // 0.8 a room width of 120 is fitted as 150; the doubled sprite is up to 300 wide and, drawn at
  // 0.4, fills 120.
  spr_text = label_fit(get_text("language", code), label_start_size, label_width() / image_xscale,
                       rt::text_tag_label, label_max_height, true)
                 .spr;
}

void obj_english::on_user(int n) {
  if (n == ev_make_label)
    make_label();
  else
    obj_btn::on_user(n);
}

// The halo's limits follow the tile's scale. At scale 1 it grows from 1 by 0.0015 a frame, passes
// 1.1 after 67 frames, then swings between about 1.02 and 1.1.
void obj_english::on_step() {
  obj_btn::on_step();
  if (blink != 1) return;
  if (toUp == 1) {
    backScale += blink_speed;
    if (backScale > blink_top * image_xscale) toUp = 0;
  } else {
    backScale -= blink_speed;
    if (backScale < blink_bottom * image_xscale) toUp = 1;
  }
}

// Halos are drawn before the tile, slightly larger, so that only their edge shows around it. Each
// shader is reset at once so that it does not colour what follows.
void obj_english::on_draw() {
  const int colf = rt::shader_get("shd_colf");
  if (blink == 1) {
    rt::shader_set(colf);
    rt::draw_sprite_ext(sprite_index, 0, x, y, backScale, backScale, 0, red, 0.5);
    rt::shader_reset();
  }
  if (code == current_mod) {
    rt::shader_set(colf);
    rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale * current_halo, image_yscale * current_halo, 0,
                        green, 1);
    rt::shader_reset();
  }
  // The grey tile is drawn here in place of the base button's drawing, as the shader has to be set
  // around it.
  if (internet_state == 0 && ready == 0) {
    rt::shader_set(rt::shader_get("shd_desaturateL"));
    rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, rt::c_white, 1);
    rt::shader_reset();
  } else {
    obj_btn::on_draw();
  }

  if (is_font_lang(code)) {
    const int halign = rt::draw_get_halign();
    rt::draw_set_halign(rt::fa_center);
    draw_text_spec(label_x(), y, get_text("language", code), font_label_size * image_yscale, label_width(), 0,
                   rt::c_black);
    rt::draw_set_halign(halign);
  } else if (spr_text != rt::noone) {
    // Made at twice the fitted size: drawn at half the tile's scale.
    rt::draw_sprite_ext(spr_text, 0, label_x(), y, image_xscale / 2, image_yscale / 2, 0, rt::c_black, 1);
  }

  if (const int mark = mark_sprite(); mark != rt::noone)
    rt::draw_sprite_ext(mark, 0, mark_x(), mark_y(), mark_scale(), mark_scale(), 0, rt::c_white, 1);
  if (newLang == code)
    rt::draw_sprite_ext(rt::sprite_builtin("spr_new_game"), 0, x - width_of(*this) / 2,
                        y - 0.3 * height_of(*this), 0.7, 0.7, 30, rt::c_white, 1);
}

// The tap has three outcomes: take a ready language and leave the room, explain that there is no
// connection, or hand the download to the loader.
void obj_english::handle_click() {
  const std::string tapped = code;  // the tile may be removed on the way
  rt::World& w = rt::world();
  if (ready == 1) {
    chose_lang = 0;
    // Compared before current_mod is overwritten, otherwise the two would match on every tap and
    // play_hello would stay 0.
    play_hello = tapped == current_mod ? 0 : 1;
    current_mod = tapped;
    store_language(tapped);
    w.each<obj_btn>([](obj_btn& b) { b.mt_enable = 1; });
    leave_language_room();
  } else if (internet_state == 0) {
    sd("obj_en no internet!");
    // The tapped language becomes current but is not written to settings.ini here. Removing the
    // tiles removes this one too, so the lines below use the copy and no member.
    if (chose_lang == 1) {
      current_mod = tapped;
      remove_language_tiles();
      open_lang_selector();
    }
    play_download_voice(tapped);
    open_nointernet_notice();
  } else {
    // The event carries no language code, so to_load must be set before it is sent. With no loader
    // in the room nothing starts.
    stop_download_voice();
    to_load = tapped;
    dlog("to load: " + tapped);
    if (obj_loader* l = w.first<obj_loader>()) w.user_event(l->id, obj_loader::ev_download_language_pack);
  }
}

}  // namespace pc
