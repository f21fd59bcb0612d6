// gfx_vertex.cpp: vertex buffers of 2D position, colour and texture coordinate,
// built once (begin, add, end), then kept in GL and drawn whole as triangle strips,
// lists or fans with a sprite's texture, the current shader, blend and repetition.
// Depends on: gfx_internal.h, core/handles.h.
#include "platform/core/handles.h"
#include "platform/gfx/gfx_internal.h"

namespace rt {
namespace gfx {
namespace {

struct VBuf {
  std::vector<Vertex> verts;  // while being built
  GLuint vao = 0, vbo = 0;
  GLsizei count = 0;
  bool building = false, frozen = false;
};

std::map<int, VBuf> g_bufs;

void release(VBuf& b) {
  if (b.vbo) glDeleteBuffers(1, &b.vbo);
  if (b.vao) glDeleteVertexArrays(1, &b.vao);
  if (b.vao && st().bound.vao == b.vao) st().bound.vao = 0;
  b = VBuf{};
}
}  // namespace

void vertex_buffers_shutdown() {
  for (auto& [h, b] : g_bufs) release(b);
  g_bufs.clear();
}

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
  b.count = static_cast<GLsizei>(b.verts.size());
  if (b.count > 0) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.verts.size() * sizeof(Vertex)),
                 b.verts.data(), GL_STATIC_DRAW);
    vertex_layout();
    glBindVertexArray(0);
    st().bound.vao = 0;
  }
  b.verts.clear();
  b.verts.shrink_to_fit();
}

void vertex_delete_buffer(int buf) {
  auto it = g_bufs.find(buf);
  if (it == g_bufs.end()) return;
  release(it->second);
  g_bufs.erase(it);
}

int gfx_vertex_buffer_count() { return static_cast<int>(g_bufs.size()); }

void vertex_submit(int buf, Prim prim, int spr) {
  State& s = st();
  auto it = g_bufs.find(buf);
  if (!s.ready || it == g_bufs.end() || !it->second.frozen || it->second.count == 0) return;
  GLuint tex = s.white;
  if (spr >= 0) {
    const Texture* t = sprite_texture(spr, 0);
    if (!t) return;  // a stale sprite draws nothing
    tex = t->id;
  }
  flush();
  if (!submitting()) {
    count_draw_call();
    return;
  }
  bind_for_draw(tex, it->second.vao);
  GLenum mode = prim == Prim::triangle_strip ? GL_TRIANGLE_STRIP
                : prim == Prim::triangle_fan ? GL_TRIANGLE_FAN
                                             : GL_TRIANGLES;
  glDrawArrays(mode, 0, it->second.count);
  count_draw_call();
}

}  // namespace rt
