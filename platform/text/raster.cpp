// raster.cpp: glyph rendering and line placement into a coverage bitmap. See raster.h.
// Depends on: layout.h, FreeType.
#include "platform/text/raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace rt::text {

// Changes the size and the glyph slot of the shared FT_Face, so two calls on one face must not
// overlap. The result is copied into out because the next glyph loaded overwrites the slot.
bool render_glyph(const Face& face, uint32_t id, double size_px, double x, double y,
                  GlyphImage& out) {
  out = GlyphImage{};
  FT_Face ft = face.ft;
  // Sizes are in 1/64 units, and at 72 dpi a point is a pixel: 20 px is passed as 1280.
  if (FT_Set_Char_Size(ft, 0, FT_F26Dot6(std::lround(size_px * 64)), 72, 72) != 0) return false;
  // Unhinted, so the drawn glyph matches HarfBuzz's unhinted advances at any size.
  if (FT_Load_Glyph(ft, id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = ft->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  // Whole pixels go into the bitmap position and only the fraction moves the outline. Floor keeps
  // the fraction from being negative: y = -0.25 gives iy = -1 and a shift of 48/64 pixel down.
  double ix = std::floor(x), iy = std::floor(y);
  // FreeType's y axis points up.
  FT_Outline_Translate(&slot->outline, FT_Pos(std::lround((x - ix) * 64)),
                       -FT_Pos(std::lround((y - iy) * 64)));
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = slot->bitmap;
  out.left = int(ix) + slot->bitmap_left;
  out.top = int(iy) - slot->bitmap_top;
  out.w = int(bm.width);
  out.h = int(bm.rows);
  out.a.resize(size_t(out.w) * size_t(out.h));
  for (int r = 0; r < out.h; ++r) {
    // Copied row by row, since FreeType's pitch is the step between rows and need not equal the
    // width.
    const unsigned char* src = bm.buffer + long(r) * bm.pitch;
    std::copy(src, src + out.w, out.a.begin() + long(r) * out.w);
  }
  return true;
}

namespace {

struct Rule {
  double x0, x1;  // pixels
  int y0, rows;
};

// Union on a 0 to 255 scale, with 127 added to round the division: 128 over 128 gives 256 - 64 =
// 192. Full coverage stays 255 and the sum never overflows the byte.
void blend(uint8_t& dst, uint8_t src) {
  dst = uint8_t(dst + src - (dst * src + 127) / 255);
}

}  // namespace

bool raster_layout(const Layout& layout, const RasterOptions& opt, Raster& out, bool pixels) {
  out = Raster{};
  constexpr int max_side = 8192;  // pixels
  const double extent = layout.ascent + layout.descent;
  const double pitch = extent * opt.line_pitch;
  const size_t n = layout.lines.size();
  const double box_w = layout.width, box_h = pitch * double(n);

  // Place everything in layout-box coordinates first.
  std::vector<GlyphImage> images;
  std::vector<Rule> rules;
  // The bounds start as the layout box and only grow, so the bitmap is never smaller than the box.
  double min_x = 0, min_y = 0, max_x = box_w, max_y = box_h;
  std::vector<double> left(n), base(n);
  for (size_t i = 0; i < n; ++i) {
    const Line& line = layout.lines[i];
    left[i] = (box_w - line.width) / 2;
    // The line's extent is centred in its pitch. With ascent 16, descent 4 and line_pitch 0.9,
    // pitch is 18 and the baselines fall at 15 and 33.
    base[i] = double(i) * pitch + (pitch - extent) / 2 + layout.ascent;
    for (const Glyph& g : line.glyphs) {
      GlyphImage img;
      if (!render_glyph(*g.face, g.id, layout.size_px, left[i] + g.x, base[i] + g.y, img)) continue;
      if (img.w == 0 || img.h == 0) continue;
      min_x = std::min(min_x, double(img.left));
      min_y = std::min(min_y, double(img.top));
      max_x = std::max(max_x, double(img.left + img.w));
      max_y = std::max(max_y, double(img.top + img.h));
      // Glyphs are rendered even when only measuring, because their images set the bounds; both
      // modes therefore report the same size.
      if (pixels) images.push_back(std::move(img));
    }
    if (opt.underline && line.width > 0 && !line.glyphs.empty()) {
      const Face& f = *line.glyphs.front().face;
      double s = layout.size_px / f.upem;
      int rows = std::max(1, int(std::lround(f.underline_thickness * s)));
      // The font's underline position is taken as the middle of the rule, hence half its thickness
      // off. Base 16, position 2 px and one row give y0 = 18.
      int y0 = int(std::lround(base[i] + f.underline_pos * s - rows / 2.0));
      rules.push_back({left[i], left[i] + line.width, y0, rows});
      min_y = std::min(min_y, double(y0));
      max_y = std::max(max_y, double(y0 + rows));
    }
  }
  // Written as a negated test so that a NaN extent fails too.
  if (!(max_x - min_x < max_side && max_y - min_y < max_side)) return false;

  const int m = std::max(0, opt.margin);
  // The offsets are whole numbers, which keeps the fractional positions the glyphs were rendered
  // at. A min_x of -1 with margin 1 gives ox = 2.
  const double ox = m - std::floor(min_x), oy = m - std::floor(min_y);
  out.bitmap.w = int(std::ceil(max_x) - std::floor(min_x)) + 2 * m;
  out.bitmap.h = int(std::ceil(max_y) - std::floor(min_y)) + 2 * m;
  out.box_x = ox;
  out.box_y = oy;
  out.box_w = box_w;
  out.box_h = box_h;
  for (size_t i = 0; i < n; ++i) {
    out.line_left.push_back(left[i] + ox);
    out.baseline.push_back(base[i] + oy);
  }
  if (!pixels) return true;

  AlphaBitmap& bm = out.bitmap;
  bm.a.assign(size_t(bm.w) * size_t(bm.h), 0);
  const int dx = int(ox), dy = int(oy);  // whole pixels: ox, oy are integers
  for (const GlyphImage& img : images)
    for (int r = 0; r < img.h; ++r) {
      // Needs no clipping, since the bounds above took in every image kept.
      uint8_t* row = &bm.a[size_t(img.top + dy + r) * size_t(bm.w) + size_t(img.left + dx)];
      const uint8_t* src = &img.a[size_t(r) * size_t(img.w)];
      for (int c = 0; c < img.w; ++c) blend(row[c], src[c]);
    }
  for (const Rule& rule : rules) {
    int x0 = int(std::floor(rule.x0 + ox)), x1 = int(std::ceil(rule.x1 + ox));
    for (int r = 0; r < rule.rows; ++r) {
      uint8_t* row = &bm.a[size_t(rule.y0 + dy + r) * size_t(bm.w)];
      for (int x = x0; x < x1; ++x) row[x] = 255;
    }
  }
  return true;
}

}  // namespace rt::text
