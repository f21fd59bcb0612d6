// road_seat.h: seating an actor that has no physics body on the road.
//
// The actor takes the road height at two foot points, half_w left and right of its
// x, each on the road piece nearest to that point, turns to the direction from the
// left foot to the right one and sits at their mean height plus a drop of its kind.
// Units: room pixels (y down), degrees counter-clockwise with y down.
// Depends on: obj_race_ground.h, platform/core (world).
#pragma once

#include <functional>

#include "platform/core/instance.h"

namespace pc {

// The height of the road line at room x px on the piece nearest to (px, py); false
// (h unchanged) when there is no road piece.
bool road_height_nearest(double px, double py, double& h);

// Seats `self` (image_angle and y), the pieces looked for at its own height. False,
// with nothing changed, when there is no road piece.
bool road_seat(rt::Instance& self, double half_w, double drop);

class obj_race_ground;
// Seats `self` on two feet half_w left and right of its x, each on the piece that
// `piece_at(foot x)` gives, and keeps them: x1, x2 the feet's offsets from their
// pieces' origins, y1, y2 the road line there (a foot without a piece keeps the
// actor's own point). y becomes their mean plus drop, the angle from foot to foot.
void road_seat_feet(rt::Instance& self, double half_w, double drop,
                    const std::function<const obj_race_ground*(double)>& piece_at, double& x1, double& y1,
                    double& x2, double& y2);

}  // namespace pc
