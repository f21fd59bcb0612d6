// obj_race_car_fx.cpp: the car's engine and siren loops, its boost trail and wheel
// sparks. The particle system is drawn in the GUI layer, with emitters placed in
// view coordinates (room position minus the view's top-left corner): what was
// emitted stays where it was on the screen while the camera moves on.
// Depends on: obj_race_car.h, obj_race_control.h, platform (fx, physics, view,
// world), shell (sound, obj_sound).
#include <cmath>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/fx/particles.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"

namespace pc {

namespace {

int rgb(int r, int g, int b) { return rt::make_colour_rgb(r, g, b); }

// The point `dist` pixels from (x, y) in the drawn direction `deg` (y down).
void polar(double x, double y, double dist, double deg, double& px, double& py) {
  const double a = deg * M_PI / 180.0;
  px = x + dist * std::cos(a);
  py = y - dist * std::sin(a);
}

// A loop is on while its sound instance lives and was not stopped.
bool loop_on(int snd) {
  const obj_sound* s = rt::world().find<obj_sound>(snd);
  return s && s->stop == 0;
}

void loop_start(int& snd, int stream) {
  if (!loop_on(snd)) snd = sound_play(1, stream, 1);
}

constexpr double spark_speed = 20;  // body speed (pixels per frame) above which wheels spark

}  // namespace

// ---- sounds ----------------------------------------------------------------------

void obj_race_car::engine_sound(bool ramp_push) {
  const obj_race_control* rc = race_control();
  if (boosted == 0 && !ramp_push) {
    audio_stop_forget(snd_boosted);
    const double vx = rt::phy_speed_x(this);
    // Between the two thresholds whichever loop plays goes on.
    if (vx > normal_speed * 0.5) {
      audio_stop_forget(snd_slow);
      loop_start(snd_fast, rc ? rc->loaded_engine_fast : rt::noone);
    } else if (vx < normal_speed * 0.4) {
      audio_stop_forget(snd_fast);
      loop_start(snd_slow, rc ? rc->loaded_engine_slow : rt::noone);
    }
  } else {
    audio_stop_forget(snd_fast);
    audio_stop_forget(snd_slow);
    loop_start(snd_boosted, rc ? rc->loaded_engine_boosted : rt::noone);
  }
}

void obj_race_car::siren_sound() {
  if (robber_finded == 1) {
    if (loop_on(snd_alarm)) return;
    const obj_race_control* rc = race_control();
    snd_alarm = sound_play(1, rc ? rc->loaded_alarm : rt::noone, 1);
    // Fade in to a third: a fade of twice the frame rate in milliseconds.
    audio_gain(snd_alarm, 0.3, 2.0 * rt::world().room_speed());
  } else {
    audio_stop_forget(snd_alarm);
  }
}

void obj_race_car::stop_sounds() {
  audio_stop_forget(snd_slow);
  audio_stop_forget(snd_fast);
  audio_stop_forget(snd_boosted);
  audio_stop_forget(snd_brocken);
  audio_stop_forget(snd_alarm);
}

// ---- particles -------------------------------------------------------------------

void obj_race_car::make_particles() {
  part_sys = rt::part_system_create();
  rt::part_system_automatic_draw(part_sys, false);

  // Boost trail: smoke (pt_1), flares (pt_2) and cloud puffs (pt_3), blown backwards.
  auto trail = [&](rt::PtShape shape, double s0, double s1, int c0, int c1, int c2, double a0, double a1,
                   double a2, int l0, int l1) {
    int t = rt::part_type_create();
    rt::part_type_shape(t, shape);
    rt::part_type_size(t, s0, s1, 0, 0);
    rt::part_type_colour3(t, c0, c1, c2);
    rt::part_type_alpha3(t, a0, a1, a2);
    rt::part_type_life(t, l0, l1);
    rt::part_type_speed(t, 5, 5, 0, 0);
    rt::part_type_direction(t, 160, 200, 0, 0);
    rt::part_type_gravity(t, 0, 270);
    rt::part_type_orientation(t, 0, 0, 0, 0, false);
    rt::part_type_blend(t, false);
    return t;
  };
  pt_1 = trail(rt::PtShape::smoke, 0.3, 0.32, rgb(0, 0, 0), rgb(0x80, 0x80, 0x80), rgb(0x80, 0x40, 0x40), 0.51,
               0.41, 0.13, 40, 50);
  pt_2 = trail(rt::PtShape::flare, 0.1, 0.2, rgb(0xFF, 0xFF, 0), rgb(0xFF, 0x80, 0x80), rgb(0, 0, 0), 0.41, 0.54,
               0.3, 30, 50);
  pt_3 = trail(rt::PtShape::cloud, 0.2, 0.25, rgb(0x80, 0x80, 0x80), rgb(0xFF, 0, 0), rgb(0, 0, 0), 0.27, 0.41,
               0.78, 50, 70);
  pe_1 = rt::part_emitter_create(part_sys);
  pe_2 = rt::part_emitter_create(part_sys);
  pe_3 = rt::part_emitter_create(part_sys);

  // Wheel sparks.
  wheel_part = rt::part_type_create();
  rt::part_type_shape(wheel_part, rt::PtShape::flare);
  rt::part_type_size(wheel_part, 0.1, 0.1, 0, 0);
  rt::part_type_colour2(wheel_part, rgb(0xFF, 0xFF, 0), rgb(0xFF, 0xFF, 0xFF));
  rt::part_type_alpha1(wheel_part, 1);
  rt::part_type_speed(wheel_part, 3, 6, 0, 1);
  rt::part_type_direction(wheel_part, 150, 170, 0, 20);
  rt::part_type_gravity(wheel_part, 0.2, 270);
  rt::part_type_life(wheel_part, 10, 20);
  wheel_emiter_1 = rt::part_emitter_create(part_sys);
  wheel_emiter_2 = rt::part_emitter_create(part_sys);
}

void obj_race_car::free_particles() {
  if (part_sys != rt::noone) rt::part_system_destroy(part_sys);  // its emitters go with it
  part_sys = pe_1 = pe_2 = pe_3 = wheel_emiter_1 = wheel_emiter_2 = rt::noone;
  for (int* t : {&pt_1, &pt_2, &pt_3, &wheel_part}) {
    if (*t != rt::noone) rt::part_type_destroy(*t);
    *t = rt::noone;
  }
}

void obj_race_car::on_end_step() { emit_particles(); }

void obj_race_car::emit_particles() {
  if (part_sys == rt::noone) return;
  const rt::ViewState& v = rt::view_state();
  const double cx = x - v.view_x, cy = y - v.view_y;  // the car in view coordinates
  double px = 0, py = 0;
  if (boosted == 1) {
    polar(cx, cy, 120, image_angle + 168, px, py);
    for (int em : {pe_1, pe_2, pe_3})
      rt::part_emitter_region(part_sys, em, px - 8, px + 8, py - 8, py + 8, rt::PsShape::rectangle,
                              rt::PsDistr::linear);
    rt::part_emitter_burst(part_sys, pe_3, pt_3, 7);
    rt::part_emitter_burst(part_sys, pe_2, pt_2, 15);
    rt::part_emitter_burst(part_sys, pe_1, pt_1, 5);
  }
  const bool fast = rt::phy_speed(this) > spark_speed;
  auto sparks = [&](int em, bool on, double dist, double dir) {
    if (!(fast && on)) {
      rt::part_emitter_stream(part_sys, em, wheel_part, 0);
      return;
    }
    polar(cx, cy, dist, image_angle + dir, px, py);
    rt::part_emitter_region(part_sys, em, px - 5, px + 5, py, py, rt::PsShape::line, rt::PsDistr::linear);
    rt::part_emitter_stream(part_sys, em, wheel_part, 5);
  };
  sparks(wheel_emiter_1, front_col == 1, 50, -4);
  sparks(wheel_emiter_2, back_col == 1, 75, 182);
}

void obj_race_car::on_draw_gui() {
  if (part_sys != rt::noone) rt::part_system_drawit(part_sys);
}

}  // namespace pc
