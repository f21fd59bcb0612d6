// road_seat.h: seating an actor that has no physics body on the road.
//
// The actor takes the road height at two foot points, half_w left and right of its
// x, each on the road piece nearest to that point, turns to the direction from the
// left foot to the right one and sits at their mean height plus a drop of its kind.
// Units: room pixels (y down), degrees counter-clockwise with y down.
// Depends on: obj_race_ground.h, platform/core (world).
#pragma once

#include "platform/core/instance.h"

namespace pc {

// The height of the road line at room x px on the piece nearest to (px, py); false
// (h unchanged) when there is no road piece.
bool road_height_nearest(double px, double py, double& h);

// Seats `self` (image_angle and y), the pieces looked for at its own height. False,
// with nothing changed, when there is no road piece.
bool road_seat(rt::Instance& self, double half_w, double drop);

}  // namespace pc
