// gfx_primitives.cpp: rectangles, rounded rectangles, circles, lines of a width and
// triangles, in the draw colour and alpha (per corner where the call gives colours).
// Outlines are one unit wide, inside the shape's edge. Untextured draws use a white
// texture, so they batch with each other and go through the current shader.
// Depends on: gfx_internal.h.
#include <algorithm>
#include <cmath>

#include "platform/gfx/gfx_internal.h"

namespace rt {
using namespace gfx;

namespace {

struct P {
  double x, y;
};

Vertex vtx(double x, double y, uint32_t c) {
  float u, v;
  white_uv(u, v);
  return {static_cast<float>(x), static_cast<float>(y), c, u, v};
}

void fill_rect(double x1, double y1, double x2, double y2, uint32_t c) {
  if (x2 <= x1 || y2 <= y1) return;
  Vertex q[4] = {vtx(x1, y1, c), vtx(x2, y1, c), vtx(x2, y2, c), vtx(x1, y2, c)};
  push_quad(0, q);
}

// A convex outline filled as a fan around its centre.
void fill_convex(P centre, const std::vector<P>& pts, uint32_t c) {
  std::vector<Vertex> tri;
  tri.reserve(pts.size() * 3);
  for (size_t i = 0; i < pts.size(); ++i) {
    const P& a = pts[i];
    const P& b = pts[(i + 1) % pts.size()];
    tri.push_back(vtx(centre.x, centre.y, c));
    tri.push_back(vtx(a.x, a.y, c));
    tri.push_back(vtx(b.x, b.y, c));
  }
  push_triangles(0, tri.data(), tri.size());
}

// The band between a closed outline and the same outline moved towards the centre.
void ring(P centre, const std::vector<P>& outer, double width, uint32_t c) {
  std::vector<Vertex> tri;
  tri.reserve(outer.size() * 6);
  auto inner = [&](const P& p) {
    double dx = centre.x - p.x, dy = centre.y - p.y, d = std::hypot(dx, dy);
    double k = d > width ? width / d : 1;
    return P{p.x + dx * k, p.y + dy * k};
  };
  for (size_t i = 0; i < outer.size(); ++i) {
    const P& a = outer[i];
    const P& b = outer[(i + 1) % outer.size()];
    P ai = inner(a), bi = inner(b);
    Vertex q[6] = {vtx(a.x, a.y, c), vtx(b.x, b.y, c), vtx(bi.x, bi.y, c),
                   vtx(a.x, a.y, c), vtx(bi.x, bi.y, c), vtx(ai.x, ai.y, c)};
    tri.insert(tri.end(), q, q + 6);
  }
  push_triangles(0, tri.data(), tri.size());
}

// Segments of a full circle of radius r units: about 4 units each, 16 to 128.
int segments(double r) {
  return std::clamp(static_cast<int>(std::ceil(2 * M_PI * r / 4)), 16, 128);
}

uint32_t draw_colour() { return pack_colour(st().colour, st().alpha); }

}  // namespace

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  uint32_t c = draw_colour();
  if (!outline || x2 - x1 <= 2 || y2 - y1 <= 2) {
    fill_rect(x1, y1, x2, y2, c);
    return;
  }
  fill_rect(x1, y1, x2, y1 + 1, c);
  fill_rect(x1, y2 - 1, x2, y2, c);
  fill_rect(x1, y1 + 1, x1 + 1, y2 - 1, c);
  fill_rect(x2 - 1, y1 + 1, x2, y2 - 1, c);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, int c1, int c2, int c3,
                           int c4, bool outline) {
  double a = st().alpha;
  if (!outline) {
    Vertex q[4] = {vtx(x1, y1, pack_colour(c1, a)), vtx(x2, y1, pack_colour(c2, a)),
                   vtx(x2, y2, pack_colour(c3, a)), vtx(x1, y2, pack_colour(c4, a))};
    push_quad(0, q);
    return;
  }
  // Each edge shades between its two corners.
  const P corner[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  const int col[4] = {c1, c2, c3, c4};
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    double dx = corner[j].x - corner[i].x, dy = corner[j].y - corner[i].y, len = std::hypot(dx, dy);
    if (len <= 0) continue;
    // One unit inwards: the edges run clockwise on screen, so inwards is to the right.
    double nx = -dy / len, ny = dx / len;
    if ((x2 - x1) * (y2 - y1) < 0) nx = -nx, ny = -ny;
    uint32_t ci = pack_colour(col[i], a), cj = pack_colour(col[j], a);
    Vertex q[4] = {vtx(corner[i].x, corner[i].y, ci), vtx(corner[j].x, corner[j].y, cj),
                   vtx(corner[j].x + nx, corner[j].y + ny, cj), vtx(corner[i].x + nx, corner[i].y + ny, ci)};
    push_quad(0, q);
  }
}

void draw_roundrect_ext(double x1, double y1, double x2, double y2, double rx, double ry, bool outline) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  rx = std::clamp(rx, 0.0, (x2 - x1) / 2);
  ry = std::clamp(ry, 0.0, (y2 - y1) / 2);
  // Quarter ellipses at the corners, clockwise from the top-left one.
  int n = std::max(2, segments(std::max(rx, ry)) / 4);
  const P centres[4] = {{x1 + rx, y1 + ry}, {x2 - rx, y1 + ry}, {x2 - rx, y2 - ry}, {x1 + rx, y2 - ry}};
  std::vector<P> pts;
  for (int k = 0; k < 4; ++k) {
    double start = M_PI + k * M_PI / 2;  // angles in screen space, y down
    for (int i = 0; i <= n; ++i) {
      double t = start + (M_PI / 2) * i / n;
      pts.push_back({centres[k].x + rx * std::cos(t), centres[k].y + ry * std::sin(t)});
    }
  }
  P c{(x1 + x2) / 2, (y1 + y2) / 2};
  if (outline)
    ring(c, pts, 1, draw_colour());
  else
    fill_convex(c, pts, draw_colour());
}

void draw_circle(double x, double y, double r, bool outline) {
  if (r <= 0) return;
  int n = segments(r);
  std::vector<P> pts(n);
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    pts[i] = {x + r * std::cos(t), y + r * std::sin(t)};
  }
  if (outline)
    ring({x, y}, pts, 1, draw_colour());
  else
    fill_convex({x, y}, pts, draw_colour());
}

void draw_line_width(double x1, double y1, double x2, double y2, double w) {
  double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  if (len <= 0 || w <= 0) return;
  double nx = -dy / len * w / 2, ny = dx / len * w / 2;
  uint32_t c = draw_colour();
  Vertex q[4] = {vtx(x1 + nx, y1 + ny, c), vtx(x2 + nx, y2 + ny, c), vtx(x2 - nx, y2 - ny, c),
                 vtx(x1 - nx, y1 - ny, c)};
  push_quad(0, q);
}

void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3,
                          int c1, int c2, int c3, double a1, double a2, double a3) {
  Vertex t[3] = {vtx(x1, y1, pack_colour(c1, a1)), vtx(x2, y2, pack_colour(c2, a2)),
                 vtx(x3, y3, pack_colour(c3, a3))};
  push_triangles(0, t, 3);
}

}  // namespace rt
