// obj_exit.cpp: the exit prompt.
// Depends on: obj_exit.h and the headers named there.
#include "shell/obj_exit.h"

#include <string>

#include "platform/core/app_control.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/text/text_sprite.h"
#include "shell/debug_log.h"
#include "shell/globals.h"
#include "shell/mtObj.h"
#include "shell/obj_block.h"
#include "shell/obj_nointernet.h"
#include "shell/obj_progressbar.h"
#include "shell/sound.h"
#include "shell/sprites.h"
#include "text/get_text.h"

namespace pc {

namespace {

constexpr double wait_seconds = 3;   // before the back key acts at all
constexpr double shown_seconds = 1;  // the prompt, waiting for the second press
constexpr double text_size = 25;     // pixels
// The rounded frame stands this far out from the text sprite on each side, so that
// the text of every language has black around it (room pixels).
constexpr double frame_margin_x = 28, frame_margin_y = 14;
constexpr double frame_radius = 20;  // room pixels
constexpr double veil_alpha = 0.5;

int seconds(double s) { return static_cast<int>(s * rt::world().room_speed()); }

void enable_all_receivers(int enable) {
  rt::world().each<mtObj>([enable](mtObj& r) { r.mt_enable = enable; });
}

}  // namespace

void obj_exit::on_create() {
  depth = -100;
  visible = false;
  canUseBack = 0;
  alarm[1] = seconds(wait_seconds);
  sprite_text = rt::text_sprite(get_text("exit"), text_size, 0, rt::text_tag_label);
}

void obj_exit::on_destroy() {
  delete_sprite(sprite_text);
  sprite_text = rt::noone;
  // Shown (or saying goodbye) the receivers are deaf: the next room must not
  // inherit that, persistent receivers above all.
  if (visible) enable_all_receivers(1);
}

void obj_exit::on_room_end() { rt::world().destroy(this); }

void obj_exit::on_step() {
  if (rt::keyboard_check_pressed(rt::vk_back)) back_key();
}

void obj_exit::back_key() {
  if (captcha_opened == 1) return;
  if (canUseBack == 0) {
    sd("cant use back");
    return;
  }
  if (rt::world().any<obj_progressbar>() || rt::world().any<obj_nointernet>()) return;
  if (!visible) {
    visible = true;
    alarm[0] = seconds(shown_seconds);
    enable_all_receivers(0);
    // No race hint stays over the prompt: the hints are the kinds every dimmer
    // clears, registered by the race (the shell knows none of its objects).
    block_clear_kinds();
    return;
  }
  alarm[0] = -1;
  const std::string voice = "common/good_bye_" + std::to_string(rt::irandom_range(1, 3));
  voice_play(0, voice, 0, SoundCallback::instance(id, 0));
  canUseBack = 0;
}

void obj_exit::on_alarm(int n) {
  if (n == 0) {
    visible = false;
    enable_all_receivers(1);
  } else if (n == 1) {
    canUseBack = 1;
  }
}

void obj_exit::on_user(int n) {
  if (n == 0) quit_game();
}

void obj_exit::quit_game() { rt::game_end(); }

void obj_exit::on_draw() {
  const int colour = rt::draw_get_colour();
  const double alpha = rt::draw_get_alpha();
  rt::draw_set_colour(rt::c_black);
  rt::draw_set_alpha(veil_alpha);
  rt::draw_rectangle(deltaW - 1, deltaH - 1, deltaW + game_w + 1, deltaH + game_h + 1, false);
  rt::draw_set_alpha(1);
  if (rt::sprite_exists(sprite_text)) {
    const double hw = rt::sprite_get_width(sprite_text) / 2.0 + frame_margin_x;
    const double hh = rt::sprite_get_height(sprite_text) / 2.0 + frame_margin_y;
    rt::draw_roundrect_ext(xstart - hw, ystart - hh, xstart + hw, ystart + hh, frame_radius,
                           frame_radius, false);
    rt::draw_sprite_ext(sprite_text, 0, xstart, ystart, 1, 1, 0, rt::make_colour_rgb(255, 255, 0), 1);
  }
  rt::draw_set_alpha(alpha);
  rt::draw_set_colour(colour);
}

}  // namespace pc
