// gfx_draw_sprite.cpp: drawing sprites: placed, scaled (negative mirrors), turned,
// tinted, stretched, in part, by four corners and by explicit texture coordinates.
// The plain forms (no colour argument) draw untinted at the current draw alpha.
// Depends on: gfx_internal.h.
#include <cmath>

#include "platform/gfx/gfx_internal.h"

namespace rt {
using namespace gfx;

namespace {

// A textured quad: the rectangle (l, t)-(r, b) around the pivot (px, py) in
// unscaled units, scaled, turned by `angle` degrees counter-clockwise (y down) and
// moved to (x, y); texture coordinates u0..u1, v0..v1.
void quad(GLuint tex, double x, double y, double l, double t, double r, double b, double xs,
          double ys, double angle, float u0, float v0, float u1, float v1, uint32_t c) {
  double rad = angle * M_PI / 180.0, cs = std::cos(rad), sn = std::sin(rad);
  const double cx[4] = {l, r, r, l}, cy[4] = {t, t, b, b};
  const float cu[4] = {u0, u1, u1, u0}, cv[4] = {v0, v0, v1, v1};
  Vertex q[4];
  for (int i = 0; i < 4; ++i) {
    double px = cx[i] * xs, py = cy[i] * ys;
    // Counter-clockwise on screen with y pointing down.
    q[i] = {static_cast<float>(x + px * cs + py * sn), static_cast<float>(y - px * sn + py * cs), c,
            cu[i], cv[i]};
  }
  push_quad(tex, q);
}

}  // namespace

void draw_sprite(int spr, int frame, double x, double y) {
  draw_sprite_ext(spr, frame, x, y, 1, 1, 0, c_white, st().alpha);
}

void draw_sprite_ext(int spr, int frame, double x, double y, double xscale, double yscale,
                     double angle, int colour, double alpha) {
  const Texture* t = sprite_texture(spr, frame);
  if (!t) return;
  double xo = sprite_get_xoffset(spr), yo = sprite_get_yoffset(spr);
  quad(t->id, x, y, -xo, -yo, t->w - xo, t->h - yo, xscale, yscale, angle, t->u0, t->v0, t->u1, t->v1,
       pack_colour(colour, alpha));
}

void draw_sprite_stretched(int spr, int frame, double x, double y, double w, double h) {
  draw_sprite_stretched_ext(spr, frame, x, y, w, h, c_white, st().alpha);
}

void draw_sprite_stretched_ext(int spr, int frame, double x, double y, double w, double h,
                               int colour, double alpha) {
  const Texture* t = sprite_texture(spr, frame);
  if (!t) return;
  quad(t->id, x, y, 0, 0, w, h, 1, 1, 0, t->u0, t->v0, t->u1, t->v1, pack_colour(colour, alpha));
}

void draw_sprite_part(int spr, int frame, double left, double top, double w, double h, double x,
                      double y) {
  draw_sprite_part_ext(spr, frame, left, top, w, h, x, y, 1, 1, c_white, st().alpha);
}

void draw_sprite_part_ext(int spr, int frame, double left, double top, double w, double h,
                          double x, double y, double xscale, double yscale, int colour, double alpha) {
  const Texture* t = sprite_texture(spr, frame);
  if (!t || w <= 0 || h <= 0) return;
  // The part is cut to the image, and the drawn rectangle with it.
  double l = std::max(left, 0.0), tp = std::max(top, 0.0);
  double r = std::min(left + w, static_cast<double>(t->w)), b = std::min(top + h, static_cast<double>(t->h));
  if (r <= l || b <= tp) return;
  const double du = t->u1 - t->u0, dv = t->v1 - t->v0;
  float u0 = static_cast<float>(t->u0 + du * l / t->w), u1 = static_cast<float>(t->u0 + du * r / t->w);
  float v0 = static_cast<float>(t->v0 + dv * tp / t->h), v1 = static_cast<float>(t->v0 + dv * b / t->h);
  quad(t->id, x, y, l - left, tp - top, r - left, b - top, xscale, yscale, 0, u0, v0, u1, v1,
       pack_colour(colour, alpha));
}

void draw_sprite_pos(int spr, int frame, const double xy[8], double alpha) {
  const Texture* t = sprite_texture(spr, frame);
  if (!t) return;
  uint32_t c = pack_colour(c_white, alpha);
  const float cu[4] = {t->u0, t->u1, t->u1, t->u0}, cv[4] = {t->v0, t->v0, t->v1, t->v1};
  Vertex q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = {static_cast<float>(xy[i * 2]), static_cast<float>(xy[i * 2 + 1]), c, cu[i], cv[i]};
  push_quad(t->id, q);
}

void draw_texture_quad(int spr, const float uv[8], const double xy[8], int colour, double alpha) {
  const Texture* t = sprite_texture(spr, 0);
  if (!t) return;
  uint32_t c = pack_colour(colour, alpha);
  Vertex q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = {static_cast<float>(xy[i * 2]), static_cast<float>(xy[i * 2 + 1]), c, uv[i * 2], uv[i * 2 + 1]};
  push_quad(t->id, q);
}

// ---- surfaces as pictures ---------------------------------------------------------------

void draw_surface(int surf, double x, double y) {
  draw_surface_ext(surf, x, y, 1, 1, 0, c_white, st().alpha);
}

void draw_surface_ext(int surf, double x, double y, double xs, double ys, double angle, int colour,
                      double alpha) {
  if (draws_into(surf)) return;  // never from the target into itself
  const Surface* s = surface_for_read(surf);
  if (!s) return;
  quad(s->tex.id, x, y, 0, 0, s->tex.w, s->tex.h, xs, ys, angle, 0, 0, 1, 1, pack_colour(colour, alpha));
}

void draw_surface_stretched(int surf, double x, double y, double w, double h) {
  if (draws_into(surf)) return;
  const Surface* s = surface_for_read(surf);
  if (!s) return;
  quad(s->tex.id, x, y, 0, 0, w, h, 1, 1, 0, 0, 0, 1, 1, pack_colour(c_white, st().alpha));
}

}  // namespace rt
