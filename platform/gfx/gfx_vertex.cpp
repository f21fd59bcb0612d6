// gfx_vertex.cpp: vertex buffers of 2D position, colour and texture coordinate,
// built once (begin, add, end), then drawn whole as triangle strips, lists or fans
// with a sprite's texture, the current shader, blend and repetition, through the
// batch.
// Depends on: gfx_internal.h, core/handles.h, gfx_record.h (kinds of recorded draws).
#include <algorithm>

#include "platform/core/handles.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_record.h"

namespace rt {
namespace gfx {
namespace {

struct VBuf {
  std::vector<Vertex> verts;  // as added
  bool inside = true;         // every texture coordinate within 0..1
  // The triangles of `verts` drawn as `list_prim`, their coordinates moved into the
  // rectangle `rect` of a page (0..1 when drawn from a texture of the image's own).
  std::vector<Vertex> list;
  Prim list_prim = Prim::triangle_list;
  float rect[4] = {0, 0, 1, 1};
  bool listed = false;
  bool building = false, frozen = false;
};

std::map<int, VBuf> g_bufs;

// The frozen buffer's triangles as a list, so that it joins the batch.
std::vector<Vertex> as_list(const std::vector<Vertex>& v, Prim prim) {
  if (prim == Prim::triangle_list) return std::vector<Vertex>(v.begin(), v.begin() + v.size() / 3 * 3);
  std::vector<Vertex> out;
  if (v.size() < 3) return out;
  out.reserve((v.size() - 2) * 3);
  for (size_t i = 0; i + 2 < v.size(); ++i) {
    const Vertex& a = prim == Prim::triangle_fan ? v[0] : v[i];
    out.push_back(a);
    out.push_back(v[i + 1]);
    out.push_back(v[i + 2]);
  }
  return out;
}
}  // namespace

void vertex_buffers_shutdown() { g_bufs.clear(); }

}  // namespace gfx

using namespace gfx;

int vertex_create_buffer() {
  if (!st().ready) return noone;
  int h = next_resource_handle();
  while (g_bufs.count(h)) h = next_resource_handle();
  g_bufs[h] = VBuf{};
  return h;
}

void vertex_begin(int buf) {
  auto it = g_bufs.find(buf);
  if (it == g_bufs.end() || it->second.frozen) return;
  it->second.verts.clear();
  it->second.building = true;
}

void vertex_add(int buf, double x, double y, int colour, double alpha, double u, double v) {
  auto it = g_bufs.find(buf);
  if (it == g_bufs.end() || !it->second.building) return;
  it->second.verts.push_back({static_cast<float>(x), static_cast<float>(y), pack_colour(colour, alpha),
                              static_cast<float>(u), static_cast<float>(v)});
}

void vertex_end(int buf) {
  auto it = g_bufs.find(buf);
  if (it == g_bufs.end() || !it->second.building) return;
  VBuf& b = it->second;
  b.building = false;
  b.frozen = true;
  b.verts.shrink_to_fit();
  for (const Vertex& v : b.verts)
    if (v.u < 0 || v.u > 1 || v.v < 0 || v.v > 1) b.inside = false;
}

void vertex_delete_buffer(int buf) { g_bufs.erase(buf); }

int gfx_vertex_buffer_count() { return static_cast<int>(g_bufs.size()); }

// Buffers are small (road strips, a chain): they go through the batch like any
// other draw, so consecutive buffers and sprites of one page make one draw call.
void vertex_submit(int buf, Prim prim, int spr) {
  State& s = st();
  auto it = g_bufs.find(buf);
  if (!s.ready || it == g_bufs.end() || !it->second.frozen || it->second.verts.empty()) return;
  VBuf& b = it->second;
  GLuint tex = s.white;
  float rect[4] = {0, 0, 1, 1};
  if (spr >= 0) {
    auto sp = s.sprites.find(spr);
    if (sp == s.sprites.end()) return;  // a stale sprite draws nothing
    Texture& t = sp->second.frames[0];
    if (!t.paged || !b.inside) {
      // Coordinates beyond the image repeat or clamp at its edges: that needs the
      // image alone in its texture.
      tex = own_texture(t);
    } else {
      tex = t.id;
      rect[0] = t.u0, rect[1] = t.v0, rect[2] = t.u1, rect[3] = t.v1;
    }
  }
  if (!b.listed || b.list_prim != prim || !std::equal(rect, rect + 4, b.rect)) {
    b.list = as_list(b.verts, prim);
    for (Vertex& v : b.list) {
      v.u = rect[0] + (rect[2] - rect[0]) * v.u;
      v.v = rect[1] + (rect[3] - rect[1]) * v.v;
    }
    b.list_prim = prim;
    std::copy(rect, rect + 4, b.rect);
    b.listed = true;
  }
  DrawKindScope kind(DrawKind::buffer);
  push_triangles(tex, b.list.data(), b.list.size());
}

}  // namespace rt
