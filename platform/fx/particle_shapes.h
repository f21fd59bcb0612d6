// particle_shapes.h: the built-in particle shapes, made procedurally.
//
// Each shape is a 64 x 64 RGBA image, white everywhere, the shape in its alpha with
// soft, antialiased edges, so a particle's colour tints it. The pixels are made
// without GL (and without the game's random numbers); the sprites are made from them
// through the drawing layer when first needed, and made again after the drawing
// layer lost them (a new GL context).
// Depends on: particles.h (PtShape), gfx (sprite_create_from_pixels).
#pragma once

#include <vector>

#include "platform/fx/particles.h"

namespace rt {

constexpr int pt_shape_size = 64;  // pixels across and down; the origin is at the centre

// RGBA rows top-down, pt_shape_size x pt_shape_size.
const std::vector<unsigned char>& pt_shape_pixels(PtShape shape);
// The sprite of a shape, or -4 while the drawing layer cannot make one.
int pt_shape_sprite(PtShape shape);

}  // namespace rt
