// obj_race_tonnel_luke.cpp: a tunnel lid: slab, sliding, in_tonel, drawing.
#include "race/obj_race_tonnel_luke.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "shell/sound.h"

namespace pc {

double lid_full_length(int length, double w0, double w1) { return w1 * (length - 2) + 2 * w0; }

double lid_segment_offset(int i, int length, double xoffset, double w0, double w1) {
  (void)length;
  if (i == 0) return 0;
  return std::clamp(xoffset, w0, w0 + w1 * (i - 1));
}

obj_race_tonnel_luke::~obj_race_tonnel_luke() {
  if (sprite_index != rt::noone) rt::sprite_delete(sprite_index);
}

void obj_race_tonnel_luke::on_create() {
  if (const obj_race_car* c = rt::world().first<obj_race_car>()) car = c->id;
  // The robbers' box: one pixel from its top-left corner, scaled to the lid.
  const unsigned char clear[4] = {0, 0, 0, 0};
  sprite_index = rt::sprite_create_from_pixels(1, 1, clear, 0, 0);
  image_speed = 0;
  if (const obj_race_control* rc = race_control()) {
    if (rt::sprite_exists(rc->spr_luke_0)) w0 = rt::sprite_get_width(rc->spr_luke_0);
    if (rt::sprite_exists(rc->spr_luke_1)) {
      w1 = rt::sprite_get_width(rc->spr_luke_1);
      h = rt::sprite_get_height(rc->spr_luke_1);
    }
  }
}

void obj_race_tonnel_luke::on_destroy() {
  remove_slab();
  audio_stop(snd_open);
  if (sprite_index != rt::noone) rt::sprite_delete(sprite_index);
  sprite_index = rt::noone;
}

void obj_race_tonnel_luke::on_user(int n) {
  if (n == ev_build_body) build_body();
}

void obj_race_tonnel_luke::remove_slab() {
  if (fix_grnd_id != rt::noone) rt::physics_remove_fixture(*this, fix_grnd_id);
  fix_grnd_id = rt::noone;
}

void obj_race_tonnel_luke::build_body() {
  const double L = lid_full_length(length, w0, w1);
  xoffset = L;
  const double s = left == 1 ? -1 : 1;  // the entrance lid lies left of its fixed end
  image_xscale = s * L;
  image_yscale = h;
  // A slab from 0.6 h to 1.5 h below the lid's y, its ends bevelled.
  const std::array<rt::PhysicsPoint, 6> pts{{{0, 0.95 * h},
                                             {0.3 * w0, 0.6 * h},
                                             {L - 0.3 * w0, 0.6 * h},
                                             {L, 0.95 * h},
                                             {L, 1.5 * h},
                                             {0, 1.5 * h}}};
  std::vector<rt::PhysicsPoint> v;
  for (size_t i = 0; i < pts.size(); ++i) {
    coord[2 * i] = s * pts[i].x;
    coord[2 * i + 1] = pts[i].y;
    v.push_back({coord[2 * i], coord[2 * i + 1]});
  }
  remove_slab();
  rt::FixtureDef d;
  d.polygon(v);
  d.group = 1;
  d.friction = 2.1;
  d.density = 0;  // fixed
  fix_grnd_id = rt::physics_fixture_bind(d, *this);
}

void obj_race_tonnel_luke::on_step() {
  auto& w = rt::world();
  obj_race_control* rc = race_control();
  if (rc && x < rc->cam_x - behind) {
    w.destroy(this);
    return;
  }
  obj_race_car* c = w.find<obj_race_car>(car);
  // The exit opens for a car inside the tunnel and closes for one on the road above.
  if (left == 0 && c && c->x > x - exit_reach) active = c->in_tonel;
  if (active != 1) return;
  remove_slab();
  const bool slides = left == 0 || (c && x - c->x < entrance_reach);
  if (xoffset > 0 && slides) {
    if (!opened_sound_) {
      opened_sound_ = true;
      snd_open = sound_play(1, rc ? rc->loaded_tonnel_open : rt::noone);
    }
    xoffset -= slide;
  }
  // Past the fixed end the car is in (entrance) or out (exit).
  if (c && c->x > x && c->in_tonel != left) {
    c->in_tonel = left;
    if (rc) rc->in_tonel = left;
  }
}

void obj_race_tonnel_luke::on_room_start() {
  // Back from the pause room: an idle lid not fully open closes again with a new
  // slab; an active or open one stays without.
  if (active == 0 && xoffset > 0)
    build_body();
  else
    remove_slab();
}

void obj_race_tonnel_luke::on_draw() {
  const obj_race_control* rc = race_control();
  if (!rc) return;
  const double s = left == 1 ? 1 : -1;
  for (int i = 0; i < length; ++i) {
    const int img = i == 0 ? rc->spr_luke_2 : i == length - 1 ? rc->spr_luke_0 : rc->spr_luke_1;
    if (!rt::sprite_exists(img)) continue;
    const double d = lid_segment_offset(i, length, xoffset, w0, w1);
    rt::draw_sprite_ext(img, 0, x - s * d, y, s, 1, 0, 0xFFFFFF, 1);
  }
  if (rt::sprite_exists(rc->spr_tonel_gear))
    rt::draw_sprite_ext(rc->spr_tonel_gear, 0, x - s * gear_dx, y + gear_dy, s, 1, xoffset, 0xFFFFFF, 1);
}

}  // namespace pc
