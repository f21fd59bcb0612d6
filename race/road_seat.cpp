// road_seat.cpp: seating an actor on the nearest road pieces.
#include "race/road_seat.h"

#include "platform/core/world.h"
#include "race/obj_race_ground.h"

namespace pc {

bool road_height_nearest(double px, double py, double& h) {
  const obj_race_ground* g = rt::world().nearest<obj_race_ground>(px, py);
  if (!g) return false;
  h = g->height_at(px);
  return true;
}

bool road_seat(rt::Instance& self, double half_w, double drop) {
  const double lx = self.x - half_w, rx = self.x + half_w, py = self.y;
  double hl = 0, hr = 0;
  if (!road_height_nearest(lx, py, hl) || !road_height_nearest(rx, py, hr)) return false;
  self.image_angle = road_direction(lx, hl, rx, hr);
  self.y = (hl + hr) / 2 + drop;
  return true;
}

}  // namespace pc
