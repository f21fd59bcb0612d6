// obj_race_btn_repair.h: the car's damage gauge and repair button. For now it only
// holds the damage the car's speed rules read: it is made invisible by the car and
// has no behaviour of its own yet.
// Depends on: platform/core.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_btn_repair : public rt::Instance {
  RT_OBJECT(obj_race_btn_repair, rt::Instance)

 public:
  void on_create() override;
  void on_draw() override;

  int brocken_max = 5;      // hits that break the car
  int brocken_counter = 0;  // hits taken and not repaired, 0 to brocken_max
  double perc_cur = 0;      // damage fraction shown, 0 to 1; the car's damage
  double rep_progress = 0;  // repair under way, 0 to 1; a hit starts it over
};

}  // namespace pc
