// obj_race_antiwheel.h: a counter-wheel of the police car: a circle body in
// collision group 10 of its own, so it touches nothing. Its motor turns against the
// driven wheel's with the same torque limit, balancing the drive's turning moment on
// the chassis. Draws nothing. Made and destroyed by obj_race_car (and clear_race).
// Depends on: obj_race_wheel.h (its circle fixture).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_antiwheel : public rt::Instance {
  RT_OBJECT(obj_race_antiwheel, rt::Instance)

 public:
  void on_create() override;
  void on_draw() override {}

  int fix_grnd_id = -4;  // the bound circle fixture
};

}  // namespace pc
