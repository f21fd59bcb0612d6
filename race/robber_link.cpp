// robber_link.cpp: a prop's robber by handle.
#include "race/robber_link.h"

#include "platform/core/world.h"

namespace pc {

RobberLink* robber_link(int rob) { return rt::world().find<obj_race_robber>(rob); }

}  // namespace pc
