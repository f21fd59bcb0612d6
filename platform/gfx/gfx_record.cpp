// gfx_record.cpp: the frame recorder (gfx_record.h), fed by the batch.
// A primitive's source is found from its texture: a surface's, an image's own copy,
// or a page, where the image is the one whose rectangle holds the triangles'
// texture coordinates. Only benches turn it on, so the search is plain.
// Depends on: gfx_internal.h, gfx_record.h, core/view.h.
#include "platform/gfx/gfx_record.h"

#include "platform/core/view.h"
#include "platform/gfx/gfx_internal.h"

namespace rt {
namespace gfx {

bool g_record_on = false;

namespace {
std::vector<DrawRecord> g_records;
DrawKind g_kind = DrawKind::image;  // of textured draws, set by DrawKindScope

// Finds the source of a textured primitive and its texture's rectangle in the
// page (0..1 for a texture of its own); false for the composite of the world.
bool find_source(GLuint tex, const Vertex* v, size_t n, DrawRecord& r, float rect[4]) {
  const State& s = st();
  rect[0] = rect[1] = 0;
  rect[2] = rect[3] = 1;
  for (const auto& [h, surf] : s.surfaces)
    if (surf.tex.id == tex) {
      if (h == s.app_surface) return false;
      r.kind = DrawKind::surface;
      r.surface = h;
      return true;
    }
  double cu = 0, cv = 0;
  for (size_t i = 0; i < n; ++i) cu += v[i].u / n, cv += v[i].v / n;
  for (const auto& [h, spr] : s.sprites)
    for (size_t f = 0; f < spr.frames.size(); ++f) {
      const Texture& t = spr.frames[f];
      const bool own = t.own == tex || (!t.paged && t.id == tex);
      if (!own && !(t.paged && t.id == tex && cu >= t.u0 && cu <= t.u1 && cv >= t.v0 && cv <= t.v1)) continue;
      r.sprite = h;
      r.frame = static_cast<int>(f);
      if (!own) rect[0] = t.u0, rect[1] = t.v0, rect[2] = t.u1, rect[3] = t.v1;
      return true;
    }
  return true;  // a texture of no image: kept with no source
}
}  // namespace

void record(GLuint tex, const Vertex* v, size_t n) {
  State& s = st();
  DrawRecord r;
  float rect[4] = {0, 0, 1, 1};
  r.kind = tex == 0 ? DrawKind::shape : g_kind;
  if (tex != 0 && tex != s.white && !find_source(tex, v, n, r, rect)) return;
  r.blend = s.blend;
  r.blend_on = s.blend_on;
  r.repeat = s.repeat;
  r.shader = s.shader;
  const Target& t = current_target();
  r.target = t.surface;
  // Drawing units to the target's pixels, then (the application surface) to the window.
  double sx = 1, sy = 1, ox = 0, oy = 0;
  const Surface* app = surface_find(s.app_surface);
  if (t.surface == noone && t.fbo != 0 && app) {
    int px = 0, py = 0;
    port_origin(px, py);
    sx = double(view_state().port_w) / app->tex.w;
    sy = double(view_state().port_h) / app->tex.h;
    ox = px;
    oy = py;
  }
  const double du = rect[2] - rect[0], dv = rect[3] - rect[1];
  r.tris.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const double cx = v[i].x * t.proj[0] + t.proj[2], cy = v[i].y * t.proj[1] + t.proj[3];
    const double tx = t.vp_x + (cx + 1) * 0.5 * t.vp_w, ty = (t.fbo == 0 ? 1 - cy : cy + 1) * 0.5 * t.vp_h;
    DrawVertex d;
    d.x = static_cast<float>(ox + tx * sx);
    d.y = static_cast<float>(oy + ty * sy);
    d.u = r.kind == DrawKind::shape ? 0 : static_cast<float>(du > 0 ? (v[i].u - rect[0]) / du : 0);
    d.v = r.kind == DrawKind::shape ? 0 : static_cast<float>(dv > 0 ? (v[i].v - rect[1]) / dv : 0);
    d.r = v[i].rgba & 0xFF;
    d.g = (v[i].rgba >> 8) & 0xFF;
    d.b = (v[i].rgba >> 16) & 0xFF;
    d.a = (v[i].rgba >> 24) & 0xFF;
    r.tris.push_back(d);
  }
  g_records.push_back(std::move(r));
}

}  // namespace gfx

using namespace gfx;

void gfx_record(bool on) {
  flush();  // what was batched before belongs to no record
  g_record_on = on;
  if (on) g_records.clear();
}
bool gfx_recording() { return g_record_on; }
const std::vector<DrawRecord>& gfx_recorded() { return g_records; }

DrawKindScope::DrawKindScope(DrawKind kind) : saved_(g_kind) { g_kind = kind; }
DrawKindScope::~DrawKindScope() { g_kind = saved_; }

bool gfx_read_sprite_pixels(int spr, int frame, std::vector<unsigned char>& rgba, int& w, int& h) {
  const Texture* t = sprite_texture(spr, frame);
  if (!t || !t->id) return false;
  flush();
  // An image kept smaller than it is drawn is read as it is held.
  w = t->held_w ? t->held_w : t->w;
  h = t->held_h ? t->held_h : t->h;
  rgba.assign(size_t(4) * w * h, 0);
  // The texture as a read frame buffer; a page's rows are top-first like the image's.
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->id, 0);
  const int x = t->paged ? t->px + (t->pw - w) / 2 : 0, y = t->paged ? t->py + (t->ph - h) / 2 : 0;
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glDeleteFramebuffers(1, &fbo);
  bind_current_target();
  return true;
}

}  // namespace rt
