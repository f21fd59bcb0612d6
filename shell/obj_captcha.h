// obj_captcha.h: the parental gate, an arithmetic question a small child cannot
// answer (3 + 4 = ?) with four digit buttons and one try, over its own dimmer.
// Made at the room's centre, depth -98, by the menu's parental button (type
// "Parental") and by the parental room's legal links (the opener sets "Terms" or
// "Privacy" right after making it). Every opener first tests captcha_opened, so at
// most one exists.
//
// A right digit closes it and acts by `type`: "Parental" passes the gate
// (after_capcha 1, the rating prompt at the next room start) and enters the
// parental room; "Terms" and "Privacy" open their web page. A wrong digit, the
// close button, the back key, a press on the dialog outside its unscaled half
// extents, a tap on the dimmer or the room's end close it with nothing done.
// Opened while the menu's exit prompt shows, it vanishes at once.
// Depends on: mtObj.h, obj_captcha_btn.h, obj_captcha_close_btn.h, obj_block.h,
// obj_exit.h, web_pages.h, room_flow.h, globals.h, game.h, platform/text/font.h,
// platform/gfx, platform/input.
#pragma once

#include <string>

#include "shell/mtObj.h"

namespace pc {

class obj_captcha : public mtObj {
  RT_OBJECT(obj_captcha, mtObj)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_room_end() override;
  void on_draw() override;
  void on_user(int n) override;  // 0 make_captcha_task, 1 accept_captcha, 2 close_captcha
  void on_mt_press() override;

  // The question and its four digit buttons.
  void make_captcha_task();
  // Closes the dialog, then does what `type` asks for.
  void accept_captcha();
  // Removes every digit and close button, then the dialog (its destroy takes the dimmer).
  void close_captcha();

  std::string type = "Parental";  // "Parental", "Terms" or "Privacy"
  int correct_numb = -1;          // the right answer; -1 until the task is made
  int num1 = 0, num2 = 0, sum = 0;
  std::string expr;               // "3 + 4 = ?"
  int block_obj = -4;             // its dimmer
};

constexpr int ev_make_captcha_task = 0;
constexpr int ev_accept_captcha = 1;
constexpr int ev_close_captcha = 2;

// Opens the gate at the room's centre with `type`; nothing while one is open.
void open_captcha(const std::string& type);

}  // namespace pc
