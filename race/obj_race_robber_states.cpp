// obj_race_robber_states.cpp: a robber's life: its level and speeds, the states it
// runs through (start, run, helicopter, escape hatch, throw, pulled into the car,
// scooter, flight to the station, run away), the escape choice, the ends of its
// animations and what its destruction leaves behind.
#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_copter.h"
#include "race/obj_race_handcuffs.h"
#include "race/obj_race_samokat.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_luke.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_star.h"
#include "race/obj_race_tonnel_luke.h"
#include "race/random_insp.h"
#include "shell/debug_log.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace pc {

namespace {

constexpr double throw_reach = 40;       // a running robber throws this near (pixels)
constexpr double ride_throw_reach = 20;  // a riding one when x differ by less
constexpr double samokat_reach = 70;     // it reaches its scooter this near
constexpr double window_reach = 40;      // pulled in this near the car window
// Farthest distance to the nearest ground piece at which an escape can still be decided.
constexpr double escape_piece_reach = 300;
// Horizontal distance within which a tunnel lid keeps a robber from escaping while the car is in
// the tunnel.
constexpr double tunnel_lid_reach = 800;

int fps() { return rt::world().room_speed(); }

double dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// The robber level range for a progress level.
void level_range(int lvl_cur, int& lo, int& hi) {
  // Both tables are indexed by the progress level clamped to 1..8, so out-of-range levels use the
  // end entries. Level 7 gives index 6 and the range 2 to 4. Each low must stay at or below its
  // high.
  static constexpr int lows[] = {1, 1, 1, 1, 2, 2, 2, 3};
  static constexpr int highs[] = {1, 2, 2, 3, 3, 3, 4, 4};
  const int i = std::clamp(lvl_cur, 1, 8) - 1;
  lo = lows[i];
  hi = highs[i];
}

// The height of the flight to the station between its start (0) and the house (1).
double flight_curve(double p) {
  // Smoothstep: slow at both ends and steepest in the middle. A p of 0.25 gives 0.0625 * 2.5 =
  // 0.156, and 0.5 gives 0.5.
  p = std::clamp(p, 0.0, 1.0);
  return p * p * (3 - 2 * p);
}

}  // namespace

void obj_race_robber::init_states() {
  auto& w = rt::world();
  const obj_race_progress* bar = w.first<obj_race_progress>();
  int lo, hi;
  level_range(bar ? bar->lvl_cur : 1, lo, hi);
  robber_lvl = std::clamp(rt::irandom_range(lo, hi), 1, 4);
  normal_speed = 7 + 0.2 * (robber_lvl - 1);
  mspeed = normal_speed;
  samokat_speed = 1.8 * normal_speed;
  speed_fade = 0.005 / std::sqrt(static_cast<double>(robber_lvl));
  // Timers are held in frames, since the step methods take off one per call.
  escape_timer = 20 * fps();
  samokat_timer = (6 + robber_lvl) * fps();
  if (const obj_race_car* car = w.first<obj_race_car>()) police = car->id;
  if (sprite_index != rt::noone) rt::skeleton_skin_set(*this, "robber_" + std::to_string(robber_lvl));
}

// A robber already caught, at its helicopter, on its way to the station or dropping through a
// hatch is out of reach. With no sprite there is no animation to ask about, so only the first
// three conditions count.
bool obj_race_robber::can_be_catched() const {
  if (catched == 1 || state == st_copter || state == st_to_house) return false;
  return sprite_index == rt::noone || rt::skeleton_animation_get(*this) != "hatch_drop";
}

// ---- the step ------------------------------------------------------------------------

void obj_race_robber::on_step() {
  // Comes before the early returns, so it runs on paused frames too.
  follow_ground();
  obj_race_control* rc = race_control();
  if (!rc) return;
  auto& w = rt::world();
  // Too far ahead of the view: the robber's state, timers and position stand still until the
  // camera comes closer.
  if (x > rc->cam_x + rc->cam_w + idle_beyond) return;
  // Gone first, so that the request for its successor does not count it among the
  // four robbers at most.
  if (x < rc->cam_x - cull_behind) {
    w.destroy(this);
    rc->request_robber();
    return;
  }
  if (rc->pause == 1) {
    image_speed = 0;
    return;
  }
  // False means the robber has just been destroyed and its sounds stopped, so nothing more may be
  // done with it this frame.
  if (!step_state()) return;
  // Louder the nearer it is to the middle of the view.
  const double g = 1 - std::min(std::abs(x - (rc->cam_x + game_w / 2)) / (0.8 * game_w), 1.0);
  for (int snd : {snd_run, snd_throw, snd_samokat_take, snd_samokat, snd_samokat_throw})
    if (snd != rt::noone) audio_gain(snd, g, 0);
}

