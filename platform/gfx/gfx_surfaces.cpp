// gfx_surfaces.cpp: surfaces: frame buffers with an RGBA8 texture, made cleared to
// transparent; resized, copied, read back and turned into sprites. The application
// surface is one of them (it cannot be freed or set as a target).
// Depends on: gfx_internal.h, core/debug.h.
#include <algorithm>

#include "platform/core/debug.h"
#include "platform/gfx/gfx_internal.h"

namespace rt {
namespace gfx {

const Surface* surface_find(int surf) {
  auto it = st().surfaces.find(surf);
  return it == st().surfaces.end() ? nullptr : &it->second;
}

const Surface* surface_for_read(int surf) {
  if (surf == st().app_surface) app_surface_settle();
  return surface_find(surf);
}

bool surface_alloc(Surface& s, int w, int h) {
  surface_release(s);
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  if (w <= 0 || h <= 0 || w > max_size || h > max_size) return false;
  s.tex = texture_create(w, h, nullptr);
  if (!s.tex.id) return false;
  glGenFramebuffers(1, &s.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.tex.id, 0);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    glViewport(0, 0, w, h);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    const bool* m = st().mask;
    glColorMask(m[0], m[1], m[2], m[3]);
  }
  bind_current_target();
  if (!ok) surface_release(s);
  return ok;
}

void surface_release(Surface& s) {
  if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
  texture_delete(s.tex);
  s = Surface{};
}

void surfaces_shutdown() {
  for (auto& [h, s] : st().surfaces) surface_release(s);
  st().surfaces.clear();
}

namespace {
// Reads a rectangle of a surface, top row first; parts outside it stay transparent.
std::vector<unsigned char> read_rect(const Surface& s, int x, int y, int w, int h) {
  std::vector<unsigned char> out(static_cast<size_t>(w) * h * 4, 0);
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, s.tex.w), y1 = std::min(y + h, s.tex.h);
  if (x1 <= x0 || y1 <= y0) return out;
  flush();  // draws still in the batch may be going into this surface
  std::vector<unsigned char> part(static_cast<size_t>(x1 - x0) * (y1 - y0) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Surfaces keep their top row at GL's row 0, so rows come top first.
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, part.data());
  bind_current_target();
  for (int row = 0; row < y1 - y0; ++row)
    std::copy_n(part.begin() + static_cast<size_t>(row) * (x1 - x0) * 4, (x1 - x0) * 4,
                out.begin() + (static_cast<size_t>(row + y0 - y) * w + (x0 - x)) * 4);
  return out;
}
}  // namespace

}  // namespace gfx

using namespace gfx;

int surface_create(int w, int h) {
  if (!st().ready) return noone;
  flush();
  Surface s;
  if (!surface_alloc(s, w, h)) {
    debug_message("gfx: surface of " + std::to_string(w) + "x" + std::to_string(h) + " cannot be made");
    return noone;
  }
  int handle = new_handle();
  st().surfaces[handle] = s;
  return handle;
}

void surface_free(int surf) {
  State& s = st();
  auto it = s.surfaces.find(surf);
  if (it == s.surfaces.end() || surf == s.app_surface) return;
  flush();
  // A target that is freed stops being one.
  bool was_target = false;
  for (const Target& t : s.stack) was_target |= t.surface == surf;
  if (was_target) {
    s.stack.erase(std::remove_if(s.stack.begin(), s.stack.end(),
                                 [surf](const Target& t) { return t.surface == surf; }),
                  s.stack.end());
  }
  surface_release(it->second);
  s.surfaces.erase(it);
  bind_current_target();
}

bool surface_exists(int surf) { return surface_find(surf) != nullptr; }

int surface_get_width(int surf) {
  const Surface* s = surface_find(surf);
  return s ? s->tex.w : 0;
}

int surface_get_height(int surf) {
  const Surface* s = surface_find(surf);
  return s ? s->tex.h : 0;
}

bool surface_resize(int surf, int w, int h) {
  State& s = st();
  auto it = s.surfaces.find(surf);
  if (it == s.surfaces.end() || w <= 0 || h <= 0) return false;
  if (it->second.tex.w == w && it->second.tex.h == h) return true;
  for (const Target& t : s.stack)
    if (t.surface == surf) return false;  // not while drawn into
  flush();
  if (!surface_alloc(it->second, w, h)) {
    debug_message("gfx: surface cannot be resized to " + std::to_string(w) + "x" + std::to_string(h));
    s.surfaces.erase(it);
    return false;
  }
  return true;
}

void surface_copy(int dest, double x, double y, int src) {
  if (!surface_find(dest) || !surface_find(src) || dest == src) return;
  surface_for_read(dest);  // the application surface gets its picture before a copy into it
  const Surface* s = surface_for_read(src);
  const Surface* d = surface_find(dest);
  texture_will_change(d->tex.id);
  flush();
  if (!submitting()) return;
  int dx = static_cast<int>(x), dy = static_cast<int>(y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d->fbo);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlitFramebuffer(0, 0, s->tex.w, s->tex.h, dx, dy, dx + s->tex.w, dy + s->tex.h,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  const bool* m = st().mask;
  glColorMask(m[0], m[1], m[2], m[3]);
  bind_current_target();
}

int sprite_create_from_surface(int surf, int x, int y, int w, int h, double xorig, double yorig) {
  const Surface* s = surface_for_read(surf);
  if (!s || w <= 0 || h <= 0) return noone;
  std::vector<unsigned char> px = read_rect(*s, x, y, w, h);
  return sprite_create_from_pixels(w, h, px.data(), xorig, yorig);
}

bool surface_get_pixels(int surf, std::vector<unsigned char>& rgba) {
  const Surface* s = surface_for_read(surf);
  if (!s) return false;
  rgba = read_rect(*s, 0, 0, s->tex.w, s->tex.h);
  return true;
}

}  // namespace rt
