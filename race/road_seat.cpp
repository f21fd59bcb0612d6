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
  // Both heights are found before anything is written, so a failed lookup leaves the actor as it
  // was.
  if (!road_height_nearest(lx, py, hl) || !road_height_nearest(rx, py, hr)) return false;
  self.image_angle = road_direction(lx, hl, rx, hr);
  self.y = (hl + hr) / 2 + drop;
  return true;
}

void road_seat_feet(rt::Instance& self, double half_w, double drop,
                    const std::function<const obj_race_ground*(double)>& piece_at, double& x1, double& y1,
                    double& x2, double& y2) {
  auto foot = [&](double px, double& fx, double& fy) {
    fx = self.x;
    fy = self.y;
    if (const obj_race_ground* g = piece_at(px)) {
      fx = px - g->x;
      // shifty is the height change per pixel: on a piece at x 192, y 300 with shifty 0.1, a foot
      // at 242 gets fx = 50 and fy = 305.
      fy = g->y + fx * g->shifty;
    }
  };
  foot(self.x - half_w, x1, y1);
  foot(self.x + half_w, x2, y2);
  // Only after both feet, since a foot without a piece falls back on the actor's old y.
  self.y = (y1 + y2) / 2 + drop;
  self.image_angle = road_direction(self.x - half_w, y1, self.x + half_w, y2);
}

}  // namespace pc
