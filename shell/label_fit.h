// label_fit.h: a control's text label made to fit its height.
//
// The label is a sprite of the text-to-sprite renderer (white text, origin at its
// centre, tinted by the caller). From a start size and a maximum width it is made
// one size smaller while it is taller than the height limit, stopping at size 1
// (a text that is too tall even then stays at size 1). A doubled label is then
// made at twice the size found and twice the width, to be drawn at half the
// control's scale (sharper when the control is scaled up).
// Depends on: platform/text/text_sprite.h, platform/gfx/gfx.h.
#pragma once

#include <string>

namespace pc {

struct FittedLabel {
  int spr = -4;       // the label sprite; -4 when the renderer gives none (empty text)
  double size = 0;    // the size the text fits at, in pixels (before doubling)
  double scale = 1;   // draw scale relative to the control's: 0.5 for a doubled label
};

// start_size and max_width in pixels; style_tag as text_sprite's; max_height in
// pixels, compared with the label at the found size.
FittedLabel label_fit(const std::string& text, double start_size, double max_width,
                      int style_tag, double max_height, bool doubled);

// Frees the sprite (the control's destroy); the label is empty afterwards.
void label_free(FittedLabel& label);

}  // namespace pc
