// gfx_replay.cpp: the application surface's picture when the world is drawn
// straight into the window.
//
// When the application surface has the window's size and the port covers the window
// from its corner, the composite would copy it pixel for pixel: the world then goes
// into the window and no copy is made. Each of that world's batches (its vertices,
// texture, shader with its uniform values, blend, colour writes, repetition and
// projection) and clears are kept, and drawn again into the application surface the
// first time anything reads it, so every read sees the world as the composite would
// have left it. What a kept batch reads must not change before that: a texture about
// to change or go (a page given a new image, a surface drawn into, resized or freed)
// has the owed picture drawn first, and a texture deleted meanwhile lives on until
// the picture is drawn or no longer owed. A read or change in the middle of a direct world
// draws what was kept so far and sends the rest of that world to the surface, with
// the composite at its end as in any other frame.
// Depends on: gfx_internal.h.
#include <algorithm>

#include "platform/gfx/gfx_internal.h"

namespace rt {
namespace gfx {
namespace {

struct Kept {
  bool clear = false;
  int colour = 0;  // a clear's
  double alpha = 1;
  GLuint tex = 0;
  int shader = -4;
  std::vector<UniformValue> uniforms;
  Blend blend = Blend::normal;
  bool blend_on = true;
  bool mask[4] = {true, true, true, true};
  bool repeat = false;
  float proj[4] = {1, 1, 0, 0};
  size_t first = 0, count = 0;  // in g_verts
};

std::vector<Kept> g_kept;
std::vector<Vertex> g_verts;
std::vector<GLuint> g_read;  // textures the kept batches read
struct Place {
  GLuint page;
  int x, y, w, h;
};
std::vector<Place> g_freed;    // places of read pages freed while the world is owed
std::vector<GLuint> g_doomed;  // textures to delete once the world is no longer owed
bool g_owed = false;         // the application surface lacks the kept world
bool g_drawing = false;      // drawing the kept world again
int g_replays = 0;

// Draws the kept world into the application surface with the drawing state of
// each batch, then puts every piece of state back.
void replay() {
  State& s = st();
  const Surface* app = surface_find(s.app_surface);
  if (!app) return;
  g_drawing = true;
  ++g_replays;
  const bool submit = gfx_submits();
  gfx_set_submit(true);
  const int shader = s.shader;
  const Blend blend = s.blend;
  const bool blend_on = s.blend_on, repeat = s.repeat;
  bool mask[4];
  std::copy(s.mask, s.mask + 4, mask);
  const Target base = s.base;
  const std::vector<Target> stack = s.stack;
  const CountersKept counters;
  const bool count_fill = s.count_fill;
  s.count_fill = false;
  s.stack.clear();

  Target t;
  t.fbo = app->fbo;
  t.vp_w = app->tex.w;
  t.vp_h = app->tex.h;
  s.base = t;
  bind_current_target();
  std::vector<int> shaders_used;
  for (const Kept& k : g_kept) {
    if (k.clear) {
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glClearColor((k.colour & 0xFF) / 255.0f, ((k.colour >> 8) & 0xFF) / 255.0f,
                   ((k.colour >> 16) & 0xFF) / 255.0f, static_cast<float>(k.alpha));
      glClear(GL_COLOR_BUFFER_BIT);
      glColorMask(s.mask[0], s.mask[1], s.mask[2], s.mask[3]);
      continue;
    }
    if (k.blend != s.blend || k.blend_on != s.blend_on) {
      s.blend = k.blend;
      s.blend_on = k.blend_on;
      apply_blend();
    }
    if (!std::equal(k.mask, k.mask + 4, s.mask)) {
      std::copy(k.mask, k.mask + 4, s.mask);
      glColorMask(s.mask[0], s.mask[1], s.mask[2], s.mask[3]);
    }
    s.repeat = k.repeat;
    s.shader = k.shader;
    if (s.shaders.count(k.shader) && k.shader != s.default_shader) {
      // The values the batch was drawn with; one set only later reads as unset (0).
      std::vector<UniformValue> vals = k.uniforms;
      for (const UniformValue& now : shader_uniform_values(k.shader))
        if (std::none_of(vals.begin(), vals.end(), [&](const UniformValue& v) { return v.loc == now.loc; })) {
          UniformValue zero{now.loc, now.n};
          vals.push_back(zero);
        }
      shader_load_uniform_values(k.shader, vals);
      if (std::find(shaders_used.begin(), shaders_used.end(), k.shader) == shaders_used.end())
        shaders_used.push_back(k.shader);
    }
    // The window's rows run bottom-up, the surface's top-down.
    s.base.proj[0] = k.proj[0];
    s.base.proj[1] = -k.proj[1];
    s.base.proj[2] = k.proj[2];
    s.base.proj[3] = -k.proj[3];
    const auto first = g_verts.begin() + static_cast<long>(k.first);
    s.batch.assign(first, first + static_cast<long>(k.count));
    s.batch_tex = k.tex;
    flush();
  }
  for (int shd : shaders_used) shader_load_uniform_values(shd, shader_uniform_values(shd));

  s.shader = shader;
  s.blend = blend;
  s.blend_on = blend_on;
  s.repeat = repeat;
  std::copy(mask, mask + 4, s.mask);
  apply_blend();
  glColorMask(s.mask[0], s.mask[1], s.mask[2], s.mask[3]);
  s.base = base;
  s.stack = stack;
  s.count_fill = count_fill;
  bind_current_target();
  gfx_set_submit(submit);
  g_drawing = false;
}

bool reads(GLuint tex) { return std::find(g_read.begin(), g_read.end(), tex) != g_read.end(); }

void read_from(GLuint tex) {
  if (!reads(tex)) g_read.push_back(tex);
}
}  // namespace

void replay_begin() {
  replay_drop();
  g_owed = true;
}

void replay_drop() {
  g_kept.clear();
  g_verts.clear();
  g_read.clear();
  g_freed.clear();
  g_owed = false;
  if (!g_doomed.empty()) {
    glDeleteTextures(static_cast<GLsizei>(g_doomed.size()), g_doomed.data());
    g_doomed.clear();
  }
}

void replay_reset() {
  replay_drop();
  g_kept.shrink_to_fit();
  g_verts.shrink_to_fit();
}

void replay_keep_batch() {
  State& s = st();
  if (!g_owed || g_drawing || !s.direct || !s.world_stage || !s.stack.empty() || s.batch.empty()) return;
  Kept k;
  k.tex = s.batch_tex;
  k.shader = s.shader;
  if (s.shader != noone) k.uniforms = shader_uniform_values(s.shader);
  k.blend = s.blend;
  k.blend_on = s.blend_on;
  std::copy(s.mask, s.mask + 4, k.mask);
  k.repeat = s.repeat;
  std::copy(s.base.proj, s.base.proj + 4, k.proj);
  k.first = g_verts.size();
  k.count = s.batch.size();
  g_verts.insert(g_verts.end(), s.batch.begin(), s.batch.end());
  g_kept.push_back(std::move(k));
  read_from(s.batch_tex);
}

void replay_keep_clear(int colour, double alpha) {
  State& s = st();
  if (!g_owed || g_drawing || !s.direct || !s.world_stage || !s.stack.empty()) return;
  Kept k;
  k.clear = true;
  k.colour = colour;
  k.alpha = alpha;
  g_kept.push_back(std::move(k));
}

void app_surface_settle() {
  State& s = st();
  if (!g_owed || g_drawing) return;
  flush();  // a batch of the world still pending is kept first
  replay();
  replay_drop();
  if (s.direct && s.world_stage) {
    // The rest of this world goes to the surface and is composited at its end.
    s.direct = false;
    rebase_world();
  }
}

void texture_will_change(GLuint id) {
  if (g_owed && !g_drawing && reads(id)) app_surface_settle();
}

void place_freed(GLuint page, int x, int y, int w, int h) {
  if (g_owed && reads(page)) g_freed.push_back({page, x, y, w, h});
}

void place_will_change(GLuint page, int x, int y, int w, int h) {
  if (!g_owed || g_drawing || !reads(page)) return;
  for (const Place& f : g_freed)
    if (f.page == page && f.x < x + w && x < f.x + f.w && f.y < y + h && y < f.y + f.h) {
      app_surface_settle();
      return;
    }
}

bool delete_later(GLuint id) {
  if (!g_owed || !reads(id)) return false;
  g_doomed.push_back(id);
  return true;
}

}  // namespace gfx

int gfx_app_surface_replays() { return gfx::g_replays; }

}  // namespace rt
