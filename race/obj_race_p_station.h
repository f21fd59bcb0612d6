// obj_race_p_station.h: the police station at the end of a level, laid on the
// station ground behind the road (depth_road + 1). Closed ("idle_close") until the
// car comes within 200 px: then it opens ("action_open", then "idle_open") and
// stops and repairs the car, which unloads its prisoners. After the unloading the
// car closes it (close: "action_open" played backwards, then "idle_close"). Gone
// once the car is 1024 px past it.
//
// Units: room pixels, frames.
// Depends on: obj_race_car.h, obj_race_control.h, obj_race_btn_repair.h,
// platform (skeleton, physics), shell (sprites, sound).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_p_station : public rt::Instance {
  RT_OBJECT(obj_race_p_station, rt::Instance)

 public:
  ~obj_race_p_station() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_animation_end() override;

  // Closes the open station: the closing sound, "action_open" backwards from its
  // third frame before the end.
  void close();

  int car = -4;       // the car it waits for
  int car_near = 0;   // 1 once the car has arrived
  int snd_open = -4, snd_close = -4;

 private:
  void free_resources();
  // The car has arrived: it stops, is repaired and unloads.
  void take_car();
};

}  // namespace pc
