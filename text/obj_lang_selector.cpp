// obj_lang_selector.cpp: the selector dialog.
#include "text/obj_lang_selector.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "shell/obj_nointernet.h"
#include "shell/sprites.h"
#include "text/obj_selector_btn.h"

namespace pc {

namespace {
constexpr double frame_scale = 1.2;
constexpr double button_step = 80;  // room pixels between the buttons

// The buttons are instances of their own, so hiding the dialog does not hide them; their
// visibility is set separately.
void show_all(bool shown) {
  rt::world().each<obj_selector_btn>([shown](obj_selector_btn& b) { b.visible = shown; });
}
}  // namespace

void obj_lang_selector::on_create() {
  sprite_index = rt::sprite_builtin("spr_nointernetBG");
  image_xscale = image_yscale = frame_scale;
  rt::World& w = rt::world();
  const char* types[] = {"try_again", "play_en", "change_lang"};
  for (int i = 0; i < 3; ++i) {
    // The create call takes only a place and a depth, so the type is set afterwards, and the label
    // is asked for only once the type is known.
    auto* b = w.create<obj_selector_btn>(x, y + button_step * (i - 1), depth - 1);
    b->type = types[i];
    w.user_event(b->id, obj_selector_btn::ev_make_label);
  }
  // Set at creation as well, so that a dialog made under an open notice is hidden before its first
  // step.
  const bool shown = !w.any<obj_nointernet>();
  visible = shown;
  show_all(shown);
}

void obj_lang_selector::on_destroy() { rt::world().destroy_all<obj_selector_btn>(); }

// Checked every step, so the dialog comes back after the notice closes without the notice having
// to tell it.
void obj_lang_selector::on_step() {
  const bool shown = !rt::world().any<obj_nointernet>();
  visible = shown;
  show_all(shown);
}

void obj_lang_selector::on_room_end() { rt::world().destroy(this); }

void obj_lang_selector::on_draw() { self_draw(*this); }

}  // namespace pc
