// obj_race_antiwheel.cpp: the car's counter-wheels.
// Depends on: obj_race_antiwheel.h, platform/physics.
#include "race/obj_race_antiwheel.h"

#include "platform/physics/physics.h"

namespace pc {

void obj_race_antiwheel::on_create() {
  rt::FixtureDef d;
  d.circle(20);
  d.density = 0.2;
  d.restitution = 0;
  d.group = 10;  // no other fixture is in this group: it touches nothing
  d.linear_damping = 0;
  d.angular_damping = 0;
  d.friction = 30;
  fix_grnd_id = rt::physics_fixture_bind(d, this);
}

}  // namespace pc
