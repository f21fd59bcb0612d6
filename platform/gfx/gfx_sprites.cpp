// gfx_sprites.cpp: sprites: PNG files, RGBA pixels, built-in sprites by name,
// their queries, and the sprite hooks of the core (mask, default draw, frames).
//
// Each frame is a place in a shared texture page (gfx_pages.cpp) when it fits one,
// else a texture of its own; sprite_get_uvs gives its rectangle.
// Built-in sprites are PNG files in the data folder: builtin/<name>.png, or the
// frames builtin/<name>_0.png, builtin/<name>_1.png, ...; loaded on first use with
// their origin at the centre.
// Depends on: gfx_internal.h, png_decode.h, io/file_area.h (data_path),
// io/file_bytes.h, core (instance.h, debug.h).
#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/instance.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/png_decode.h"
#include "platform/io/file_area.h"
#include "platform/io/file_bytes.h"

namespace rt {
namespace gfx {
namespace {

std::map<std::string, int> g_builtin;  // name -> handle, while it exists

using Pixels = PngPixels;

// A PNG file as RGBA, or false (missing, damaged, not a PNG, too large).
bool load_png(const std::string& path, Pixels& out) {
  std::optional<std::string> bytes = read_file_bytes(path, max_asset_file_bytes);
  if (!bytes) return false;
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  return decode_png(*bytes, max_size, out);
}

int add_sprite(Sprite spr) {
  int h = new_handle();
  st().sprites[h] = std::move(spr);
  return h;
}

int frame_index(const Sprite& s, int frame) {
  int n = static_cast<int>(s.frames.size());
  int f = frame % n;
  return f < 0 ? f + n : f;
}

// ---- the core's sprite hooks ----
bool hook_mask_rect(int spr, double& l, double& t, double& r, double& b) {
  auto it = st().sprites.find(spr);
  if (it == st().sprites.end()) return false;
  const Sprite& s = it->second;
  l = (s.mask_set ? s.mask_l : 0) - s.xorig;
  t = (s.mask_set ? s.mask_t : 0) - s.yorig;
  r = (s.mask_set ? s.mask_r : s.w) - s.xorig;
  b = (s.mask_set ? s.mask_b : s.h) - s.yorig;
  return true;
}

void hook_draw_self(Instance& i) {
  draw_sprite_ext(i.sprite_index, static_cast<int>(std::floor(i.image_index)), i.x, i.y,
                  i.image_xscale, i.image_yscale, i.image_angle, i.image_blend, i.image_alpha);
}

int hook_frame_count(int spr) { return sprite_get_number(spr); }
}  // namespace

Texture texture_create(int w, int h, const unsigned char* rgba) {
  Texture t;
  if (!st().ready || w <= 0 || h <= 0) return t;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  st().bound.tex = t.id;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Samplers set filtering and wrapping; these only make the texture complete alone.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.w = w;
  t.h = h;
  images_changed(t.id);
  return t;
}

Texture texture_for_image(int w, int h, const unsigned char* rgba, bool alone) {
  Texture t;
  if (alone || !page_place(w, h, rgba, t)) t = texture_create(w, h, rgba);
  if (t.id) find_opaque_interior(w, h, rgba, t);
  if (t.paged) images_changed(t.id);  // texture_create has told of a texture of its own
  return t;
}

void texture_delete(Texture& t) {
  images_changed(t.id);
  images_changed(t.own);
  if (t.paged) {
    page_release(t);
    return;
  }
  if (t.id) {
    // A pending batch may still name it.
    if (st().batch_tex == t.id) flush();
    if (!delete_later(t.id)) glDeleteTextures(1, &t.id);
    if (st().bound.tex == t.id) st().bound.tex = 0;  // GL unbinds it too
  }
  t = Texture{};
}

const Texture* sprite_texture(int spr, int frame) {
  auto it = st().sprites.find(spr);
  if (it == st().sprites.end()) return nullptr;
  return &it->second.frames[frame_index(it->second, frame)];
}

void sprites_shutdown() {
  for (auto& [h, s] : st().sprites)
    for (Texture& t : s.frames) texture_delete(t);
  st().sprites.clear();
  g_builtin.clear();
}

void install_sprite_hooks() {
  // Filled once; a module that wraps these later (skeletons) keeps its wrapping.
  SpriteHooks& h = sprite_hooks();
  if (!h.mask_rect) h.mask_rect = &hook_mask_rect;
  if (!h.draw_self) h.draw_self = &hook_draw_self;
  if (!h.frame_count) h.frame_count = &hook_frame_count;
}

}  // namespace gfx

using namespace gfx;

namespace {
// One frame of w x h pixels, in a shared page or (alone) in a texture of its own.
int sprite_of_pixels(int w, int h, const unsigned char* rgba, double xorig, double yorig, bool alone) {
  if (!st().ready || w <= 0 || h <= 0 || !rgba) return noone;
  Texture t = texture_for_image(w, h, rgba, alone);
  if (!t.id) return noone;
  Sprite s;
  s.frames.push_back(t);
  s.w = w;
  s.h = h;
  s.xorig = xorig;
  s.yorig = yorig;
  return add_sprite(std::move(s));
}

int sprite_of_png(const std::string& path, double xorig, double yorig, bool alone) {
  if (!st().ready) return noone;
  Pixels px;
  if (!load_png(path, px)) return noone;
  return sprite_of_pixels(px.w, px.h, px.rgba.data(), xorig, yorig, alone);
}
}  // namespace

int sprite_create_from_pixels(int w, int h, const unsigned char* rgba, double xorig, double yorig) {
  return sprite_of_pixels(w, h, rgba, xorig, yorig, false);
}

int sprite_add(const std::string& path, double xorig, double yorig) { return sprite_of_png(path, xorig, yorig, false); }

int sprite_add_alone(const std::string& path, double xorig, double yorig) {
  return sprite_of_png(path, xorig, yorig, true);
}

namespace {
// The image shrunk to w x h by area: each pixel the mean of the source pixels it
// covers, weighted by the share covered, colours weighted by their alpha (so the
// colour of transparent pixels does not bleed into the edges). One pass per axis.
std::vector<unsigned char> shrink(const Pixels& px, int w, int h) {
  // Weights of source pixels for each output pixel along an axis of n -> m.
  struct Tap {
    int i;
    float wgt;
  };
  auto taps = [](int n, int m) {
    std::vector<std::vector<Tap>> out(m);
    const double k = static_cast<double>(n) / m;
    for (int o = 0; o < m; ++o) {
      const double a = o * k, b = (o + 1) * k;
      for (int i = static_cast<int>(a); i < n && i < b; ++i) {
        const double cover = std::min<double>(b, i + 1) - std::max<double>(a, i);
        if (cover > 0) out[o].push_back({i, static_cast<float>(cover / k)});
      }
    }
    return out;
  };
  const auto tx = taps(px.w, w), ty = taps(px.h, h);
  // Premultiplied, across: px.h rows of w pixels.
  std::vector<float> across(static_cast<size_t>(w) * px.h * 4, 0);
  for (int y = 0; y < px.h; ++y) {
    const unsigned char* row = &px.rgba[static_cast<size_t>(y) * px.w * 4];
    for (int x = 0; x < w; ++x) {
      float* d = &across[(static_cast<size_t>(y) * w + x) * 4];
      for (const Tap& t : tx[x]) {
        const unsigned char* p = row + t.i * 4;
        const float a = p[3] * t.wgt;
        d[0] += p[0] * a, d[1] += p[1] * a, d[2] += p[2] * a, d[3] += a;
      }
    }
  }
  std::vector<unsigned char> out(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float c[4] = {0, 0, 0, 0};
      for (const Tap& t : ty[y]) {
        const float* s = &across[(static_cast<size_t>(t.i) * w + x) * 4];
        for (int k = 0; k < 4; ++k) c[k] += s[k] * t.wgt;
      }
      unsigned char* d = &out[(static_cast<size_t>(y) * w + x) * 4];
      for (int k = 0; k < 3; ++k)
        d[k] = c[3] > 0 ? static_cast<unsigned char>(std::clamp(std::lround(c[k] / c[3]), 0L, 255L)) : 0;
      d[3] = static_cast<unsigned char>(std::clamp(std::lround(c[3]), 0L, 255L));
    }
  return out;
}
}  // namespace

int sprite_add_at_scale(const std::string& path, double scale, double xorig, double yorig) {
  if (!(scale > 0) || scale >= 1) return sprite_add(path, xorig, yorig);
  if (!st().ready) return noone;
  Pixels px;
  if (!load_png(path, px)) return noone;
  const int w = std::max(1, static_cast<int>(std::lround(px.w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(px.h * scale)));
  const std::vector<unsigned char> small = shrink(px, w, h);
  const int spr = sprite_create_from_pixels(w, h, small.data(), xorig, yorig);
  if (spr == noone) return noone;
  Sprite& s = st().sprites.at(spr);
  Texture& t = s.frames[0];
  t.held_w = w;
  t.held_h = h;
  t.w = s.w = px.w;
  t.h = s.h = px.h;
  return spr;
}

int sprite_add_centred(const std::string& path) {
  int s = sprite_add(path, 0, 0);
  if (s != noone) sprite_set_offset(s, sprite_get_width(s) / 2.0, sprite_get_height(s) / 2.0);
  return s;
}

int sprite_builtin(const std::string& name) {
  State& s = st();
  if (!s.ready || name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return noone;
  auto it = g_builtin.find(name);
  if (it != g_builtin.end()) {
    if (s.sprites.count(it->second)) return it->second;
    g_builtin.erase(it);
  }
  std::vector<Pixels> frames(1);
  if (!load_png(data_path("builtin/" + name + ".png"), frames[0])) {
    frames.clear();
    for (int i = 0;; ++i) {
      Pixels px;
      if (!load_png(data_path("builtin/" + name + "_" + std::to_string(i) + ".png"), px)) break;
      frames.push_back(std::move(px));
    }
  }
  if (frames.empty()) return noone;
  Sprite spr;
  spr.w = frames[0].w;
  spr.h = frames[0].h;
  spr.xorig = spr.w / 2.0;
  spr.yorig = spr.h / 2.0;
  spr.builtin = name;
  for (const Pixels& px : frames) spr.frames.push_back(texture_for_image(px.w, px.h, px.rgba.data()));
  int h = add_sprite(std::move(spr));
  g_builtin[name] = h;
  return h;
}

void sprite_delete(int spr) {
  auto it = st().sprites.find(spr);
  if (it == st().sprites.end()) return;
  for (Texture& t : it->second.frames) texture_delete(t);
  if (!it->second.builtin.empty()) g_builtin.erase(it->second.builtin);
  st().sprites.erase(it);
}

bool sprite_exists(int spr) { return st().sprites.count(spr) != 0; }

namespace {
const Sprite* find_sprite(int spr) {
  auto it = st().sprites.find(spr);
  return it == st().sprites.end() ? nullptr : &it->second;
}
}  // namespace

int sprite_get_width(int spr) {
  const Sprite* s = find_sprite(spr);
  return s ? s->w : 0;
}
int sprite_get_height(int spr) {
  const Sprite* s = find_sprite(spr);
  return s ? s->h : 0;
}
double sprite_get_xoffset(int spr) {
  const Sprite* s = find_sprite(spr);
  return s ? s->xorig : 0;
}
double sprite_get_yoffset(int spr) {
  const Sprite* s = find_sprite(spr);
  return s ? s->yorig : 0;
}
int sprite_get_number(int spr) {
  const Sprite* s = find_sprite(spr);
  return s ? static_cast<int>(s->frames.size()) : 0;
}

void sprite_set_offset(int spr, double xorig, double yorig) {
  auto it = st().sprites.find(spr);
  if (it == st().sprites.end()) return;
  it->second.xorig = xorig;
  it->second.yorig = yorig;
}

void sprite_collision_mask(int spr, double left, double top, double right, double bottom) {
  auto it = st().sprites.find(spr);
  if (it == st().sprites.end()) return;
  Sprite& s = it->second;
  s.mask_set = true;
  s.mask_l = std::min(left, right);
  s.mask_r = std::max(left, right);
  s.mask_t = std::min(top, bottom);
  s.mask_b = std::max(top, bottom);
}

void sprite_get_uvs(int spr, int frame, float uv[4]) {
  const Texture* t = sprite_texture(spr, frame);
  uv[0] = t ? t->u0 : 0;
  uv[1] = t ? t->v0 : 0;
  uv[2] = t ? t->u1 : 0;
  uv[3] = t ? t->v1 : 0;
}

}  // namespace rt
