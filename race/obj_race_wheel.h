// obj_race_wheel.h: one road wheel of the police car: a circle body (radius whRad of
// the car) joined to the chassis by the car's wheel joints. Each frame it tells the
// car whether it touches a road half (obj_race_ground_c), the only thing that counts
// as ground. Draws nothing: the car draws its wheels at its skeleton's bones.
// Made and destroyed by obj_race_car (and clear_race).
// Depends on: obj_race_car.h, obj_race_ground_c.h, platform/physics.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_wheel : public rt::Instance {
  RT_OBJECT(obj_race_wheel, rt::Instance)

 public:
  void on_create() override;
  void on_begin_step() override;
  void on_draw() override {}

  int back = 0;           // 1 for the car's backWheel (sets back_col), else front_col
  int fix_grnd_id = -4;   // the bound circle fixture
};

// Binds a wheel's circle (density 0.2, no bounce, no damping) to `wheel` and returns
// the fixture; the road wheels and the counter-wheels differ in group and friction.
int bind_wheel_circle(rt::Instance& wheel, double radius, int group, double friction);

}  // namespace pc
