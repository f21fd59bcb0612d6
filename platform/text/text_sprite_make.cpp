// text_sprite_make.cpp: text_sprite(), the coverage bitmap of text_sprite.cpp
// turned into a white sprite with its origin at its centre.
// Depends on: text_sprite.h, gfx/gfx.h, core/handles.h, core/debug.h.
#include "platform/core/debug.h"
#include "platform/core/handles.h"
#include "platform/gfx/gfx.h"
#include "platform/text/text_sprite.h"

namespace rt {

int text_sprite(const std::string& text, double size_px, double max_width_px, int style_tag) {
  text::Layout layout;
  text::Raster raster;
  if (!text::text_sprite_raster(text, size_px, max_width_px, style_tag, layout, raster)) {
    std::u32string cps;
    if (!text::decode_utf8(text, cps))
      debug_message("text_sprite: invalid UTF-8");
    else if (size_px > 0 && !cps.empty())
      debug_message("text_sprite: nothing rendered for \"" + text + "\"");
    return noone;
  }
  const auto& bm = raster.bitmap;
  auto px = text::white_rgba(bm);
  return sprite_create_from_pixels(bm.w, bm.h, px.data(), bm.w / 2.0, bm.h / 2.0);
}

}  // namespace rt
