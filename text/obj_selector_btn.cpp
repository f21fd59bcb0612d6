// obj_selector_btn.cpp: the selector dialog's buttons.
#include "text/obj_selector_btn.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "platform/text/text_sprite.h"
#include "shell/debug_log.h"
#include "shell/globals.h"
#include "shell/label_fit.h"
#include "shell/obj_nointernet.h"
#include "shell/obj_start.h"
#include "shell/sprites.h"
#include "text/get_text.h"
#include "text/lang_room_actions.h"
#include "text/lang_state.h"
#include "text/obj_lang_selector.h"
#include "text/obj_loader.h"

namespace pc {

namespace {
constexpr double creation_scale = 0.9;
constexpr double label_start_size = 40;  // pixels
constexpr double label_max_height = 40;  // pixels
// A sprite 320 pixels wide would leave the label 320 * 0.9 * 0.9 = 259.2 pixels.
constexpr double label_width = 0.9;      // of the button's width at its creation scale

void close_dialog() { rt::world().destroy_all<obj_lang_selector>(); }

// With no loader in the room the event is dropped silently.
void loader_event(int n) {
  rt::World& w = rt::world();
  if (obj_loader* l = w.first<obj_loader>()) w.user_event(l->id, n);
}
}  // namespace

void obj_selector_btn::on_create() {
  obj_btn::on_create();
  sprite_index = rt::sprite_builtin("spr_btn_long");
  image_xscale = image_yscale = creation_scale;
  text = "";
  size = 0;
}

void obj_selector_btn::on_destroy() {
  delete_sprite(spr_text);
  spr_text = rt::noone;
}

// Creation leaves the label unmade, so type must be set before ev_make_label is sent. The old
// sprite goes first, which lets the event be repeated without leaking one.
void obj_selector_btn::make_label() {
  delete_sprite(spr_text);
  text = get_text(type, current_mod == "XX" ? to_load : current_mod);
  const double width = rt::sprite_get_width(sprite_index) * creation_scale * label_width;
  FittedLabel l = label_fit(text, label_start_size, width, rt::text_tag_label, label_max_height, false);
  size = l.size;
  spr_text = l.spr;
}

void obj_selector_btn::on_user(int n) {
  if (n == ev_make_label)
    make_label();
  else
    obj_btn::on_user(n);
}

void obj_selector_btn::on_draw() {
  obj_btn::on_draw();
  // Drawn after the base, so it lies on top of the button, and at the button's current scale, so
  // it follows any change of size.
  if (spr_text != rt::noone)
    rt::draw_sprite_ext(spr_text, 0, x, y, image_xscale, image_yscale, 0, rt::c_black, 1);
}

void obj_selector_btn::handle_click() {
  const std::string t = type;  // the dialog's closing removes this button
  if (t == "try_again") {
    // Offline, the dialog stays open behind the notice and the button can be pressed again.
    if (internet_state == 0) {
      if (rt::world().any<obj_nointernet>()) return;
      sd("try again no internet!");
      open_nointernet_notice();
      return;
    }
    close_dialog();
    // Must be set before the event, since download_language_pack asks the service for to_load.
    // With no current language the device's own is tried.
    to_load = current_mod == "XX" ? rt::os_get_language() : current_mod;
    loader_event(obj_loader::ev_download_language_pack);
  } else if (t == "play_en") {
    close_dialog();
    chose_lang = 0;
    current_mod = "en";
    play_hello = 1;
    // While after_update is 1, build_language_grid does not put current_mod first; clearing it
    // lets a later grid begin with English.
    after_update = 0;
    store_language("en");
    after_lang_goto();
  } else if (t == "change_lang") {
    // Set before the event because the grid reads it: with "XX" the device locale leads, unless
    // newLang is set, and its tile may blink.
    current_mod = "XX";
    loader_event(obj_loader::ev_build_language_grid);
    close_dialog();
  }
}

}  // namespace pc
