// obj_exit.h: the menu's exit prompt (depth -100), made by the menu's creation code
// at (512, 304) and ended with the menu.
//
// Back key: dead for the first 3 seconds ("cant use back"), while a parental
// captcha is open, or while a download dialog or no-internet notice exists. The
// first press shows the prompt ("exit": "Press again to exit", yellow in a black
// rounded frame with a margin around it) over a black veil for one second and makes every touch receiver deaf; a second press within that second
// says a goodbye voice and ends the app when it ends (the prompt stays meanwhile);
// otherwise the prompt hides and the receivers hear again. Ending with its room, it
// gives the receivers back their hearing too.
// Depends on: mtObj.h (the receivers), obj_block.h (the kinds it clears), sound.h,
// sprites.h, globals.h, debug_log.h,
// text (get_text), platform/text/text_sprite.h, platform/core, platform/gfx,
// platform/input.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_exit : public rt::Instance {
  RT_OBJECT(obj_exit, rt::Instance)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_alarm(int n) override;  // 0 the prompt hides, 1 the back key comes alive
  void on_room_end() override;
  void on_draw() override;
  void on_user(int n) override;   // 0: quit_game

  // Ends the app (the goodbye voice's callback).
  void quit_game();

  int canUseBack = 0;   // 1 while the back key may act
  int sprite_text = -4; // the prompt's text, a white sprite

 private:
  void back_key();
};

}  // namespace pc
