/*
 * Turns a press on the confirm button into a short scale animation and runs the click only when
 * that animation ends. Pressing disables the other buttons, and both the animation's end and the
 * button's destruction enable them again. The click looks up the age window by id and either
 * finishes the gate with its accepted age or has it open the picker.
 */
#include "services/obj_age_input_confirm.h"

#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "services/obj_age_input_list.h"
#include "services/obj_age_input_window.h"
#include "services/send_event.h"
#include "shell/obj_start.h"
#include "shell/sprites.h"

namespace pc {

namespace {
constexpr int adult_age = 13;  // older than this is an adult for the network
void enable_buttons(const rt::Instance* except) {
  for (obj_btn* b : rt::world().all<obj_btn>())
    if (b != except) b->mt_enable = 1;
}
}  // namespace

void obj_age_input_confirm::on_create() {
  obj_btn::on_create();
  sprite_index = rt::sprite_builtin("spr_age_button");
}

obj_age_input_confirm::~obj_age_input_confirm() { delete_sprite(label); }

// Without this, a button destroyed in mid-animation would leave the others disabled.
void obj_age_input_confirm::on_destroy() { enable_buttons(nullptr); }

void obj_age_input_confirm::on_mt_press() {
  // A second press during the animation would take the shrunken scale as the new start scale.
  if (anim == 1) return;
  anim = 1;
  phase = 0;
  start_scale = image_xscale;
  end_scale = start_scale * 0.95;
  for (obj_btn* b : rt::world().all<obj_btn>())
    if (b != this) b->mt_enable = 0;
}

void obj_age_input_confirm::on_step() {
  if (anim != 1) return;
  ++phase;
  // Down to the end scale at half the phase, back up to the start scale at its end.
  const double p = static_cast<double>(phase) / anim_steps;
  // From scale 1, phase 5 gives k = 1 and scale 0.95, phase 10 gives k = 0 and scale 1.
  const double k = p <= 0.5 ? p / 0.5 : (1 - p) / 0.5;
  image_xscale = image_yscale = start_scale + (end_scale - start_scale) * k;
  if (phase >= anim_steps) {
    anim = 0;
    image_xscale = image_yscale = start_scale;
    enable_buttons(nullptr);
    handle_click();
  }
}

void obj_age_input_confirm::handle_click() {
  rt::World& w = rt::world();
  auto* win = w.find<obj_age_input_window>(window);
  if (!win) return;
  if (win->start == 0) {
    const int age = win->age;
    rt::IronSource_setAge(age);
    send_event("ads_counter", "age_gate", "age_input", age);
    // An age of 13 is reported as not adult, 14 as adult.
    send_event("ads_counter", "age_gate", "adult", age > adult_age);
    rt::audio_resume_all();
    after_lang_goto();
    // The window's on_destroy destroys this button too.
    w.destroy(win);
  } else if (!w.any<obj_age_input_list>()) {
    win->open_picker();
  }
}

void obj_age_input_confirm::on_draw() {
  self_draw(*this);
  if (label != rt::noone) rt::draw_sprite_ext(label, 0, x, y, image_xscale, image_yscale, 0, rt::c_black, 1);
}

}  // namespace pc
