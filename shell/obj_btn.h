// obj_btn.h: the button base. A touch receiver that shrinks to 0.9 of its resting
// scale while pressed, plays the click on an accepted press and runs its click,
// user event 15 handle_click, when the finger lifts less than 50 room pixels from
// where it went down (wherever that is: the lift need not lie over the button).
// In rm_race both points are taken relative to the camera view's top-left corner,
// so the camera's own movement during the press does not count.
// A press is refused while the button is pressed already, invisible, or behind a
// dimmer (a greater depth than the first obj_block found).
// Every button of the app derives from it, sets its sprite and size in its creation
// (after obj_btn::on_create, or through create_as) and overrides handle_click.
// Depends on: shell/mtObj.h, shell/obj_block.h, shell/sound.h (playClick),
// shell/sprites.h (self_draw), platform/core/view.h, platform/gfx (built-in sprites).
#pragma once

#include "shell/mtObj.h"

namespace pc {

// The user event that runs a button's click.
constexpr int ev_handle_click = 15;

class obj_btn : public mtObj {
  RT_OBJECT(obj_btn, mtObj)
 public:
  void on_create() override;
  void on_step() override;
  void on_room_end() override;
  void on_draw() override;
  void on_user(int n) override;  // 15: handle_click
  void on_mt_press() override;
  void on_mt_global_release() override;

  // The button's action; other objects run it as user event 15.
  virtual void handle_click() {}

  int md = 0;              // 1 from an accepted press until the finger lifts
  double press_x = 0;      // room pixels (relative to the view in rm_race)
  double press_y = 0;
  double normal_scl = 1;   // the resting scale

 protected:
  // The creation of a button that is its picture: the base's creation, then the
  // built-in sprite by name and the resting scale.
  void create_as(const char* sprite, double scale);
};

// Distance in room pixels below which a lift counts as a click.
constexpr double btn_click_distance = 50;

}  // namespace pc
