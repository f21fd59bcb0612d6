// help.cpp: the hint calls: hand hints, the spotlight and the race freeze.
// Depends on: help.h and the headers it lists.
#include "race/help.h"

#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "race/obj_help.h"
#include "race/obj_help_circle.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_robber.h"
#include "shell/sound.h"

namespace pc {

int help_set(const HintRequest& r) {
  auto& w = rt::world();
  if (r.solo == 1) help_remove();
  auto* h = w.create<obj_help>(-100, -100, -1000);
  h->target_x = r.target_x;
  h->target_y = r.target_y;
  h->end_x = r.end_x;
  h->end_y = r.end_y;
  h->target_obj = r.target_obj;
  h->click = r.click;
  h->on_target = r.on_target;
  h->destroy = r.destroy;
  h->hold = r.hold < 0 ? 6.0 * w.room_speed() : r.hold;
  h->start_hint();
  return h->id;
}

void help_remove() { rt::world().destroy_all<obj_help>(); }

int set_help_circle(double position_x, double position_y, double alpha, double min_radius) {
  auto& w = rt::world();
  const auto existing = w.all<obj_help_circle>();
  // One still fading out counts: no new spotlight until it has gone.
  for (obj_help_circle* c : existing) c->state = obj_help_circle::State::destroying;
  if (!existing.empty()) return rt::noone;
  auto* c = w.create<obj_help_circle>(0, 0, -100);  // the only one: it stays
  c->set_start_parameters(position_x, position_y, alpha, min_radius);
  return c->id;
}

void scr_pause_for_help(double x, double y) {
  auto& w = rt::world();
  obj_race_control* rc = race_control();
  if (!rc || rc->pause == 1) return;
  rt::audio_pause_all();
  // The hint's voice, started just before, is the one sound a frozen race keeps:
  // paused now it would be heard only after the child's action.
  audio_resume(rc->help_voice);
  audio_stop(rc->snd_insp);
  rc->pause = 1;
  const double vx = x - rc->cam_x, vy = y - rc->cam_y;
  for (obj_race_car* car : w.all<obj_race_car>()) {
    car->pause_speed_x = rt::phy_speed_x(car);
    car->pause_speed_y = rt::phy_speed_y(car);
    car->pause_speed_img = car->image_speed;
    car->pause_rot = rt::phy_rotation(car);
  }
  for (obj_race_robber* r : w.all<obj_race_robber>()) r->prev_speed = r->image_speed;
  set_help_circle(vx, vy, 0.5, 0.2);
}

void scr_unpause_after_help() {
  auto& w = rt::world();
  rt::audio_resume_all();
  if (obj_race_control* rc = race_control()) rc->pause = 0;
  for (obj_race_car* car : w.all<obj_race_car>()) {
    car->image_speed = car->pause_speed_img;
    rt::phy_speed_set(car, car->pause_speed_x, car->pause_speed_y);
    rt::phy_rotation_set(car, car->pause_rot);
  }
  for (obj_race_robber* r : w.all<obj_race_robber>()) r->image_speed = r->prev_speed;
  for (obj_help_circle* c : w.all<obj_help_circle>()) c->state = obj_help_circle::State::destroying;
}

}  // namespace pc
