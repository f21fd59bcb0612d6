// obj_btnHome.h: the corner button at the visible area's top-right corner (depth
// -50): pause in the race (spr_btnPause), back in the language room (spr_btnBack),
// home in the parental settings room (spr_btnHome). The back key does its click.
// Made by the creation code of rm_race, rm_langSel and rm_pc_new at
// (deltaW + game_w - 42, deltaH + 42); in the race the race controller moves it
// with the camera. In the language room during the start flow (after_update 1) it
// removes itself at once.
// Click: while a language download runs, only cancel it; else rm_langSel goes to
// room 1 without the rating prompt, rm_pc_new to the menu, any other room pauses.
// Presses are refused while the screen cover shows; the back key is refused while
// a no-internet notice (or a kind registered with btnHome_back_blocked_by) exists,
// or while the button is invisible.
// Depends on: obj_btn.h, obj_nointernet.h, obj_persistent_controller.h
// (screen_cover.h), room_flow.h, pause.h, globals.h, text (lang_state,
// lang_download), platform/services (remote_assets_cancel), platform/input.
#pragma once

#include "shell/obj_btn.h"

namespace rt {
struct Kind;
}

namespace pc {

class obj_btnHome : public obj_btn {
  RT_OBJECT(obj_btnHome, obj_btn)
 public:
  void on_create() override;
  void on_step() override;
  void on_room_start() override;
  void on_mt_press() override;
  void handle_click() override;
};

// The corner button's sprite in a room (a built-in sprite; -4 when it is missing).
int btnHome_sprite(int room);

// While an instance of `kind` exists, the back key leaves the corner button alone
// (the download dialog registers here). Registering again changes nothing.
void btnHome_back_blocked_by(const rt::Kind& kind);

}  // namespace pc
