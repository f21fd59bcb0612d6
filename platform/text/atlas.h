// atlas.h: a glyph atlas: the glyphs of one face rendered once at one pixel size,
// packed in rows on 1024 x 1024 coverage pages, and drawn scaled from there.
//
// Glyphs are added on first use; a page whose pixels changed is marked dirty so
// that the drawing side uploads it again. Every glyph keeps a transparent border of
// one pixel inside its cell, so scaled drawing with linear filtering never picks
// up a neighbour.
// Depends on: raster.h (render_glyph).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/text/raster.h"

namespace rt::text {

class GlyphAtlas {
 public:
  static constexpr int page_size = 1024;  // pixels

  struct Entry {
    int page = -1;        // -1: nothing to draw (a space, or a glyph that failed)
    int x = 0, y = 0;     // top-left of the cell in the page, border included, pixels
    int w = 0, h = 0;     // cell size, border included, pixels
    int left = 0, top = 0;  // the cell's top-left relative to the glyph origin, pixels, y down
  };

  GlyphAtlas(const Face& face, double px) : face_(face), px_(px) {}

  double px() const { return px_; }
  const Face& face() const { return face_; }
  // The glyph's place; renders it on first use.
  const Entry& get(uint32_t id);

  int pages() const { return int(pages_.size()); }
  const AlphaBitmap& page(int i) const { return pages_[size_t(i)].bitmap; }
  bool dirty(int i) const { return pages_[size_t(i)].dirty; }
  void mark_clean(int i) { pages_[size_t(i)].dirty = false; }

 private:
  struct Page {
    AlphaBitmap bitmap;
    bool dirty = true;
  };
  bool place(int w, int h, Entry& e);

  const Face& face_;
  double px_;
  std::unordered_map<uint32_t, Entry> entries_;
  std::vector<Page> pages_;
  int pen_x_ = 0, pen_y_ = 0, row_h_ = 0;  // packing position on the last page
};

}  // namespace rt::text
