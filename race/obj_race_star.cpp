// obj_race_star.cpp: the catch star's flight, arrival and sparkles.
#include "race/obj_race_star.h"

#include <algorithm>
#include <cmath>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/fx/particles.h"
#include "platform/gfx/gfx.h"
#include "race/obj_race_car.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "shell/sprites.h"

namespace pc {

namespace {

constexpr double above_car = 60;   // the flight starts this far above the car
constexpr double left_of_bar = 60; // and ends this far left of the bar
constexpr double arrive = 30;      // closer than this to its end: arrived
constexpr double growth = 1.1;     // of the flight fraction, per frame
constexpr double spark_box = 12;   // the emitter's square, room units
constexpr int sparks = 3;          // per frame

}  // namespace

int create_race_star() {
  auto& w = rt::world();
  obj_race_car* c = w.first<obj_race_car>();
  if (!c || !w.first<obj_race_progress>()) return rt::noone;
  return w.create<obj_race_star>(c->window_x, c->window_y, c->depth - 1)->id;
}

obj_race_star::~obj_race_star() { free_resources(); }

void obj_race_star::free_resources() {
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
  if (part_type != rt::noone) rt::part_type_destroy(part_type);
  part_type = rt::noone;
  if (part_sys != rt::noone) rt::part_system_destroy(part_sys);
  part_sys = part_emit = rt::noone;
}

void obj_race_star::on_create() {
  auto& w = rt::world();
  perc = 0.01;
  obj_race_car* c = w.first<obj_race_car>();
  obj_race_progress* p = w.first<obj_race_progress>();
  if (!c || !p) {
    w.destroy(this);
    return;
  }
  car = c->id;
  bar = p->id;
  cam = 0;
  sprite_index = add_sprite("game_misc/race/progress/progress_star.png");
  // Its sparkles are drawn over the screen, in view coordinates.
  part_sys = rt::part_system_create();
  rt::part_system_automatic_draw(part_sys, false);
  part_type = rt::part_type_create();
  rt::part_type_shape(part_type, rt::PtShape::star);
  rt::part_type_size(part_type, 0.1, 0.2, 0, 0);
  rt::part_type_orientation(part_type, 0, 360, 0, 0, false);
  rt::part_type_colour3(part_type, rt::make_colour_rgb(255, 255, 0), rt::make_colour_rgb(255, 160, 64),
                      rt::make_colour_rgb(255, 0, 0));
  rt::part_type_alpha1(part_type, 1);
  rt::part_type_blend(part_type, false);
  rt::part_type_life(part_type, 30, 60);
  rt::part_type_speed(part_type, 1, 1, 0, 0);
  rt::part_type_direction(part_type, 0, 360, 0, 0);
  rt::part_type_gravity(part_type, 0, 0);
  part_emit = rt::part_emitter_create(part_sys);
  // The chase is over when this was the last robber on the road.
  if (w.count<obj_race_robber>() == 0) c->robber_finded = 0;
}

void obj_race_star::on_destroy() { free_resources(); }

void obj_race_star::on_step() {
  auto& w = rt::world();
  obj_race_car* c = w.find<obj_race_car>(car);
  obj_race_progress* p = w.find<obj_race_progress>(bar);
  if (!c || !p) {
    w.destroy(this);
    return;
  }
  perc = std::min(perc * growth, 1.0);
  const double x1 = c->x, y1 = c->y - above_car;
  const double x2 = p->x - left_of_bar, y2 = p->y;
  x = x1 + (x2 - x1) * perc;
  y = y1 + (y2 - y1) * perc;
  if (std::hypot(x2 - x, y2 - y) < arrive) {
    w.destroy(this);
    p->add_progress();
  }
}

void obj_race_star::on_end_step() {
  if (part_sys == rt::noone) return;
  const rt::ViewState& v = rt::view_state();
  const double vx = x - v.view_x, vy = y - v.view_y;
  rt::part_emitter_region(part_sys, part_emit, vx - spark_box / 2, vx + spark_box / 2, vy - spark_box / 2,
                          vy + spark_box / 2, rt::PsShape::rectangle, rt::PsDistr::linear);
  rt::part_emitter_stream(part_sys, part_emit, part_type, sparks);
}

void obj_race_star::on_draw_gui() {
  if (part_sys != rt::noone) rt::part_system_drawit(part_sys);
}

}  // namespace pc
