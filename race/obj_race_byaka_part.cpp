// obj_race_byaka_part.cpp: a debris piece's box, fall and clean-up.
// Depends on: obj_race_byaka_part.h, obj_race_control.h, shell/sprites.h, platform.
#include "race/obj_race_byaka_part.h"

#include <string>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "race/obj_race_control.h"
#include "shell/sprites.h"

namespace pc {

void obj_race_byaka_part::set_piece(const ByakaPiece& p) {
  arr = p;
  delete_sprite(sprite_index);
  sprite_index = add_sprite(std::string("game_misc/race/props/") + p.name + ".png");
  fix_grnd_id = bind_box();
}

int obj_race_byaka_part::bind_box() {
  rt::FixtureDef d;
  if (arr.w == 0 || arr.h == 0)
    d.box(rt::sprite_get_width(sprite_index) / 2.0 - 2, rt::sprite_get_height(sprite_index) / 2.0 - 2);
  else
    d.box(arr.w / 2, arr.h / 2);
  d.group = 1;
  d.density = 0.01;
  d.restitution = 0;
  d.linear_damping = 0.1;
  d.angular_damping = 0.3;
  d.friction = 0.1;
  return rt::physics_fixture_bind(d, this);
}

void obj_race_byaka_part::on_step() {
  auto& w = rt::world();
  const rt::ViewState& v = rt::view_state();
  if (x < v.view_x - behind) {
    w.destroy(this);
    return;
  }
  if (destroy > 0) {
    destroy -= 1;
    // Without its box it falls through the road.
    if (destroy <= 0 && fix_grnd_id != -1) {
      rt::physics_remove_fixture(this, fix_grnd_id);
      fix_grnd_id = -1;
      // A body without any fixture has no mass and stops feeling gravity: a speck
      // of a sensor in no group keeps its weight and touches nothing.
      rt::FixtureDef d;
      d.box(0.5, 0.5);
      d.sensor = true;
      d.density = 0.01;
      rt::physics_fixture_bind(d, this);
      rt::phy_mass_set(this, 0.01);
      // A piece lying still may be asleep: woken, it starts to fall.
      rt::physics_apply_impulse(this, x, y, 0, 0);
    }
  }
  const obj_race_control* rc = race_control();
  const double top = rc ? rc->cam_y : v.view_y;
  if (y > top + behind) w.destroy(this);
}

void obj_race_byaka_part::on_room_start() {
  // A piece that had lost its box loses the new one a frame later.
  if (destroy <= 0) destroy = 1;
  rt::physics_remove_all_fixtures(this);
  fix_grnd_id = bind_box();
  rt::phy_active_set(this, true);
  rt::phy_rotation_set(this, -image_angle);
  rt::phy_mass_set(this, 0.01);
}

void obj_race_byaka_part::on_destroy() {
  delete_sprite(sprite_index);
  sprite_index = rt::noone;
  rt::physics_remove_all_fixtures(this);
  fix_grnd_id = -1;
}

}  // namespace pc
