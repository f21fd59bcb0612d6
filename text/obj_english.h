// obj_english.h: one tile of the language room's grid (made only by the loader's
// build_language_grid, depth -100), showing one language's own name.
// A tap takes the language when its voice pack is on the device; offline it plays
// the "download" voice with a notice (while a language must still be chosen the
// grid gives way to the selector dialog); online it starts the pack's download.
// Drawing: a red pulsing halo when it invites a tap, a green one for the current
// language, grey offline without its pack, the label, and the new-language badge.
// A tile without its pack carries a mark at its right end, the no-Wi-Fi icon
// offline and the download icon online; its label then stands centred in the part
// of the tile left of the mark, so that the mark never covers it.
// Depends on: shell (obj_btn, label_fit, text_draw, globals, debug_log),
// text (lang_state, get_text, text_widths, lang_room_actions, obj_loader),
// platform/gfx.
#pragma once

#include <string>

#include "shell/obj_btn.h"

namespace pc {

class obj_english : public obj_btn {
  RT_OBJECT(obj_english, obj_btn)
 public:
  static constexpr int ev_make_label = 0;

  std::string code = "en";  // the tile's language
  int ready = 0;            // 1 when the language's pack is on the device
  int blink = 0;            // 1: the tile pulses to invite a tap
  double backScale = 1;     // scale of the pulsing halo
  int toUp = 1;             // 1 while the halo grows
  int spr_text = -4;        // the name as a sprite (scripts the game font lacks), doubled

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;  // 0 make_label, 15 the tap
  void handle_click() override;

  void make_label();

  // The status mark (spr_no_wifi offline, spr_dl online, for a missing pack; -4
  // for none), its centre (room pixels) and its scale.
  int mark_sprite() const;
  double mark_x() const;
  double mark_y() const;
  double mark_scale() const;
  // The room x the label is centred on and the width it is fitted or wrapped to
  // (room pixels, at the tile's present scale): inside the tile's rim, and left
  // of the mark when there is one.
  double label_x() const;
  double label_width() const;

 private:
  double label_left() const;
  double label_right() const;
};

}  // namespace pc
