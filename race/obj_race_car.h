// obj_race_car.h: the self-driving police car of the race: one chassis body on two
// sprung, motor-driven wheels with two counter-wheels; its speed rules, camera,
// engine and siren loops and particles. Made by start_race, destroyed by clear_race.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_car : public rt::Instance {
  RT_OBJECT(obj_race_car, rt::Instance)
};

}  // namespace pc
