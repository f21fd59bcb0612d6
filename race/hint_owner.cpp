// hint_owner.cpp: the hint pattern's steps taken by a hint's owner.
#include "race/hint_owner.h"

#include <cmath>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "race/help.h"
#include "race/obj_help.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace pc {

// Shows, voices and removes the one-tap hint of a race object. hint_timer_arm sets the owner's
// alarm 0 once the car is in range; hint_timer_due then makes the hint, may speak its voice, and
// freezes the race for the tutorial's first one. The hint and voice handles stay with the owner
// and come in by reference, and a hint is looked up by handle at each use because it destroys
// itself after its cycle.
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
  // One frame before the fade-in; the default of -1 would delay the hand by 6 s.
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
  // Either voice still playing blocks a new one, so two owners' hints don't talk over each other.
  if (own || race) return;
  own_voice = voice_play(1, stream);
  if (rc) rc->help_voice = own_voice;
}

void hint_voice_stop(int& own_voice) {
  if (own_voice != rt::noone && audio_playing(own_voice)) audio_stop(own_voice);
  own_voice = rt::noone;
}

namespace {

constexpr double hint_retry = 3;    // seconds, while another hint shows
constexpr double freeze_retry = 8;  // seconds, while the tutorial waits for the tap

int seconds(double s) { return static_cast<int>(std::lround(s * rt::world().room_speed())); }

}  // namespace

void hint_timer_arm(rt::Instance& owner, const obj_race_car* car, const HintTimer& t) {
  if (!car) return;
  const double d = std::hypot(car->x - owner.x, car->y - owner.y);
  if (d > t.near && d < t.far_share * rt::world().room_width()) owner.alarm[0] = 1;
}

void hint_timer_due(rt::Instance& owner, const obj_race_car* car, const HintTimer& t, int cnt,
                    obj_race_control* rc, int obj_race_control::*voice, int& helped, int& help,
                    int& help_voice) {
  // The lead is signed: with lead 300, an owner at 1000 and a car at 800 give 200 and no hint, and
  // an owner already passed gives a negative number.
  if (!car || car->stop == 1 || car->robber_finded == 0 || owner.x - car->x < t.lead) return;
  const bool tutorial = race_tutorial == 1;
  const double fx = owner.x + t.freeze_dx, fy = owner.y + t.freeze_dy;
  // Tested before helped is set, so a waiting frame leaves the owner's state as it was.
  if (tutorial && cnt == 0 && hint_hold_waits(owner, fx, fy)) return;
  helped = 1;
  // The tutorial's first hint doesn't wait for other hints: hint_make clears them.
  if ((tutorial && cnt == 0) || !hint_on_screen()) {
    help = hint_make(owner);
    if (rc && (cnt == 0 || (tutorial && cnt == 1))) hint_voice(help_voice, rc->*voice);
  } else {
    owner.alarm[0] = seconds(hint_retry);
  }
  if (tutorial && cnt == 0) {
    scr_pause_for_help(fx, fy);
    // Replaces any earlier alarm; while cnt stays 0 the hint is made anew each time.
    owner.alarm[0] = seconds(freeze_retry);
  }
}

}  // namespace pc
