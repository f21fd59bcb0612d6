// obj_race_robber.h: a robber of the race. The race controller counts them (at most
// four at a time) and clears them; the robber itself comes later. An obstacle laid
// ahead of it may be handed to it (byaka) by scr_create_byaka.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_robber : public rt::Instance {
  RT_OBJECT(obj_race_robber, rt::Instance)

 public:
  int byaka = -4;            // the obstacle it was handed to throw, -4 none
  double normal_speed = 13;  // pixels per frame
  double mspeed = 13;        // its running speed, pixels per frame
};

}  // namespace pc
