// label_fit.cpp: fitting a label's size to a height. The sizes are tried through
// text_sprite_measure, which gives the size text_sprite would make without making
// a sprite each time; only the label itself becomes a sprite.
// Depends on: label_fit.h, platform/text/text_sprite.h, platform/gfx/gfx.h.
#include "shell/label_fit.h"

#include <algorithm>

#include "platform/gfx/gfx.h"
#include "platform/text/text_sprite.h"

namespace pc {

FittedLabel label_fit(const std::string& text, double start_size, double max_width,
                      int style_tag, double max_height, bool doubled) {
  FittedLabel out;
  double size = start_size;
  rt::TextSpriteSize m;
  // A text the renderer refuses has no height to fit: it stays at its start size.
  while (size > 1 && rt::text_sprite_measure(text, size, max_width, style_tag, m) &&
         m.height > max_height)
    size = std::max(1.0, size - 1);
  out.size = size;
  if (doubled) {
    out.spr = rt::text_sprite(text, size * 2, max_width * 2, style_tag);
    out.scale = 0.5;
  } else {
    out.spr = rt::text_sprite(text, size, max_width, style_tag);
  }
  return out;
}

void label_free(FittedLabel& label) {
  if (label.spr != rt::noone) rt::sprite_delete(label.spr);
  label.spr = rt::noone;
}

}  // namespace pc
