// obj_race_antiwheel.cpp: the car's counter-wheels.
// Depends on: obj_race_antiwheel.h, obj_race_wheel.h (the circle).
#include "race/obj_race_antiwheel.h"

#include "race/obj_race_wheel.h"

namespace pc {

void obj_race_antiwheel::on_create() {
  // No other fixture within reach is in group 10: it touches nothing.
  fix_grnd_id = bind_wheel_circle(*this, 20, 10, 30);
}

}  // namespace pc
