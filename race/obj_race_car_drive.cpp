// obj_race_car_drive.cpp: the car's step: camera, ground contact, tilt limit, the
// slow and boost countdowns, the speed cap, the pushes (boost, ramp, station), the
// guard against flying over a robber, the cap brake, the race freeze, the sounds
// and the desk build's arrow keys.
// Velocities are read from the body once, changed rule by rule and written back,
// so each rule sees what the rules before it made of them.
// Depends on: obj_race_car.h and the headers named there.
#include <algorithm>
#include <cmath>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/services/os.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_tramplin.h"
#include "shell/globals.h"

namespace pc {

namespace {

constexpr double tilt_limit = 30;          // degrees, while airborne
constexpr double crawl_factor = 0.3;       // of normal_speed, without a chase
constexpr double cap_climb = 1.2;          // per frame while the cap is below normal
constexpr double damage_cap_loss = 0.7;    // of normal_speed at full damage
constexpr double push_gain = 1.3;          // horizontal velocity per pushed frame
constexpr double guard_reach = 150;        // pixels either side of a robber
constexpr double guard_reach_tutorial = 80;
constexpr double ramp_point_up = 50;       // the ramp's reach is measured from this far above it
constexpr double ramp_reach = 200;

}  // namespace

double obj_race_car::damage() const {
  rt::World& w = rt::world();
  const obj_race_btn_repair* b = w.find<obj_race_btn_repair>(btn_repair);
  if (!b) b = w.first<obj_race_btn_repair>();
  return b ? std::clamp(b->perc_cur, 0.0, 1.0) : 0.0;
}

// The nearest ramp stands raised and the point 50 px above its origin is in reach.
bool obj_race_car::ramp_push_condition() const {
  const obj_race_tramplin* t = rt::world().nearest<obj_race_tramplin>(x, y);
  return t && t->raised() && std::hypot(t->x - x, t->y - ramp_point_up - y) < ramp_reach;
}

void obj_race_car::camera_step() {
  const rt::ViewState& v = rt::view_state();
  if (cam_lock == 0 && x - v.view_x > 200) cam_lock = 1;
  if (cam_lock == 0) return;
  // Ease toward the target by half the remaining offset each frame.
  const double tx = x - v.view_w / 4 + 60, ty = y - v.view_h / 2 - 100;
  xd = tx - v.view_x;
  yd = ty - v.view_y;
  if (std::fabs(xd) < 1) xd = 0;
  if (std::fabs(yd) < 1) yd = 0;
  rt::view_set(v.view_x + xd / 2, v.view_y + yd / 2, v.view_w, v.view_h);
}

void obj_race_car::on_step() {
  obj_race_control* rc = race_control();
  const bool frozen = rc && rc->pause == 1;
  camera_step();
  grounded = (front_col == 1 || back_col == 1) ? 1 : 0;
  // In the air the car is kept from turning over.
  if (grounded == 0) {
    const double r = rt::phy_rotation(this);
    const double held = std::clamp(r, -tilt_limit, tilt_limit);
    if (held != r) rt::phy_rotation_set(this, held);
  }
  // A frozen race stops the clock of a slow-down and of a boost.
  if (!frozen) {
    if (slow_counter > 0) {
      slow_counter -= 1;
      if (slow_counter <= 0) slowed = 0;
    }
    if (boost_counter > 0) {
      boost_counter -= 1;
      if (boost_counter <= 0 || stop == 1) boosted = 0;
    }
  }
  drive_step(rc);
}

void obj_race_car::drive_step(obj_race_control* rc) {
  const bool frozen = rc && rc->pause == 1;
  const bool tutorial = race_tutorial == 1;
  const double d = damage();
  double vx = rt::phy_speed_x(this), vy = rt::phy_speed_y(this);
  auto speed = [&] { return std::hypot(vx, vy); };

  const bool ramp = ramp_push_condition();
  // The cap: a crawl without a chase or when hurt, else it climbs to the top
  // speed that the damage leaves (once per frame, so a lowered top speed is reached).
  if (((robber_finded == 0 && to_house == 0) || brocken == 1 || slowed == 1) && boosted == 0 && grounded == 1) {
    max_speed = normal_speed * crawl_factor;
  } else if (max_speed < normal_speed) {
    max_speed = std::clamp(max_speed * cap_climb, 1.0, normal_speed * (1 - damage_cap_loss * d));
  }
  // Boost push (a broken car is not pushed).
  const bool boost_push = boosted == 1 && brocken == 0;
  if (boost_push) {
    const double top = 10 + 20 * (1 - d);
    if (speed() < top) {
      vx = std::clamp(vx * push_gain, 1.0, top);
      vy *= 1.01;
    }
  }
  // Ramp push: up the ramp, never down.
  const bool ramp_push = ramp && slowed == 0 && brocken == 0;
  if (ramp_push) {
    const double top = 10 + 30 * (1 - d);
    if (speed() < top) vx = std::clamp(vx * push_gain, 3.0, top);
    vy = std::clamp(vy * 1.2, -top / 2, 0.0);
  }
  // Station push: no cap and no brake on the way to the station.
  if (to_house == 1) {
    const double top = normal_speed * (2 - d);
    if (speed() < top) {
      vx = std::clamp(vx * push_gain, 1.0, top);
      vy *= 1.01;
    }
  }
  // Do not sail over a robber: slow down and sink toward it.
  if ((grounded == 0 || boosted == 1) && robber_finded == 1) {
    if (const obj_race_robber* r = rt::world().nearest<obj_race_robber>(x, y)) {
      const double reach = tutorial && grounded == 0 ? guard_reach_tutorial : guard_reach;
      if (std::fabs(x - r->x) < reach && y < r->y + 50) {
        vx *= 0.8;
        vy += tutorial ? 0.5 : 0.05;
      }
    }
  }
  // Cap brake, unless a push is meant to carry the car past the cap. A broken
  // car with the boost flag (the desk key sets it) gets no push, so it is braked too.
  if (!ramp && !boost_push && to_house == 0 && grounded == 1 && speed() > max_speed) {
    if (vx > max_speed)
      vx *= 0.75;
    else
      vy *= 0.6;
  }
  if (stop == 1) vx = 0;  // standing at the station
  // Frozen by a hint: held where it stood. The place is kept from the first
  // frozen frame: the driven wheel still pushes within each physics step, so the
  // last frame's place would let the car creep on a pixel or so a frame.
  if (frozen) {
    if (!held_) {
      held_ = true;
      hold_x_ = xprevious;
      hold_y_ = yprevious;
    }
    image_speed = 0;
    rt::phy_speed_set(this, 0, 0);
    rt::phy_rotation_set(this, pause_rot);
    rt::phy_position_set(this, hold_x_, hold_y_);
    return;
  }
  held_ = false;
  rt::phy_speed_set(this, vx, vy);
  if (brocken == 0) engine_sound(ramp_push);
  siren_sound();
  check_catch();
  station_step();
  // Desk test keys: the arrows brake and speed the car.
  if (rt::os_type() == rt::Os::desk) {
    double k = 1;
    if (rt::keyboard_check(rt::vk_left)) k *= 0.8;
    if (rt::keyboard_check(rt::vk_right)) k *= 1.2;
    if (k != 1) rt::phy_speed_set(this, rt::phy_speed_x(this) * k, rt::phy_speed_y(this));
  }
}

}  // namespace pc
