// obj_race_cloud.h: one drifting cloud of the race sky.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_cloud : public rt::Instance {
  RT_OBJECT(obj_race_cloud, rt::Instance)

 public:
  double spd = 0;  // drift, pixels per frame
  double lay = 1;  // set by start_race for its layer
  double xx = 0;   // drift so far, pixels
};

}  // namespace pc