bool obj_race_robber::step_state() {
  // A handler that may destroy the robber returns false when it has done so. A state without a
  // handler does nothing and counts as alive.
  switch (state) {
    case st_start: return step_start();
    case st_run: step_run(); return true;
    case st_copter: step_copter(); return true;
    case st_to_luke: return step_to_luke();
    case st_throw: step_throw(); return true;
    case st_pulled: return step_pulled();
    case st_samokat: step_samokat(); return true;
    case st_to_house: return step_to_house();
    case st_run_away: return step_run_away();
    default: return true;
  }
}

bool obj_race_robber::step_start() {
  obj_race_control* rc = race_control();
  auto& w = rt::world();
  // An image_speed of 0 means the start has not been triggered yet. Once it is set, this method
  // only waits, and the end of the start animation moves the robber on to st_run. The trigger is
  // 50 pixels inside the right edge of the view.
  if (image_speed != 0 || x >= rc->cam_x + rc->cam_w - 50) return true;
  escape_counter = escape_timer;
  if (first_start == 1) {
    if (tutor_wait > 0) {
      // The wait counts down only once the robber is in view, because of the return above.
      tutor_wait -= 1;
    } else {
      image_speed = 1;
      if (rt::Instance* b = w.find(bankomat)) b->image_speed = 1;
      snd_bankomat = sound_play(1, rc->loaded_robber_bankomat);
    }
  } else {
    // The robber and its manhole get the same animation speed, so that the jump and the lid stay
    // together.
    image_speed = race_tutorial == 1 ? 2 : 1;
    obj_race_luke* l = w.find<obj_race_luke>(luke);
    if (!l) {
      // Its manhole has gone: it never comes out, and asks for no other robber.
      w.destroy(this);
      return false;
    }
    l->snd_open = sound_play(1, rc->loaded_luke_open);
    l->image_speed = race_tutorial == 1 ? 2 : 1;
  }
  // The robber sets off at one and a half times its normal speed, and step_run wears the surplus
  // down. At level 1 that is 10.5 falling to 7 by 0.005 a frame, about 700 frames.
  mspeed = 1.5 * normal_speed;
  return true;
}

// Shared by running and riding robbers; the animation name decides which state on_animation_end
// returns to. The object leaves the hand 0.3 seconds in, 18 frames at a room speed of 60, when
// step_throw has counted throw_byaka down.
void obj_race_robber::start_throw(const char* anim) {
  const obj_race_control* rc = race_control();
  snd_throw = sound_play(1, rc->loaded_robber_throw);
  throw_byaka = static_cast<int>(std::lround(0.3 * fps()));
  if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, anim);
  image_speed = 1;
  state = st_throw;
}

void obj_race_robber::step_run() {
  const obj_race_control* rc = race_control();
  auto& w = rt::world();
  if (snd_run == rt::noone) snd_run = sound_play(1, rc->loaded_robber_run, 1);
  audio_stop_forget(snd_samokat);
  // After throwing the scooter away the robber is already in st_run, but it stands still until
  // that animation ends and on_animation_end starts "run".
  const bool standing = sprite_index != rt::noone && rt::skeleton_animation_get(*this) == "samokat_throw";
  if (!standing) {
    x += mspeed;
    // The legs quicken twice as much as the body: at 1.5 times normal speed the animation plays at
    // 2, at normal speed at 1.
    image_speed = 1 + 2 * (mspeed / normal_speed - 1);
    if (mspeed > normal_speed) mspeed -= speed_fade;
  }
  put_on_road();
  if (catched == 0) {
    const obj_race_byaka* b = w.find<obj_race_byaka>(byaka);
    if (b && dist(x, y, b->x, b->y) < throw_reach) start_throw("oborot");
  }
  const obj_race_car* car = w.find<obj_race_car>(police);
  if (race_tutorial == 0 && catched == 0 && car && x > car->x && y > car->y - 200 && escape_counter > 0) {
    // Counts only frames in which the robber is ahead of the car and less than 200 pixels above
    // it, so the time is one of lead, not of the clock. Otherwise the count keeps its value.
    escape_counter -= 1;
    if (escape_counter == 0) decide_escape();
  }
  // The car went into a tunnel that this robber is not near: it escapes.
  if (car && car->in_tonel == 1) {
    const obj_race_ground* g = w.nearest<obj_race_ground>(x, y);
    const obj_race_tonnel_luke* lid = w.nearest<obj_race_tonnel_luke>(x, y);
    const bool lid_near = lid && std::abs(lid->x - x) <= tunnel_lid_reach;
    // This can hold on many frames in a row; escape_decided makes decide_escape act only once.
    if (g && g->tonel == 0 && !lid_near) decide_escape();
  }
}

