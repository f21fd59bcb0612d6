// atlas.cpp: row packing of glyphs on atlas pages. See atlas.h.
// Depends on: raster.h.
#include "platform/text/atlas.h"

#include <algorithm>

namespace rt::text {

bool GlyphAtlas::place(int w, int h, Entry& e) {
  constexpr int gap = 1;  // pixels between cells, on top of each cell's own border
  if (w + gap > page_size || h + gap > page_size) return false;
  if (pages_.empty() || pen_x_ + w + gap > page_size) {  // next row
    pen_x_ = 0;
    pen_y_ += row_h_;
    row_h_ = 0;
  }
  if (pages_.empty() || pen_y_ + h + gap > page_size) {  // next page
    Page p;
    p.bitmap.w = p.bitmap.h = page_size;
    p.bitmap.a.assign(size_t(page_size) * page_size, 0);
    pages_.push_back(std::move(p));
    pen_x_ = pen_y_ = row_h_ = 0;
  }
  e.page = int(pages_.size()) - 1;
  e.x = pen_x_;
  e.y = pen_y_;
  pen_x_ += w + gap;
  row_h_ = std::max(row_h_, h + gap);
  return true;
}

const GlyphAtlas::Entry& GlyphAtlas::get(uint32_t id) {
  auto it = entries_.find(id);
  if (it != entries_.end()) return it->second;
  Entry e;
  GlyphImage img;
  if (render_glyph(face_, id, px_, 0, 0, img) && img.w > 0 && img.h > 0) {
    e.w = img.w + 2;
    e.h = img.h + 2;
    e.left = img.left - 1;
    e.top = img.top - 1;
    if (place(e.w, e.h, e)) {
      Page& p = pages_[size_t(e.page)];
      for (int r = 0; r < img.h; ++r)
        std::copy_n(&img.a[size_t(r) * size_t(img.w)], img.w,
                    &p.bitmap.a[size_t(e.y + 1 + r) * page_size + size_t(e.x + 1)]);
      p.dirty = true;
    } else {
      e = Entry{};
    }
  }
  return entries_.emplace(id, e).first->second;
}

}  // namespace rt::text
