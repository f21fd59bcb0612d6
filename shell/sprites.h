// sprites.h: loading and freeing the game's sprites, and drawing an object's own.
#pragma once

#include <string>

#include "platform/core/instance.h"

namespace pc {

// A PNG (origin at its centre, or at xoff, yoff when both are given) or, for a path
// holding ".json", a skeleton (origin as its file says); three attempts, then -4 and
// the debug line "Sprite not loaded! Path: " + path. A path is under the data folder
// unless it is absolute.
int add_sprite(const std::string& path);
int add_sprite(const std::string& path, double xoff, double yoff);
// One offset alone is not an origin: the image is centred, as with none.
int add_sprite(const std::string& path, double xoff);
// Frees the sprite when it exists; -4 and stale handles are harmless.
void delete_sprite(int spr);
// Draws the instance's own sprite the default way when it exists.
void self_draw(rt::Instance& self);

}  // namespace pc