void obj_race_robber::step_copter() {
  const obj_race_control* rc = race_control();
  audio_stop_forget(snd_run);
  if (to_copter == 1 && x < rc->cam_x + rc->cam_w - 100) {
    // Clearing the flag makes this happen once. The "exit" animation, held at speed 0 since
    // decide_escape, now plays, and its end removes the robber.
    to_copter = 0;
    image_speed = 2;
  }
}

bool obj_race_robber::step_to_luke() {
  const obj_race_control* rc = race_control();
  obj_race_luke* l = rt::world().find<obj_race_luke>(luke);
  // First part: run to the hatch, then freeze with both animations at their start. The second part
  // sets to_luke, which keeps the robber from running on while it drops.
  if (image_speed != 0 && to_luke == 0) {
    x += mspeed;
    put_on_road();
    if (!l) {
      // The hatch is gone, so the robber leaves on foot.
      state = st_run_away;
      return true;
    }
    // The window is 60 pixels wide, so steps of up to 11.4 (1.5 times the top normal speed) cannot
    // jump over it. For a hatch at x 1000 it matches between 930 and 990 and seats the robber at
    // 950.
    if (std::abs(l->x - 40 - x) < 30 && std::abs(l->y - y) < 40) {
      x = l->x - 50;
      y -= 10;
      if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "hatch_drop", false);
      image_speed = 0;
      l->image_speed = 0;
      if (l->sprite_index != rt::noone) rt::skeleton_animation_set(*l, "hatch_ open2", false);
    }
  } else if (x < rc->cam_x + rc->cam_w - 100 && image_speed == 0 && l) {
    // The drop waits until the hatch is 100 pixels or so inside the view, so that it is seen. The
    // end of "hatch_drop" closes the hatch and destroys the robber.
    audio_stop_forget(snd_run);
    image_speed = 1;
    l->snd_open = sound_play(1, rc->loaded_luke_open);
    l->image_speed = 1;
    to_luke = 1;
  }
  return true;
}

void obj_race_robber::step_throw() {
  x += mspeed;
  put_on_road();
  // Zero means the object has already been released; the rest of the animation only carries the
  // robber along.
  if (throw_byaka <= 0) return;
  throw_byaka -= 1;
  if (throw_byaka > 0) return;
  if (auto* b = rt::world().find<obj_race_byaka>(byaka)) {
    b->pop_up();
    // A greater depth lies further back, so the object appears behind the robbers.
    if (const obj_race_control* rc = race_control()) b->depth = rc->depth_robber + 1;
  }
}

bool obj_race_robber::step_pulled() {
  const obj_race_control* rc = race_control();
  auto& w = rt::world();
  obj_race_car* car = w.find<obj_race_car>(police);
  if (!car) return true;
  // Shrinks the remaining offset from the window by perc, which itself falls each frame, so the
  // pull gets faster and follows a moving car. With perc 0.5 an offset of 200 becomes 100. At perc
  // 0 the robber is on the window, so the pull always ends.
  x = car->window_x + (x - car->window_x) * perc;
  y = car->window_y + (y - car->window_y) * perc;
  if (dist(x, y, car->window_x, car->window_y) > window_reach) {
    if (snd_fly == rt::noone) snd_fly = sound_play(1, rc->loaded_robber_fly, 1);
    perc = std::max(0.0, perc - 1.0 / fps());
    return true;
  }
  audio_stop_forget(snd_fly);
  snd_catch = sound_play(1, rc->loaded_robber_catch);
  for (obj_race_handcuffs* h : rt::world().all<obj_race_handcuffs>())
    if (h->rob == id) rt::world().destroy(h);
  // The level is recorded before the robber goes, as it is the only thing kept of it here.
  if (rt::ds_list_exists(car->catched_lst)) rt::ds_list_add(car->catched_lst, robber_lvl);
  if (car->sprite_index != rt::noone)
    rt::skeleton_animation_set(*car, car->brocken == 1 ? "idle4" : "idle");
  // Destruction leads to on_destroy, which sends the star for a caught robber.
  w.destroy(this);
  return false;
}

