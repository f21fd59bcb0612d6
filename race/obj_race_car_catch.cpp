// obj_race_car_catch.cpp: the car's part in the chase: taking a robber within
// reach, the boost's start, the unloading of its prisoners at the station, the
// level's end and the tutorial's scripted second level.
// Depends on: obj_race_car.h and the headers named there, obj_race_handcuffs.h,
// obj_race_p_station.h, obj_race_progress.h, services/obj_persistent_mediation.h.
#include <cmath>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_handcuffs.h"
#include "race/obj_race_p_station.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "services/mediation.h"
#include "services/obj_persistent_mediation.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace pc {

namespace {

// Measured in room pixels as a straight line, so a robber 96 across and 128 down is exactly 160
// away and still counts as within reach.
constexpr double catch_reach = 160;  // between the car's and the robber's origins
constexpr int inter_every = 3;       // levels between interstitial requests

}  // namespace

// drive_step calls this on each step that is not frozen, so a freeze also halts the wait between
// catches.
void obj_race_car::check_catch() {
  if (catch_counter > 0) {
    catch_counter -= 1;
    return;
  }
  auto& w = rt::world();
  for (obj_race_robber* r : w.all<obj_race_robber>()) {
    // The loop takes the first robber that passes both tests, not the nearest one, then returns.
    if (!r->can_be_catched() || std::hypot(r->x - x, r->y - y) > catch_reach) continue;
    r->set_catched();
    if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "idle2");
    const obj_race_control* rc = race_control();
    // Lower depths draw in front, so with depth_robber at -16 the handcuffs go to -17, just over
    // the robbers.
    const int d = rc ? rc->depth_robber - 1 : depth - 1;
    auto* h = w.create<obj_race_handcuffs>(window_x, window_y, d);
    h->rob = r->id;
    catch_counter = catch_timer;
    // Both fields are cleared together: on_step drops the boosted flag only while boost_counter is
    // running down, so a zero counter alone would leave the boost on.
    boost_counter = 0;
    boosted = 0;
    return;
  }
}

void obj_race_car::start_boost() {
  if (brocken != 0 || robber_finded != 1) return;
  boosted = 1;
  // A start during a running boost refills the countdown to its full length; it does not add to
  // it.
  boost_counter = boost_timer;
}

// ---- the station ---------------------------------------------------------------------

void obj_race_car::station_step() {
  // Until end_level clears stop, this runs each unfrozen step: one call unloads or waits, and the
  // first call that finds the list empty ends the level.
  if (stop != 1 || grounded != 1) return;
  if (rt::ds_list_exists(catched_lst) && rt::ds_list_size(catched_lst) > 0) {
    unload_robber();
    return;
  }
  end_level();
}

void obj_race_car::unload_robber() {
  // The wait is counted down here, so no robber appears until it has run out.
  if (robber_fly_counter > 0) {
    robber_fly_counter -= 1;
    return;
  }
  auto& w = rt::world();
  const obj_race_control* rc = race_control();
  const double rx = window_x + 20, ry = window_y + 30;
  auto* r = w.create<obj_race_robber>(rx, ry, rc ? rc->depth_robber : depth);
  // It flies from the window, not from the road it was seated on.
  r->x = rx;
  r->y = ry;
  r->image_xscale = -r->image_xscale;
  r->house_x = house_x - 100;
  r->house_y = house_y - 100;
  r->state = obj_race_robber::st_to_house;
  r->perc = 0;
  // Entry 0 picks the skin and is deleted at the end of this method, so the next call finds the
  // following prisoner there.
  const int lvl = static_cast<int>(rt::ds_list_find_value(catched_lst, 0).num());
  if (r->sprite_index != rt::noone) {
    rt::skeleton_skin_set(*r, "robber_" + std::to_string(lvl));
    rt::skeleton_animation_set(*r, "floating");
  }
  const obj_race_progress* bar = w.first<obj_race_progress>();
  // The floor of 1 keeps the division below from dividing by zero. Higher levels unload faster: a
  // 30-frame timer gives 30 frames at level 1 and 10 at level 3.
  const int level = bar ? std::max(bar->lvl_cur, 1) : 1;
  robber_fly_counter = robber_fly_timer / level;
  rt::ds_list_delete(catched_lst, 0);
}

