// road_vertex_format.cpp: live road vertex formats by handle.
#include "race/road_vertex_format.h"

#include <set>

#include "platform/core/handles.h"

namespace pc {

namespace {
std::set<int>& live() {
  static std::set<int> s;
  return s;
}
}  // namespace

int road_vertex_format_create() {
  int h = rt::next_resource_handle();
  live().insert(h);
  return h;
}

void road_vertex_format_delete(int fmt) { live().erase(fmt); }

bool road_vertex_format_exists(int fmt) { return fmt >= 0 && live().count(fmt) > 0; }

}  // namespace pc