void obj_race_robber::step_samokat() {
  const obj_race_control* rc = race_control();
  auto& w = rt::world();
  const std::string anim = sprite_index != rt::noone ? rt::skeleton_animation_get(*this) : "";
  if (on_samokat == 0) {
    if (image_speed != 0 && anim != "samokat_take") {
      x += mspeed;
      rt::Instance* s = w.find(samokat);
      if (!s) {
        // The scooter vanished before it was reached; carry on running.
        state = st_run;
      } else if (dist(x, y, s->x, s->y) < samokat_reach) {
        // Holds the first frame of "samokat_take" until the robber is 50 pixels inside the view.
        // The scooter object goes now, and on_samokat becomes 1 only when that animation ends.
        image_speed = 0;
        x = s->x - 20;
        w.destroy(s);
        if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "samokat_take", false);
      }
    } else if (x < rc->cam_x + rc->cam_w - 50 && image_speed != 2) {
      snd_samokat_take = sound_play(1, rc->loaded_robber_samokat_take);
      // The value 2 also marks the take as begun, so the sound starts once.
      image_speed = 2;
    }
  } else {
    if (snd_samokat == rt::noone) snd_samokat = sound_play(1, rc->loaded_robber_samokat, 1);
    audio_stop_forget(snd_run);
    x += samokat_speed;
    const obj_race_byaka* b = w.find<obj_race_byaka>(byaka);
    // Only x is compared here, unlike the true distance used by a running robber.
    if (catched == 0 && b && std::abs(b->x - x) < ride_throw_reach) {
      start_throw("samokat_oborot_0");
    } else if (samokat_counter > 0 && on_platform == 0) {
      // The ride time stands still on a platform, so the scooter is not thrown away there, and
      // during a throw, when another state is running.
      samokat_counter -= 1;
      if (samokat_counter == 0) {
        snd_samokat_throw = sound_play(1, rc->loaded_robber_samokat_throw);
        state = st_run;
        if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "samokat_throw", false);
        image_speed = 2;
      }
    }
  }
  put_on_road();
}

bool obj_race_robber::step_to_house() {
  const obj_race_control* rc = race_control();
  // The start point is taken once, on the first frame, because x and y are overwritten from it on
  // each frame after.
  if (!flight_started_) {
    flight_started_ = true;
    start_x_ = x;
    start_y_ = y;
  }
  if (snd_fly == rt::noone) snd_fly = sound_play(1, rc->loaded_robber_fly, 1);
  // A flight from perc 0 takes half a second: 30 frames at a room speed of 60. x moves evenly
  // while y follows the eased curve.
  perc = std::min(1.0, perc + 2.0 / fps());
  x = start_x_ + (house_x - start_x_) * perc;
  y = start_y_ + (house_y - start_y_) * flight_curve(perc);
  if (perc < 1) return true;
  audio_stop_forget(snd_fly);
  rt::world().destroy(this);
  return false;
}

bool obj_race_robber::step_run_away() {
  obj_race_control* rc = race_control();
  // Level 1 at normal speed leaves at 21 pixels a frame, or 17.5 in the tutorial.
  x += (race_tutorial == 1 ? 2.5 : 3) * mspeed;
  put_on_road();
  if (x <= rc->cam_x + rc->cam_w + 100) return true;
  rt::world().destroy(this);
  rc->request_robber();
  return false;
}

// ---- the escape choice -------------------------------------------------------------

void obj_race_robber::decide_escape() {
  if (escape_decided == 1) return;
  auto& w = rt::world();
  // Searches from 50 pixels lower, which favours the piece underfoot, while the reach is measured
  // from the robber itself.
  const obj_race_ground* g = w.nearest<obj_race_ground>(x, y + 50);
  if (!g || dist(g->x, g->y, x, y) > escape_piece_reach) {
    // No ground piece is close enough, so nothing is decided; step_run's countdown asks again
    // after two counted frames.
    escape_counter = 2;
    return;
  }
  escape_decided = 1;
  rt::randomize();
  // An even chance, then two overrides whose order matters: a tunnel piece rules the helicopter
  // out, but a platform demands it even then.
  bool heli = rt::irandom(1) == 1;
  if (g->tonel == 1) heli = false;
  if (on_platform == 1) heli = true;
  if (heli) {
    sd("copter!");
    state = st_copter;
    if (sprite_index != rt::noone) rt::skeleton_animation_set(*this, "exit", false);
    image_speed = 0;
    image_angle = 0;
    // The robber moves one depth forward and the helicopter takes its old depth, directly behind
    // it.
    const int former = depth;
    depth -= 1;
    // The offset grows with the robber's scale: at 0.6, k is 1 and the helicopter is made 19
    // pixels left of and 75 above the robber.
    const double k = image_xscale + 0.4;
    auto* c = rt::world().create<obj_race_copter>(x - 19 * k, y - 75 * k, former);
    c->rob = id;
    copter = c->id;
  } else {
    sd("luke!");
    // The robber stays in its present state for now; this only marks it as ready and raises the
    // controller's count of needed escapes.
    escape_ready = 1;
    if (obj_race_control* rc = race_control()) rc->need_escape += 1;
  }
}

