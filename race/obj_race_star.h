// obj_race_star.h: the star a caught robber sends from the car's window to the
// progress bar. It flies along the line from just above the car to just left of
// the bar, both ends taken anew every frame, faster and faster (its fraction grows
// by a tenth a frame from 0.01: about 49 frames); near the bar it counts the catch
// (add_progress) and goes. It sparkles on its way.
//
// Units: room pixels, frames.
// Depends on: obj_race_car.h, obj_race_progress.h, obj_race_robber.h,
// platform (fx/particles, core/view), shell (sprites).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_star : public rt::Instance {
  RT_OBJECT(obj_race_star, rt::Instance)

 public:
  ~obj_race_star() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw_gui() override;

  double perc = 0.01;  // flight fraction, 0 to 1
  int car = -4, bar = -4;
  int cam = 0;         // the race view
  int part_sys = -4, part_type = -4, part_emit = -4;

 private:
  void free_resources();
};

// A caught robber's star: made at the first car's window point, one depth in front
// of the car. -4 (and nothing made) without a car or a progress bar.
int create_race_star();

}  // namespace pc
