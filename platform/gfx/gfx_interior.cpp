// gfx_interior.cpp: the opaque interior of an image, found from its pixels when the
// image is made, for the depth pre-pass of a direct world (gfx_replay.cpp).
// Depends on: gfx_internal.h.
#include <vector>

#include "platform/gfx/gfx_internal.h"

namespace rt::gfx {
namespace {

constexpr int cell = 4;  // texels a side of one cell of the coarse scan

bool opaque_at(const unsigned char* px, int w, int c, int r) { return px[(static_cast<size_t>(r) * w + c) * 4 + 3] == 255; }

// Whether the columns [c0, c1) of row r, or the rows [r0, r1) of column c, are opaque.
bool row_opaque(const unsigned char* px, int w, int r, int c0, int c1) {
  for (int c = c0; c < c1; ++c)
    if (!opaque_at(px, w, c, r)) return false;
  return true;
}
bool column_opaque(const unsigned char* px, int w, int c, int r0, int r1) {
  for (int r = r0; r < r1; ++r)
    if (!opaque_at(px, w, c, r)) return false;
  return true;
}

// The largest rectangle of ones in a gw x gh grid (the histogram method over rows);
// false if none. Columns [c0, c1), rows [r0, r1).
bool largest_rectangle(int gw, int gh, const unsigned char* ones, int& c0, int& r0, int& c1, int& r1) {
  std::vector<int> hgt(static_cast<size_t>(gw) + 1, 0);
  std::vector<int> stk(static_cast<size_t>(gw) + 1);
  int* const height = hgt.data();
  int* const stack = stk.data();
  long best = 0;
  for (int r = 0; r < gh; ++r) {
    const unsigned char* row = ones + static_cast<size_t>(r) * gw;
    for (int c = 0; c < gw; ++c) height[c] = row[c] ? height[c] + 1 : 0;
    int top = 0;
    for (int c = 0; c <= gw; ++c) {
      while (top > 0 && height[stack[top - 1]] >= height[c]) {
        const int hh = height[stack[--top]];
        const int left = top == 0 ? 0 : stack[top - 1] + 1;
        const long area = static_cast<long>(hh) * (c - left);
        if (area > best) best = area, c0 = left, c1 = c, r1 = r + 1, r0 = r + 1 - hh;
      }
      stack[top++] = c;
    }
  }
  return best > 0;
}

// A large rectangle of fully opaque pixels; false if none. The largest rectangle of
// wholly opaque 4 x 4 cells, then each side moved out a texel at a time (at most a
// cell less one) while the row or column beyond it is opaque: the largest rectangle
// itself whenever that one is at least a cell and a half wide and high, at a
// sixteenth of the scan's cost.
bool largest_opaque(int w, int h, const unsigned char* px, int& c0, int& r0, int& c1, int& r1) {
  const int gw = w / cell, gh = h / cell;
  std::vector<unsigned char> ones(static_cast<size_t>(gw) * gh, 1);
  for (int r = 0; r < gh * cell; ++r) {
    const unsigned char* alpha = px + static_cast<size_t>(r) * w * 4 + 3;
    unsigned char* row = ones.data() + static_cast<size_t>(r / cell) * gw;
    for (int g = 0; g < gw; ++g) {
      const unsigned char* a = alpha + static_cast<size_t>(g) * cell * 4;
      row[g] &= (a[0] & a[4] & a[8] & a[12]) == 255;
    }
  }
  if (!largest_rectangle(gw, gh, ones.data(), c0, r0, c1, r1)) return false;
  c0 *= cell, r0 *= cell, c1 *= cell, r1 *= cell;
  for (int i = 1; i < cell && c0 > 0 && column_opaque(px, w, c0 - 1, r0, r1); ++i) --c0;
  for (int i = 1; i < cell + w % cell && c1 < w && column_opaque(px, w, c1, r0, r1); ++i) ++c1;
  for (int i = 1; i < cell && r0 > 0 && row_opaque(px, w, r0 - 1, c0, c1); ++i) --r0;
  for (int i = 1; i < cell + h % cell && r1 < h && row_opaque(px, w, r1, c0, c1); ++i) ++r1;
  return true;
}

}  // namespace

void find_opaque_interior(int w, int h, const unsigned char* rgba, Texture& t) {
  t.opaque = false;
  if (w < 48 || h < 48 || !rgba) return;
  int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  if (!largest_opaque(w, h, rgba, c0, r0, c1, r1) || c1 - c0 <= 4 || r1 - r0 <= 4) return;
  // 1.5 texels in, so linear filtering at the interior's edge reads opaque texels only.
  t.opaque = true;
  t.ox0 = (c0 + 1.5f) / w;
  t.ox1 = (c1 - 1.5f) / w;
  t.oy0 = (r0 + 1.5f) / h;
  t.oy1 = (r1 - 1.5f) / h;
}

}  // namespace rt::gfx
