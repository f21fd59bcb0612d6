// screen_cover.cpp: the cover protocol on the app controller. See screen_cover.h.
#include "shell/screen_cover.h"

#include <string>

#include "platform/core/handles.h"
#include "platform/core/world.h"
#include "platform/skeleton/skeleton.h"
#include "services/ad_common.h"
#include "services/mediation.h"
#include "services/obj_persistent_mediation.h"
#include "shell/globals.h"
#include "shell/obj_block_make.h"
#include "shell/obj_persistent_controller.h"
#include "shell/room_flow.h"

namespace pc {

namespace {

constexpr double guard_seconds = 6;

bool shows(const rt::Instance& self) { return rt::skeleton_is_sprite(self.sprite_index); }

void play(rt::Instance& self, const char* name, bool loop) {
  rt::skeleton_animation_set(self, name, loop);
}

// Puts the cover skeleton on the controller at "start"; false when there is none
// (or it cannot play "start"), and then the controller stays without a sprite.
bool begin(obj_persistent_controller& ctl) {
  if (!rt::skeleton_is_sprite(spr_screen_filler)) return false;
  ctl.sprite_index = spr_screen_filler;
  if (rt::skeleton_animation_set(ctl, "start", false)) return true;
  ctl.sprite_index = rt::noone;
  return false;
}

// Arms the guard and asks the ad manager to show its interstitial, and the AdMob
// manager too when one exists (the game makes none).
void ask_for_ad(ScreenCover& c) {
  c.inter_anm = 1;
  c.inter_tm = static_cast<int>(guard_seconds * rt::world().room_speed());
  rt::event_user(mediation_obj, obj_persistent_mediation::ev_show_interstitial);
  for (mediation* m : rt::world().all<mediation>()) rt::event_user(m->id, mediation::ev_show_interstitial);
}

}  // namespace

void cover_start_interstitial(obj_persistent_controller& ctl) {
  ScreenCover& c = ctl.cover;
  if (rt::instance_exists(c.anm_block)) rt::instance_destroy(c.anm_block);
  c.goto_room = rt::noone;
  if (!begin(ctl)) {
    // Nothing would ever end a cover that cannot play: no block to swallow touches.
    ask_for_ad(c);
    return;
  }
  rt::World& w = rt::world();
  c.anm_block = make_block(w.room_width() / 2.0, w.room_height() / 2.0, ctl.depth + 1, false);
}

void cover_start_room(obj_persistent_controller& ctl, int room) {
  ctl.cover.goto_room = room;
  if (begin(ctl)) return;
  ctl.cover.goto_room = rt::noone;
  room_goto_ext(room);
}

void cover_on_animation_end(obj_persistent_controller& ctl) {
  if (!shows(ctl)) return;
  ScreenCover& c = ctl.cover;
  const std::string ended = rt::skeleton_animation_ended(ctl);
  if (ended == "start") {
    // "idle" goes first, so an ad manager that answers at once with "end" is heard.
    play(ctl, "idle", true);
    if (c.goto_room != rt::noone)
      room_goto_ext(c.goto_room);
    else
      ask_for_ad(c);
  } else if (ended == "end") {
    c.inter_anm = 0;
    ctl.sprite_index = rt::noone;
    c.goto_room = rt::noone;
    if (rt::instance_exists(c.anm_block)) rt::instance_destroy(c.anm_block);
  }
}

void cover_step(obj_persistent_controller& ctl) {
  ScreenCover& c = ctl.cover;
  if (c.inter_anm == 1 && c.inter_tm > 0) {
    --c.inter_tm;
    if (c.inter_tm == 0) {
      ads_cover_ended_without_answer();
      cover_end(ctl);
    }
  }
}

void cover_room_start(obj_persistent_controller& ctl) {
  if (!shows(ctl) || rt::skeleton_animation_get(ctl) != "idle") return;
  // An idle interstitial cover still waits for the network's answer.
  if (ctl.cover.goto_room == rt::noone) ads_cover_ended_without_answer();
  cover_end(ctl);
}

void cover_end(obj_persistent_controller& ctl) {
  if (shows(ctl)) play(ctl, "end", false);
}

bool cover_shows(const obj_persistent_controller& ctl) { return shows(ctl); }

void screen_cover_interstitial() {
  if (auto* ctl = rt::world().first<obj_persistent_controller>()) cover_start_interstitial(*ctl);
}

void screen_cover_end() {
  if (auto* ctl = rt::world().first<obj_persistent_controller>()) cover_end(*ctl);
}

}  // namespace pc