// ---- animation ends and destruction --------------------------------------------------

void obj_race_robber::on_animation_end() {
  if (sprite_index == rt::noone) return;
  auto& w = rt::world();
  obj_race_car* car = w.find<obj_race_car>(police);
  // The name is copied before any branch sets a new animation. Each branch pairs an ended
  // animation with the next state, so a renamed animation would leave the robber stuck in its
  // state.
  const std::string ended = rt::skeleton_animation_ended(*this);
  auto run = [&] {
    rt::skeleton_animation_set(*this, "run");
    image_speed = 1;
  };
  if (ended == "start") {
    rt::skeleton_animation_set(*this, "run");
    state = st_run;
    if (race_tutorial == 1) {
      // In the tutorial only the third robber in the world's order stays to be chased; the others
      // run off.
      const obj_race_robber* third = w.nth<obj_race_robber>(2);
      if (third != this) state = st_run_away;
    }
    if (car) {
      if (car->sprite_index != rt::noone) rt::skeleton_animation_set(*car, "idle");
      car->robber_finded = 1;
      // Only an unlocked camera is changed; other values stay.
      if (car->cam_lock == 0) car->cam_lock = 1;
    }
  } else if (ended == "hatch_jump_1") {
    if (car) {
      if (car->sprite_index != rt::noone)
        rt::skeleton_animation_set(*car, car->brocken == 1 ? "idle4" : "idle");
      car->robber_finded = 1;
    }
    rt::skeleton_animation_set(*this, "run");
    state = st_run;
    // The same field later names the escape hatch, so the link to the manhole it came from is
    // dropped.
    luke = rt::noone;
  } else if (ended == "oborot") {
    rt::skeleton_animation_set(*this, "run");
    state = st_run;
  } else if (ended == "samokat_oborot_0") {
    rt::skeleton_animation_set(*this, "samokat_ride");
    // on_samokat is still 1 and samokat_counter keeps its rest, so the ride goes on where it
    // stopped.
    state = st_samokat;
  } else if (ended == "samokat_take") {
    // The ride time starts once the robber is on the scooter, not when it reaches it.
    samokat_counter = samokat_timer;
    on_samokat = 1;
    rt::skeleton_animation_set(*this, "samokat_ride");
    image_speed = 1;
  } else if (ended == "samokat_throw") {
    samokat = rt::noone;
    const obj_race_control* rc = race_control();
    if (rc) {
      // Made where the robber stands (it seats itself there), then dropped beside it.
      auto* thrown = w.create<obj_race_samokat>(x, y, rc->depth_samokat);
      thrown->x = x - 40;
      thrown->y = y + 35;
      // Keeps the scooter's on_step from offering it to another robber.
      thrown->droped = 1;
      thrown->image_angle = image_angle - 30;
    }
    on_samokat = 0;
    run();
  } else if (ended == "exit") {
    if (obj_race_copter* c = w.find<obj_race_copter>(copter)) c->fly_away();
    w.destroy(this);
  } else if (ended == "hatch_drop") {
    if (obj_race_luke* l = w.find<obj_race_luke>(luke)) {
      if (const obj_race_control* rc = race_control()) l->snd_close = sound_play(1, rc->loaded_luke_close);
      if (l->sprite_index != rt::noone) rt::skeleton_animation_set(*l, "hatch_close2", false);
    }
    w.destroy(this);
  }
}

void obj_race_robber::on_destroy() {
  // Only a caught robber that was not cleared away earns a star; one that escapes or is culled
  // leaves none.
  if (catched == 1 && cleared == 0) {
    sd("catched!");
    create_race_star();
    if (obj_race_control* rc = race_control())
      if (audio_playing(rc->snd_insp) == 0 && audio_playing(rc->help_voice) == 0) rc->snd_insp = randomInsp();
  }
  // Pointers let the loop hand over the members themselves rather than copies of the handles.
  for (int* snd : {&snd_run, &snd_throw, &snd_bankomat, &snd_samokat_take, &snd_samokat,
                   &snd_samokat_throw, &snd_fly, &snd_catch})
    audio_stop_forget(*snd);
}

}  // namespace pc
