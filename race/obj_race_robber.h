// obj_race_robber.h: a robber of the race. The race controller counts them (at most
// four at a time) and clears them; the robber itself comes later.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_robber : public rt::Instance {
  RT_OBJECT(obj_race_robber, rt::Instance)
};

}  // namespace pc
