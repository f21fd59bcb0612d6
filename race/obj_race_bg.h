// obj_race_bg.h: the race's countryside: three rows of hills with decorations and
// three repeating strips, drawn with parallax behind the road (depth_bg).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_bg : public rt::Instance {
  RT_OBJECT(obj_race_bg, rt::Instance)
};

}  // namespace pc
