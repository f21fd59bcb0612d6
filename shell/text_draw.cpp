// text_draw.cpp: draw_text_spec, draw_outline and the small drawing helpers.
//
// draw_text_spec's outline: ring i of t (1 .. t) is drawn at opacity
//   0.5 A + 0.5 (1 - i / t)
// so for A = 1 and t = 3 the rings run 0.833, 0.667, 0.5 from the inside out; the
// offsets are room units, neither scaled nor turned with the text.
// Depends on: platform/text/font.h, platform/gfx/gfx.h, platform/core/instance.h.
#include "shell/text_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/core/instance.h"
#include "platform/gfx/gfx.h"

namespace pc {

namespace {

// Draws outlined text and sprites by stamping offset copies first and the main text last; for
// sprites the main image is left to the caller. The helpers work straight on the runtime's global
// drawing state, so each one either saves and restores what it changes or leaves a fixed state
// behind. draw_text_spec takes its stamps from text_spec_copies, the two draw_text_outline
// functions share outline_four, and draw_bezier sums the control points weighted by
// math_bernstain.
constexpr double default_wrap_font_units = 1440;

// The eight neighbours, in the order the rings are stamped.
constexpr int ring_dirs[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

}  // namespace

namespace text_draw_detail {

// Works out the stamps without drawing, so the list order is the paint order: outer rings land
// over inner ones and the text covers them all. An outline below 1 yields the text alone.
std::vector<TextCopy> text_spec_copies(double outline, int colour, int outline_colour,
                                       double alpha) {
  std::vector<TextCopy> out;
  for (int i = 1; i <= outline; ++i) {
    // The division is in floating point because outline is a double. A fractional outline of 2.5
    // gives two rings, at 0.8 and 0.6 for alpha 1.
    const double a = 0.5 * alpha + 0.5 * (1 - i / outline);
    for (const auto& d : ring_dirs) out.push_back({double(d[0] * i), double(d[1] * i), outline_colour, a});
  }
  out.push_back({0, 0, colour, alpha});
  return out;
}

}  // namespace text_draw_detail

void draw_text_spec(double x, double y, const std::string& text, double size, double width,
                    double outline, int colour, int outline_colour, double angle, double line_sep,
                    int valign) {
  const int font_before = rt::draw_get_font();
  const int colour_before = rt::draw_get_colour();
  const double alpha = rt::draw_get_alpha();
  const int font = rt::font_game();
  rt::draw_set_font(font);
  rt::draw_set_valign(valign);

  // The font is drawn at its nominal size and scaled by s, so wrap and line spacing, given in
  // drawn units, are divided by s to become font units. With nominal 20, size 30 gives s = 1.5, a
  // width of 300 wraps at 200, and line_sep 33 becomes 22.
  const double nominal = rt::font_get_size(font);
  const double s = size > 1 && nominal > 0 ? size / nominal : 1;
  const double wrap = width != -1 ? width / s : default_wrap_font_units;
  const double sep = line_sep / s;
  // colour_current resolves to the colour read on entry, since each copy is drawn with an explicit
  // colour.
  const int text_colour = colour != colour_current ? colour : colour_before;
  const int ring_colour = outline_colour != colour_current ? outline_colour : colour_before;

  for (const auto& c : text_draw_detail::text_spec_copies(outline > 0 ? outline : 0, text_colour,
                                                          ring_colour, alpha))
    rt::draw_text_ext_transformed_colour(x + c.dx, y + c.dy, text, sep, wrap, s, s, angle,
                                         c.colour, c.alpha);

  rt::draw_set_font(font_before);
  rt::draw_set_colour(colour_before);
  rt::draw_set_alpha(alpha);
}

void draw_outline(int sprite, int frame, double x, double y, int width, double x_scale,
                  double y_scale, double rotation, int colour, double alpha) {
  // Returns before the shader is touched, so a missing sprite leaves the drawing state as it was.
  if (!rt::sprite_exists(sprite)) return;
  // Guarantees at least the silhouette ring and keeps the division by width below from meeting
  // zero.
  if (width <= 0) width = 1;
  const int shd = rt::shader_get("shd_colf");
  for (int i = 0; i < width; ++i) {
    // Multiplying by alpha first keeps the division out of integers: alpha 0.9 and width 3 give
    // 0.9, 0.6 and 0.3. The clamp holds an alpha outside 0 to 1 within range.
    const double a = std::clamp(alpha * (width - i) / width, 0.0, 1.0);
    const double offsets[8][2] = {{x + i, y}, {x - i, y}, {x, y + i}, {x, y - i},
                                  {x + i, y - i}, {x + i, y + i}, {x - i, y - i}, {x - i, y + i}};
    rt::shader_set(shd);
    for (const auto& p : offsets)
      rt::draw_sprite_ext(sprite, frame, p[0], p[1], x_scale, y_scale, rotation, colour, a);
    rt::shader_reset();
  }
}

namespace {

// Takes its argument by value, so the caller's text stays unchanged. There is no escape: a literal
// "#" cannot be drawn through the outline functions.
std::string hash_breaks(std::string s) {
  std::replace(s.begin(), s.end(), '#', '\n');
  return s;
}

// The outline goes first so that the text covers its middle. The one-unit offsets are added after
// scaling and turning, so at scale 3 the outline is still shifted by one unit.
void outline_four(double x, double y, const std::string& text, int colour, int outline_colour,
                  double scale, double angle) {
  const std::string t = hash_breaks(text);
  rt::draw_set_colour(outline_colour);
  const double off[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (const auto& o : off) rt::draw_text_transformed(x + o[0], y + o[1], t, scale, scale, angle);
  rt::draw_set_colour(colour);
  rt::draw_text_transformed(x, y, t, scale, scale, angle);
}

}  // namespace

void draw_text_outline(double x, double y, const std::string& text, int colour,
                       int outline_colour) {
  outline_four(x, y, text, colour, outline_colour, 1, 0);
}

void draw_text_outline_t(double x, double y, const std::string& text, int colour,
                         int outline_colour, double scale, double angle) {
  outline_four(x, y, text, colour, outline_colour, scale, angle);
}

// The loop starts at 2, so 0 and 1 give 1. A double holds results up to 170!; larger n gives
// infinity.
double math_factorial(int n) {
  double f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

// k must lie in 0 to n. For k = 1, n = 2, t = 0.5 it is 2 x 0.5 x 0.5 = 0.5. As pow(0, 0) is 1, t
// = 0 puts all the weight on the first control point and t = 1 on the last.
double math_bernstain(int k, int n, double t) {
  return math_factorial(n) / (math_factorial(k) * math_factorial(n - k)) * std::pow(t, k) *
         std::pow(1 - t, n - k);
}

// Each step: Q is the curve point, d the direction from Q back to the previous
// point P, o = (width / 2) along d + 90 degrees; the quad (Q - o, Q + o, previous
// edge pair) joins the strip. The first edge pair is vertical, one unit above the
// first point.
void draw_bezier(const std::vector<double>& xs, const std::vector<double>& ys, int complexity,
                 double width, int colour, double alpha) {
  // Surplus coordinates in the longer list are ignored. The curve's degree is one less than the
  // number of points.
  const size_t count = std::min(xs.size(), ys.size());
  if (count > 0) {
    const int n = static_cast<int>(count) - 1;
    double px = xs[0], py = ys[0];
    double e0x = xs[0], e0y = ys[0] - 1 + width / 2;
    double e1x = xs[0], e1y = ys[0] - 1 - width / 2;
    const int steps = std::max(complexity, 0);
    for (int step = 0; step <= steps; ++step) {
      // With complexity 0 or less the loop runs once, at t = 0, without dividing by zero.
      const double t = steps > 0 ? double(step) / steps : 0;
      double qx = 0, qy = 0;
      for (int j = 0; j <= n; ++j) {
        const double b = math_bernstain(j, n, t);
        qx += b * xs[j];
        qy += b * ys[j];
      }
      // Degrees counter-clockwise with y down.
      const double d = std::atan2(-(py - qy), px - qx) + M_PI / 2;
      const double ox = std::cos(d) * width / 2, oy = -std::sin(d) * width / 2;
      const double ax = qx - ox, ay = qy - oy, bx = qx + ox, by = qy + oy;
      // Two triangles sharing the edge from b to e0 fill the quad. For width 10 from (100, 50),
      // the first has a = (100, 55), b = (100, 45), e0 = (100, 54) and e1 = (100, 44).
      rt::draw_triangle_colour(ax, ay, bx, by, e0x, e0y, colour, colour, colour, alpha, alpha, alpha);
      rt::draw_triangle_colour(bx, by, e0x, e0y, e1x, e1y, colour, colour, colour, alpha, alpha, alpha);
      e0x = ax;
      e0y = ay;
      e1x = bx;
      e1y = by;
      px = qx;
      py = qy;
    }
  }
  // Runs even when there are no points, so callers can rely on the state afterwards.
  rt::draw_set_alpha(1);
  rt::draw_set_colour(rt::c_white);
}

void draw_bbox(const rt::Instance& self) {
  rt::Instance::Box b;
  // When bbox reports no box nothing is drawn, yet the opacity and colour are still reset below.
  if (self.bbox(b)) {
    rt::draw_set_colour(rt::make_colour_rgb(0, 255, 0));
    rt::draw_set_alpha(0.5);
    rt::draw_rectangle(b.left, b.top, b.right, b.bottom, false);
  }
  rt::draw_set_alpha(1);
  rt::draw_set_colour(rt::c_white);
}

void draw_text_centred(int font, double x, double y, const std::string& text, double xscale,
                       double yscale, int colour) {
  // All four settings must be read before the first setter runs, or the restore would write back
  // this function's own values.
  const int old_font = rt::draw_get_font(), old_colour = rt::draw_get_colour();
  const int halign = rt::draw_get_halign(), valign = rt::draw_get_valign();
  rt::draw_set_font(font);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_middle);
  rt::draw_set_colour(colour);
  rt::draw_text_transformed(x, y, text, xscale, yscale, 0);
  rt::draw_set_font(old_font);
  rt::draw_set_colour(old_colour);
  rt::draw_set_halign(halign);
  rt::draw_set_valign(valign);
}

}  // namespace pc
