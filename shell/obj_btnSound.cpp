// obj_btnSound.cpp: the parental room's sound switch.
#include "shell/obj_btnSound.h"

#include "platform/gfx/gfx.h"
#include "shell/globals.h"
#include "shell/long_button.h"
#include "shell/settings_file.h"
#include "shell/sprites.h"

namespace pc {

namespace {
constexpr double label_size = 20;                        // pixels, the start
constexpr double label_width = 0.9, label_height = 0.6;  // of the button's width and height
}  // namespace

void obj_btnSound::on_create() {
  create_as("spr_btn_long", 1);
  spr_icon = add_sprite("new_mnt/spr_btnSound.png");
  const double max_height = rt::sprite_exists(sprite_index) ? rt::sprite_get_height(sprite_index) * label_height : 0;
  spr_text = long_button_label(*this, "sound", label_size, label_width, max_height);
}

void obj_btnSound::on_destroy() {
  delete_sprite(spr_icon);
  delete_sprite(spr_text);
  spr_icon = spr_text = rt::noone;
}

bool obj_btnSound::grey() const { return sound == 0; }

void obj_btnSound::on_draw() {
  draw_button_picture(*this, grey());
  draw_long_button_face(*this, spr_icon, "sound", spr_text);
}

void obj_btnSound::handle_click() {
  sound = 1 - sound;
  write_switch_setting("sound", sound);
}

}  // namespace pc
