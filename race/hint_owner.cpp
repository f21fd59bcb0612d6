// hint_owner.cpp: the hint pattern's steps taken by a hint's owner.
#include "race/hint_owner.h"

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "race/help.h"
#include "race/obj_help.h"
#include "race/obj_race_control.h"
#include "shell/sound.h"

namespace pc {

bool hint_on_screen() { return rt::world().any<obj_help>(); }

bool hint_hold_waits(rt::Instance& owner, double x, double y) {
  const rt::ViewState& v = rt::view_state();
  if (x >= v.view_x && x <= v.view_x + v.view_w && y >= v.view_y && y <= v.view_y + v.view_h) return false;
  owner.alarm[0] = 1;
  return true;
}

int hint_make(const rt::Instance& owner) {
  HintRequest q;
  q.target_x = q.end_x = owner.x;
  q.target_y = q.end_y = owner.y;
  q.target_obj = owner.id;
  q.click = q.on_target = q.destroy = 1;
  q.hold = 1;
  const int h = help_set(q);
  if (rt::Instance* i = rt::world().find(h)) i->depth = owner.depth - 10;
  return h;
}

void hint_follow(int help, double x, double y) {
  if (rt::Instance* h = rt::world().find(help)) {
    h->x = x;
    h->y = y;
  }
}

void hint_remove(int& help) {
  if (rt::Instance* h = rt::world().find(help)) rt::world().destroy(h);
  help = rt::noone;
}

void hint_voice(int& own_voice, int stream) {
  obj_race_control* rc = race_control();
  const bool own = own_voice != rt::noone && audio_playing(own_voice);
  const bool race = rc && rc->help_voice != rt::noone && audio_playing(rc->help_voice);
  if (own || race) return;
  own_voice = voice_play(1, stream);
  if (rc) rc->help_voice = own_voice;
}

void hint_voice_stop(int& own_voice) {
  if (own_voice != rt::noone && audio_playing(own_voice)) audio_stop(own_voice);
  own_voice = rt::noone;
}

}  // namespace pc