void obj_race_car::end_level() {
  auto& w = rt::world();
  // The car drives on.
  if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "idle3");
  for (int j : {backWheel_j, abackWheel_j})
    if (j != rt::noone) rt::physics_joint_motor_enable(j, true);
  to_house = 0;
  // drive_step zeroes the horizontal speed while stop is 1, so the car cannot leave until this is
  // cleared. It also keeps station_step from ending the level again on the next step.
  stop = 0;
  obj_race_progress* bar = w.first<obj_race_progress>();
  if (bar) bar->level_up();
  for (obj_race_p_station* s : w.all<obj_race_p_station>()) s->close();
  obj_race_control* rc = race_control();
  if (rc) {
    rc->to_house = 0;
    sound_play(1, rc->loaded_fanfara);
    // Requests left over from the finished level are dropped before the tutorial script below sets
    // its own.
    rc->create_robber = rc->need_escape = rc->create_flash = rc->on_platform = 0;
    rc->in_tonel = rc->tonel_left = rc->create_samokat = rc->create_tramp = 0;
    rc->create_byaka = rc->create_fence = 0;
  }
  // Read after level_up, so the checks below use the level now beginning. Without a progress bar
  // it counts as 1, which asks for no interstitial.
  const int level = bar ? bar->lvl_cur : 1;
  // While the tutorial flag is set on entry, the counters below are not drawn anew, even at the
  // level end that clears the flag.
  if (race_tutorial == 1) {
    if (level == 2 && rc) lay_tutorial_road(*rc);
    if (level == 3) race_tutorial = 0;
  } else if (rc) {
    rc->bridge_counter = rc->bridge_timer.draw();
    rc->tonel_counter = rc->tonel_timer.draw();
    rc->platform_counter = rc->platform_timer.draw();
    rc->robber_create_counter = rc->robber_create_range.draw();
    rc->samokat_create_counter = rc->samokat_create_range.draw();
    rc->tramp_create_counter = rc->tramp_create_range.draw();
    rc->flash_create_counter = rc->flash_create_timer;
    rc->byaka_create_counter = 2;
    rc->fence_create_counter = 8;
  }
  if (level % inter_every == 0) {
    rt::event_user(mediation_obj, obj_persistent_mediation::ev_request_interstitial);
    for (mediation* m : rt::world().all<mediation>()) rt::event_user(m->id, mediation::ev_request_interstitial);
  }
}

// The second level of the tutorial: robbers, a boost, obstacles, two tunnels, a
// platform, a bridge and a ramp, laid at once at the end of the road so far.
void obj_race_car::lay_tutorial_road(obj_race_control& rc) {
  enum Lay { piece, tunnel_step, platform, bridge };
  enum Ask { none, robber, flash, byaka1, byaka3, tunnel, tramp };
  // Each row first makes its request, then lays its n parts, so the request is already set when
  // the first part is laid. The last row lays nothing and leaves its request standing for road
  // laid later.
  static constexpr struct {
    Ask ask;
    Lay lay;
    int n;
  } script[] = {
      {robber, piece, 1}, {flash, piece, 5},  {robber, piece, 2},     {byaka3, piece, 8},
      {robber, piece, 2}, {tunnel, tunnel_step, 5}, {robber, piece, 1}, {none, platform, 1},
      {robber, piece, 2}, {none, bridge, 1},  {robber, piece, 1},     {byaka1, piece, 1},
      {tramp, piece, 7},  {robber, piece, 2}, {tunnel, tunnel_step, 5}, {none, piece, 3},
      {robber, piece, 2}, {byaka3, piece, 0},
  };
  for (const auto& s : script) {
    switch (s.ask) {
      case robber: rc.create_robber = 1; break;
      case flash: rc.create_flash = 1; break;
      // Obstacle requests add to what is still pending, while the other requests overwrite their
      // field.
      case byaka1: rc.create_byaka += 1; break;
      case byaka3: rc.create_byaka += 3; break;
      // Matches the five tunnel steps that each tunnel row lays.
      case tunnel: rc.tonel_left = 5; break;
      case tramp: rc.create_tramp = 1; break;
      case none: break;
    }
    for (int i = 0; i < s.n; ++i) {
      switch (s.lay) {
        case piece: rc.lay_ground_piece(); break;
        case tunnel_step: rc.lay_tunnel_step(); break;
        case platform: rc.lay_platform(); break;
        case bridge: rc.lay_bridge(); break;
      }
    }
  }
}

}  // namespace pc
