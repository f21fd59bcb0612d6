// obj_selector_btn.h: a button of the selector dialog (spr_btn_long, made at scale
// 0.9, one depth in front of the dialog; the button base gives it scale 1 from its
// first frame). Its label is its type's text in the current language (in to_load's
// while none is current), fitted once at creation.
//   "try_again":   offline: a notice (nothing while one is open); online: the
//                  dialog closes and the language is downloaded again.
//   "play_en":     the dialog closes and the game goes on in English.
//   "change_lang": no language is current; the grid is laid again; the dialog closes.
// Depends on: shell (obj_btn, label_fit, globals, debug_log, obj_start,
// obj_nointernet), text (lang_state, get_text, lang_room_actions, obj_loader,
// obj_lang_selector), platform/services.
#pragma once

#include <string>

#include "shell/obj_btn.h"

namespace pc {

class obj_selector_btn : public obj_btn {
  RT_OBJECT(obj_selector_btn, obj_btn)
 public:
  static constexpr int ev_make_label = 0;

  std::string type;     // "try_again", "play_en" or "change_lang"
  std::string text;     // the label's text
  double size = 0;      // the label's text size (pixels)
  int spr_text = -4;    // the label sprite

  void on_create() override;
  void on_destroy() override;
  void on_draw() override;
  void on_user(int n) override;  // 0 make_label, 15 the click
  void handle_click() override;

  void make_label();
};

}  // namespace pc
