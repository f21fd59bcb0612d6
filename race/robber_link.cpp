// robber_link.cpp: the props' robber fields, one entry per living robber.
#include "race/robber_link.h"

#include <unordered_map>

#include "platform/core/world.h"
#include "race/obj_race_robber.h"

namespace pc {

namespace {
std::unordered_map<int, RobberLink>& links() {
  static std::unordered_map<int, RobberLink> m;
  return m;
}
}  // namespace

RobberLink* robber_link(int rob) {
  auto& m = links();
  if (!rt::world().find<obj_race_robber>(rob)) {
    m.erase(rob);
    return nullptr;
  }
  return &m[rob];
}

void robber_links_clear() { links().clear(); }

}  // namespace pc
