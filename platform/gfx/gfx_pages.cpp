// gfx_pages.cpp: shared texture pages. Images go into a few large textures so that
// draws of different images batch into one draw call.
//
// A page is a square texture (page_side pixels, or the GL limit when smaller).
// Each image takes a rectangle with `pad` pixels around it, filled with copies of
// the image's edge pixels: bilinear filtering at the image's edge then reads what
// clamp-to-edge would, never a neighbour. Places are found bottom-left on a
// skyline; a freed place is reused by the next image it can hold (rooms load the
// same images again), and a page whose images are all gone is deleted, but for one
// kept empty as a spare.
// Every page begins with a small white block, so untextured draws sample white at
// white_uv() from any page and batch with the images around them.
// An image drawn with texture repetition needs a texture of its own: own_texture
// copies it out of its page once.
// Depends on: gfx_internal.h.
#include <algorithm>
#include <vector>

#include "platform/gfx/gfx_internal.h"

namespace rt {
namespace gfx {
namespace {

constexpr int page_side = 2048;  // pixels
constexpr int pad = 2;           // pixels of extruded edge around each image
constexpr int white_side = 4;    // pixels of the white block at a page's top-left

struct Rect {
  int x, y, w, h;
};

struct Page {
  GLuint id = 0;
  int side = 0;
  int live = 0;                 // images placed and not yet freed (the white block not counted)
  std::vector<Rect> skyline;    // left to right: x, w and the height used over them (y)
  std::vector<Rect> freed;      // places of freed images, reusable whole
};

std::vector<Page> g_pages;
int g_side = 0;  // the page side in use, fixed at the first page

int side() {
  if (g_side == 0) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    g_side = std::min(page_side, static_cast<int>(max_size));
  }
  return g_side;
}

// The lowest place of a w x h rectangle on the skyline: its index and y, or -1.
int skyline_fit(const Page& p, int w, int h, int& best_y) {
  int best = -1;
  best_y = p.side;
  for (size_t i = 0; i < p.skyline.size(); ++i) {
    int x = p.skyline[i].x;
    if (x + w > p.side) break;
    int y = 0, width_left = w;
    for (size_t j = i; width_left > 0; ++j) {
      if (j >= p.skyline.size()) {
        y = p.side;
        break;
      }
      y = std::max(y, p.skyline[j].y);
      width_left -= p.skyline[j].w;
    }
    if (y + h <= p.side && y < best_y) {
      best = static_cast<int>(i);
      best_y = y;
    }
  }
  return best;
}

// Raises the skyline over x .. x + w to y.
void skyline_add(Page& p, int at, int x, int y, int w) {
  std::vector<Rect>& s = p.skyline;
  s.insert(s.begin() + at, Rect{x, y, w, 0});
  for (size_t i = at + 1; i < s.size();) {
    int end = s[at].x + s[at].w;
    if (s[i].x >= end) break;
    int shrink = end - s[i].x;
    if (shrink >= s[i].w) {
      s.erase(s.begin() + static_cast<long>(i));
      continue;
    }
    s[i].x += shrink;
    s[i].w -= shrink;
    break;
  }
  for (size_t i = 0; i + 1 < s.size();) {
    if (s[i].y == s[i + 1].y) {
      s[i].w += s[i + 1].w;
      s.erase(s.begin() + static_cast<long>(i) + 1);
    } else {
      ++i;
    }
  }
}

// A place of w x h pixels in page p, or false.
bool find_place(Page& p, int w, int h, Rect& out) {
  // The smallest freed place that holds it.
  int best = -1;
  long best_area = 0;
  for (size_t i = 0; i < p.freed.size(); ++i) {
    const Rect& f = p.freed[i];
    long area = static_cast<long>(f.w) * f.h;
    if (f.w >= w && f.h >= h && (best < 0 || area < best_area)) {
      best = static_cast<int>(i);
      best_area = area;
    }
  }
  if (best >= 0) {
    out = p.freed[best];
    p.freed.erase(p.freed.begin() + best);
    return true;
  }
  int y = 0;
  int at = skyline_fit(p, w, h, y);
  if (at < 0) return false;
  out = {p.skyline[at].x, y, w, h};
  skyline_add(p, at, out.x, y + h, w);
  return true;
}

// Uploads the image with its edge extruded by `pad` pixels into the place r.
void upload(const Page& p, const Rect& r, int w, int h, const unsigned char* rgba) {
  const int pw = w + 2 * pad, ph = h + 2 * pad;
  std::vector<unsigned char> px(static_cast<size_t>(pw) * ph * 4);
  for (int y = 0; y < ph; ++y) {
    const int sy = std::clamp(y - pad, 0, h - 1);
    const unsigned char* src = rgba + static_cast<size_t>(sy) * w * 4;
    unsigned char* dst = px.data() + static_cast<size_t>(y) * pw * 4;
    for (int x = 0; x < pad; ++x) std::copy_n(src, 4, dst + x * 4);
    std::copy_n(src, static_cast<size_t>(w) * 4, dst + pad * 4);
    for (int x = pad + w; x < pw; ++x) std::copy_n(src + (w - 1) * 4, 4, dst + x * 4);
  }
  State& s = st();
  if (s.batch_tex == p.id) flush();  // a pending draw may still read the place's old pixels
  place_will_change(p.id, r.x, r.y, pw, ph);
  glBindTexture(GL_TEXTURE_2D, p.id);
  s.bound.tex = p.id;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
}

Page* new_page() {
  Page p;
  p.side = side();
  Texture t = texture_create(p.side, p.side, nullptr);
  if (!t.id) return nullptr;
  p.id = t.id;
  p.skyline.push_back({0, 0, p.side, 0});
  g_pages.push_back(std::move(p));
  Page& pg = g_pages.back();
  Rect r;
  find_place(pg, white_side + 2 * pad, white_side + 2 * pad, r);
  std::vector<unsigned char> white(white_side * white_side * 4, 255);
  upload(pg, r, white_side, white_side, white.data());
  return &pg;
}

Page* page_of(GLuint id) {
  for (Page& p : g_pages)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace

bool page_place(int w, int h, const unsigned char* rgba, Texture& out) {
  if (!st().ready || w <= 0 || h <= 0 || !rgba) return false;
  const int pw = w + 2 * pad, ph = h + 2 * pad;
  if (pw > side() || ph > side()) return false;
  Page* page = nullptr;
  Rect r{};
  for (Page& p : g_pages)
    if (find_place(p, pw, ph, r)) {
      page = &p;
      break;
    }
  if (!page) {
    page = new_page();
    if (!page || !find_place(*page, pw, ph, r)) return false;
  }
  upload(*page, r, w, h, rgba);
  ++page->live;
  const float s = static_cast<float>(page->side);
  out = Texture{};
  out.id = page->id;
  out.w = w;
  out.h = h;
  out.paged = true;
  out.px = r.x;
  out.py = r.y;
  out.pw = pw;
  out.ph = ph;
  out.u0 = (r.x + pad) / s;
  out.v0 = (r.y + pad) / s;
  out.u1 = (r.x + pad + w) / s;
  out.v1 = (r.y + pad + h) / s;
  st().last_page = page->id;
  return true;
}

void page_release(Texture& t) {
  State& s = st();
  if (t.own) {
    if (s.batch_tex == t.own) flush();
    if (!delete_later(t.own)) glDeleteTextures(1, &t.own);
    if (s.bound.tex == t.own) s.bound.tex = 0;
  }
  Page* p = page_of(t.id);
  if (p) {
    place_freed(p->id, t.px, t.py, t.pw, t.ph);
    p->freed.push_back({t.px, t.py, t.pw, t.ph});
    const bool spare = std::none_of(g_pages.begin(), g_pages.end(), [p](const Page& o) { return &o != p && o.live == 0; });
    if (--p->live == 0 && spare) {
      // Kept empty as the one spare page: images come and go with the rooms, and a
      // page made and dropped again each time costs its memory and upload anew.
      p->skyline.assign(1, {0, 0, p->side, 0});
      p->freed.clear();
      Rect r;
      find_place(*p, white_side + 2 * pad, white_side + 2 * pad, r);  // the white block, still there
    } else if (p->live == 0) {
      if (s.batch_tex == p->id) flush();
      if (!delete_later(p->id)) glDeleteTextures(1, &p->id);
      if (s.bound.tex == p->id) s.bound.tex = 0;
      if (s.last_page == p->id) s.last_page = 0;
      g_pages.erase(g_pages.begin() + (p - g_pages.data()));
    }
  }
  t = Texture{};
}

GLuint own_texture(Texture& t) {
  if (!t.paged) return t.id;
  if (t.own) return t.own;
  const int w = t.held_w ? t.held_w : t.w, h = t.held_h ? t.held_h : t.h;
  Texture own = texture_create(w, h, nullptr);
  if (!own.id) return t.id;
  // Copied on the GPU: the page, as a read frame buffer, into the new texture.
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
  glBindTexture(GL_TEXTURE_2D, own.id);
  st().bound.tex = own.id;
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.px + pad, t.py + pad, w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  bind_current_target();
  t.own = own.id;
  return t.own;
}

void white_uv(float& u, float& v) {
  const float c = (pad + white_side / 2.0f) / static_cast<float>(side());
  u = v = c;
}

bool is_page(GLuint id) { return id != 0 && page_of(id) != nullptr; }

long page_bytes() {
  long n = 0;
  for (const Page& p : g_pages) n += 4L * p.side * p.side;
  return n;
}

int page_count() { return static_cast<int>(g_pages.size()); }

void pages_shutdown() {
  for (Page& p : g_pages)
    if (p.id) glDeleteTextures(1, &p.id);
  g_pages.clear();
  g_side = 0;
}

}  // namespace gfx
}  // namespace rt
