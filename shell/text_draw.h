// text_draw.h: the shared text and outline drawing of every screen.
//
// - draw_text_spec: a text in the game font at a size, wrapped, with an optional
//   soft outline (rings of eight copies, the innermost the most opaque), colours,
//   angle and line spacing. For the languages whose script the game font covers
//   (is_font_lang); the others use text sprites (platform/text/text_sprite.h).
// - draw_outline: a sprite's flat-coloured silhouette and fading rings around it
//   (callers draw the sprite itself over it).
// - draw_text_outline(_t): a text with a one-unit outline (the sound debugger).
// - draw_bezier with math_factorial and math_bernstain, and draw_bbox: debugging.
// Everything draws in the caller's draw handler, in room (or GUI) units, and
// changes the drawing state only as each function says. Colours are 0xBBGGRR;
// angles degrees counter-clockwise, y down.
// Depends on: platform/text/font.h, platform/gfx/gfx.h, platform/core/instance.h.
#pragma once

#include <string>
#include <vector>

#include "platform/text/font.h"

namespace rt {
class Instance;
}

namespace pc {

// -1 for `colour` or `outline_colour`: the current draw colour.
constexpr int colour_current = -1;

// size: drawn size in the units of the game font's nominal size F (20); above 1 it
//   scales the font by size / F, 1 or less draws at F.
// width: wrap width in drawn units; -1: 1440 font units (1440 x scale drawn).
// outline: ring count, one room unit apart; 0 or less: none.
// line_sep: distance between lines in drawn units.
// valign: set as the vertical alignment and left set. The horizontal alignment is
// the caller's. The font and colour are restored; the opacity stays as on entry.
void draw_text_spec(double x, double y, const std::string& text, double size = -1,
                    double width = -1, double outline = 0, int colour = colour_current,
                    int outline_colour = colour_current, double angle = 0, double line_sep = 22,
                    int valign = rt::fa_middle);

// The text in `font` and `colour`, centred on (x, y) both ways and scaled; the font,
// colour and alignment are restored (the opacity is the current one).
void draw_text_centred(int font, double x, double y, const std::string& text, double xscale,
                       double yscale, int colour);

// Rings i = 0 .. width-1 (a width of 0 or less counts as 1): eight copies of the
// frame at +-i units across, down and diagonally, through shd_colf in `colour`, at
// opacity alpha x (width - i) / width. `alpha` is the calling object's image_alpha.
// Ring 0 is the silhouette exactly under the sprite. Nothing for a missing sprite.
void draw_outline(int sprite, int frame, double x, double y, int width, double x_scale,
                  double y_scale, double rotation, int colour, double alpha);

// In the current font, alignment and opacity: the text in `outline_colour` at the
// four diagonal one-unit offsets, then in `colour` at (x, y); "#" breaks the line.
// The current colour is `colour` afterwards.
void draw_text_outline(double x, double y, const std::string& text, int colour,
                       int outline_colour);
// The same, scaled by `scale` on both axes and turned by `angle` degrees.
void draw_text_outline_t(double x, double y, const std::string& text, int colour,
                         int outline_colour, double scale, double angle);

// A Bezier curve through the control points (xs[i], ys[i]) as a strip `width`
// units thick, evaluated at t = 0, 1/complexity, ..., 1. Afterwards the opacity is
// 1 and the colour white.
void draw_bezier(const std::vector<double>& xs, const std::vector<double>& ys, int complexity,
                 double width, int colour, double alpha);
// n! for a whole n of 0 or more.
double math_factorial(int n);
// The Bernstein basis value n! / (k! (n - k)!) t^k (1 - t)^(n - k).
double math_bernstain(int k, int n, double t);

// Fills the instance's collision box in green at opacity 0.5; afterwards opacity 1
// and colour white.
void draw_bbox(const rt::Instance& self);

namespace text_draw_detail {
// One copy of the text that draw_text_spec draws: its offset from (x, y) in room
// units, its colour and opacity.
struct TextCopy {
  double dx, dy;
  int colour;
  double alpha;
};
// The copies for an outline of `outline` rings around a text in `colour` with an
// outline in `outline_colour`, at entry opacity `alpha`: ring by ring from the
// innermost, eight copies each, then the text itself.
std::vector<TextCopy> text_spec_copies(double outline, int colour, int outline_colour,
                                       double alpha);
}  // namespace text_draw_detail

}  // namespace pc
