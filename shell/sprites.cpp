// sprites.cpp: add_sprite, delete_sprite and self_draw over the runtime's image and
// skeleton sprites. Paths name files of the built-in data folder.
// Depends on: platform/gfx (image sprites, the default draw hook),
// platform/skeleton (skeleton sprites), platform/io/file_area.h, debug_log.h.
#include "shell/sprites.h"

#include "platform/core/handles.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "platform/skeleton/skeleton.h"
#include "shell/debug_log.h"

namespace pc {

namespace {

constexpr int load_attempts = 3;

bool sprite_present(int spr) { return rt::sprite_exists(spr) || rt::skeleton_is_sprite(spr); }

// `offsets`: the caller gave both xoff and yoff; otherwise an image is centred.
int load(const std::string& path, bool offsets, double xoff, double yoff) {
  const bool skeleton = path.find(".json") != std::string::npos;
  // Files that services hand over (promotion icons) come with absolute paths.
  const std::string file = !path.empty() && path[0] == '/' ? path : rt::data_path(path);
  int spr = rt::noone;
  // The attempts follow each other at once: a file that is not there costs three loads.
  for (int attempt = 0; attempt < load_attempts && spr == rt::noone; ++attempt)
    spr = skeleton ? rt::skeleton_sprite_add(file) : rt::sprite_add(file, 0, 0);
  if (spr == rt::noone) {
    sd("Sprite not loaded! Path: " + path);
    return rt::noone;
  }
  if (!skeleton) {
    if (offsets)
      rt::sprite_set_offset(spr, xoff, yoff);
    else
      rt::sprite_set_offset(spr, rt::sprite_get_width(spr) / 2.0, rt::sprite_get_height(spr) / 2.0);
  }
  return spr;
}

}  // namespace

int add_sprite(const std::string& path) { return load(path, false, 0, 0); }

int add_sprite(const std::string& path, double /*xoff*/) { return load(path, false, 0, 0); }

int add_sprite(const std::string& path, double xoff, double yoff) {
  return load(path, true, xoff, yoff);
}

void delete_sprite(int spr) {
  if (rt::skeleton_is_sprite(spr))
    rt::skeleton_sprite_delete(spr);
  else if (rt::sprite_exists(spr))
    rt::sprite_delete(spr);
}

void self_draw(rt::Instance& self) {
  if (!sprite_present(self.sprite_index)) return;
  if (auto draw = rt::sprite_hooks().draw_self) draw(self);
}

}  // namespace pc
