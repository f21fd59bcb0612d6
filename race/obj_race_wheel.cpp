// obj_race_wheel.cpp: the car's road wheels.
// Depends on: obj_race_wheel.h and the headers named there.
#include "race/obj_race_wheel.h"

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "race/obj_race_car.h"
#include "race/obj_race_ground_c.h"

namespace pc {

int bind_wheel_circle(rt::Instance& wheel, double radius, int group, double friction) {
  rt::FixtureDef d;
  d.circle(radius);
  d.density = 0.2;
  d.restitution = 0;
  d.group = group;
  d.linear_damping = 0;
  d.angular_damping = 0;
  d.friction = friction;
  return rt::physics_fixture_bind(d, wheel);
}

void obj_race_wheel::on_create() {
  const obj_race_car* car = rt::world().first<obj_race_car>();
  fix_grnd_id = bind_wheel_circle(*this, car ? car->whRad : 20, 1, 3);
}

// In the begin step, so the car's step sees the contact of the last physics step.
void obj_race_wheel::on_begin_step() {
  obj_race_car* car = rt::world().first<obj_race_car>();
  if (!car) return;
  const int touching =
      rt::physics_test_overlap<obj_race_ground_c>(this, rt::phy_position_x(this), rt::phy_position_y(this),
                                                  -rt::phy_rotation(this))
          ? 1
          : 0;
  (back == 1 ? car->back_col : car->front_col) = touching;
}

}  // namespace pc
