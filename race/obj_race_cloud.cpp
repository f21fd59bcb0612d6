// obj_race_cloud.cpp: a cloud's look, drift and jump ahead (see obj_race_cloud.h).
#include "race/obj_race_cloud.h"

#include "platform/core/random.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "race/obj_race_control.h"

namespace pc {

namespace {

// The left edge of the race view (pixels).
double camera_left() {
  if (const obj_race_control* c = race_control()) return c->cam_x;
  return rt::view_state().view_x;
}

}  // namespace

void obj_race_cloud::on_create() {
  rt::randomize();
  // Built-in sprites are shared by every cloud and stay loaded: never freed here.
  static const char* const looks[] = {"spr_cloud_1", "spr_cloud_2", "spr_cloud_3", "spr_cloud_4", "spr_cloud_5"};
  sprite_index = rt::sprite_builtin(looks[rt::irandom_range(1, 5) - 1]);
  image_index = 0;
  image_speed = 0;
  image_xscale = image_yscale = 0.5;
}

void obj_race_cloud::on_step() {
  xx += spd;
  x = xstart + xx;
  y = ystart;
  if (x < camera_left() - behind) {
    rt::randomize();
    xstart += 2.0 * rt::world().room_width() + rt::irandom_range(100, 200);
    x = xstart + xx;
  }
}

}  // namespace pc
