// raster.h: a Layout rendered into an 8-bit coverage bitmap on the CPU.
//
// Lines are centred in the layout box (as wide as the widest line, as high as the
// lines' pitch times their count); the bitmap is the layout box grown to hold every
// drawn pixel, plus a transparent margin, so nothing is ever cut off. Glyphs are
// rendered unhinted at their fractional positions and combined as a union of
// coverage (a + b - ab), so joins and overlapping marks leave no seams.
// Depends on: layout.h, FreeType.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/text/layout.h"

namespace rt::text {

struct AlphaBitmap {
  int w = 0, h = 0;
  std::vector<uint8_t> a;  // w * h coverage values, rows top-down
  uint8_t at(int x, int y) const { return a[size_t(y) * size_t(w) + size_t(x)]; }
};

struct RasterOptions {
  double line_pitch = 1.0;  // distance between baselines, times (ascent + descent)
  bool underline = false;   // a rule under each line, as long as the line
  int margin = 1;           // transparent pixels around the drawn pixels
};

struct Raster {
  AlphaBitmap bitmap;
  double box_x = 0, box_y = 0;  // top-left corner of the layout box in the bitmap, pixels
  double box_w = 0, box_h = 0;  // pixels
  std::vector<double> line_left;  // per line: left end of its glyphs, bitmap pixels
  std::vector<double> baseline;   // per line: baseline, bitmap pixels
};

// With pixels false only the sizes and positions are computed (no bitmap memory).
// false when the bitmap would be larger than 8192 pixels either way.
bool raster_layout(const Layout& layout, const RasterOptions& opt, Raster& out, bool pixels = true);

// One glyph rendered at `size_px` with its origin at fractional (x, y), y down:
// the coverage bitmap and the pixel position of its top-left corner.
struct GlyphImage {
  int left = 0, top = 0, w = 0, h = 0;
  std::vector<uint8_t> a;
};
bool render_glyph(const Face& face, uint32_t id, double size_px, double x, double y, GlyphImage& out);

}  // namespace rt::text
