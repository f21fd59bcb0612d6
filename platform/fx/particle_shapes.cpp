// particle_shapes.cpp: the pixels of the built-in particle shapes and their sprites.
//
// Every shape is a coverage field over the image, sampled 4 x 4 times per pixel for
// antialiasing. Hard-edged shapes (disk, square, star) have a feather of about one
// and a half pixels; the glows (flare, spark) fall off smoothly; the cloud is a
// union of soft circles; the smoke puff is a soft disc with a wavy rim and a mottled
// inside, from a fixed hash (never the game's random numbers).
// Depends on: particle_shapes.h, gfx (sprite_create_from_pixels, sprite_exists).
#include "platform/fx/particle_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/handles.h"
#include "platform/gfx/gfx.h"

namespace rt {
namespace {

constexpr int n_shapes = 7;
constexpr double half = pt_shape_size / 2.0;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double smoothstep(double e0, double e1, double v) {
  double t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Coverage of a signed distance (positive inside) with a feather of `soft` pixels.
double edge(double sd, double soft = 1.5) { return clamp01(sd / soft + 0.5); }
// Union of coverages.
double unite(std::initializer_list<double> cs) {
  double none = 1;
  for (double c : cs) none *= 1 - clamp01(c);
  return 1 - none;
}

double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
  double vx = bx - ax, vy = by - ay;
  double t = clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// Five-pointed star, a point upwards: signed distance to its outline.
double star_sd(double x, double y) {
  static const auto pts = [] {
    std::array<double, 20> p{};
    for (int i = 0; i < 10; ++i) {
      double r = (i % 2 == 0) ? 30.0 : 12.8;
      double a = M_PI / 2 + i * M_PI / 5;
      p[2 * i] = r * std::cos(a);
      p[2 * i + 1] = -r * std::sin(a);
    }
    return p;
  }();
  double d = 1e9;
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    double xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
    d = std::min(d, segment_distance(x, y, xi, yi, xj, yj));
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside ? d : -d;
}

// A thin glowing ray through the centre at angle `a` (radians), `len` pixels each way.
double ray(double x, double y, double a, double len, double width) {
  double along = std::fabs(x * std::cos(a) + y * std::sin(a));
  double across = std::fabs(-x * std::sin(a) + y * std::cos(a));
  double fade = std::max(0.0, 1 - along / len);
  return std::exp(-(across / width) * (across / width)) * fade * fade;
}

double hash01(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Smooth value noise on a grid of cells one unit wide.
double value_noise(double x, double y) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  double fx = x - ix, fy = y - iy;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  double a = hash01(ix, iy), b = hash01(ix + 1, iy);
  double c = hash01(ix, iy + 1), d = hash01(ix + 1, iy + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Coverage at (x, y) pixels from the centre.
double coverage(PtShape s, double x, double y) {
  double r = std::hypot(x, y);
  double rim = smoothstep(31.5, 27.0, r);  // every glow is gone by the image's edge
  switch (s) {
    case PtShape::disk:
      return edge(30 - r);
    case PtShape::square:
      return edge(29 - std::max(std::fabs(x), std::fabs(y)));
    case PtShape::star:
      return edge(star_sd(x, y));
    case PtShape::flare: {
      double core = std::exp(-(r / 7) * (r / 7));
      double glow = 0.45 * std::exp(-(r / 15) * (r / 15));
      double rays = unite({0.85 * ray(x, y, 0, 31, 1.4), 0.85 * ray(x, y, M_PI / 2, 31, 1.4)});
      return unite({core, glow, rays}) * rim;
    }
    case PtShape::spark: {
      double core = std::exp(-(r / 3.5) * (r / 3.5));
      double glow = 0.3 * std::exp(-(r / 9) * (r / 9));
      double rays = unite({ray(x, y, 0, 30, 1.0), ray(x, y, M_PI / 2, 30, 1.0),
                           0.8 * ray(x, y, M_PI / 4, 19, 0.9), 0.8 * ray(x, y, -M_PI / 4, 19, 0.9)});
      return unite({core, glow, rays}) * rim;
    }
    case PtShape::cloud: {
      // Puffs of a small cumulus: centre x, y and radius, pixels.
      static const double puffs[][3] = {{-14, 6, 11}, {-4, -6, 14}, {11, -3, 12},
                                        {1, 8, 12},   {16, 8, 9},   {-21, 11, 7}};
      double sd = -1e9;
      for (const auto& p : puffs) sd = std::max(sd, p[2] - std::hypot(x - p[0], y - p[1]));
      return smoothstep(-3.0, 3.0, sd);
    }
    case PtShape::smoke: {
      double a = std::atan2(y, x);
      double wave = 0.09 * std::sin(3 * a + 0.7) + 0.06 * std::sin(5 * a + 2.1) +
                    0.04 * std::sin(7 * a + 4.0);
      double radius = 23 * (1 + wave);
      double body = smoothstep(radius + 7, radius - 14, r);
      double mottle = 0.74 + 0.26 * (0.65 * value_noise(x / 10 + 11, y / 10 + 5) +
                                     0.35 * value_noise(x / 5 + 3, y / 5 + 17));
      return body * mottle * rim;
    }
  }
  return 0;
}

std::vector<unsigned char> make_pixels(PtShape s) {
  std::vector<unsigned char> px(pt_shape_size * pt_shape_size * 4, 255);
  for (int j = 0; j < pt_shape_size; ++j)
    for (int i = 0; i < pt_shape_size; ++i) {
      double sum = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          sum += coverage(s, i + (sx + 0.5) / 4 - half, j + (sy + 0.5) / 4 - half);
      px[(j * pt_shape_size + i) * 4 + 3] = static_cast<unsigned char>(std::lround(clamp01(sum / 16) * 255));
    }
  return px;
}

}  // namespace

const std::vector<unsigned char>& pt_shape_pixels(PtShape shape) {
  static std::array<std::vector<unsigned char>, n_shapes> cache;
  auto& px = cache[static_cast<int>(shape)];
  if (px.empty()) px = make_pixels(shape);
  return px;
}

int pt_shape_sprite(PtShape shape) {
  static std::array<int, n_shapes> sprites = [] {
    std::array<int, n_shapes> a;
    a.fill(noone);
    return a;
  }();
  int& spr = sprites[static_cast<int>(shape)];
  if (spr == noone || !sprite_exists(spr)) {
    // Every missing shape is made at once, one after another, so that they take
    // neighbouring places in one texture page: particles of several shapes drawn
    // in turn (a boost trail's puffs, flares and smoke) then stay one batch.
    for (int k = 0; k < n_shapes; ++k) {
      int& s = sprites[k];
      if (s != noone && sprite_exists(s)) continue;
      s = sprite_create_from_pixels(pt_shape_size, pt_shape_size, pt_shape_pixels(static_cast<PtShape>(k)).data(),
                                    half, half);
    }
  }
  return spr;
}

}  // namespace rt
