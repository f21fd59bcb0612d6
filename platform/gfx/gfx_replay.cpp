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
// With occlusion on (gfx_set_occlusion), the kept batches of a direct world are not
// drawn as they come but all at the GUI's start (replay_window), after a depth
// pre-pass of the opaque interiors of its image quads; each image's interior is found
// from its pixels when it is made (find_opaque_interior, gfx_interior.cpp).
// Depends on: gfx_internal.h, display.h (the window's size).
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/gfx/display.h"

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
bool g_defer = false;        // this frame's kept batches wait for replay_window
bool g_ran = false;          // the last replay_window had its pre-pass
int g_replays = 0;

// The drawing state a replay changes, kept when it starts and put back at its end;
// the fill count is off and the target stack empty meanwhile.
struct DrawState {
  int shader;
  Blend blend;
  bool blend_on, repeat;
  bool mask[4];
  Target base;
  std::vector<Target> stack;
  bool count_fill;
  DrawState() {
    State& s = st();
    shader = s.shader;
    blend = s.blend;
    blend_on = s.blend_on;
    repeat = s.repeat;
    std::copy(s.mask, s.mask + 4, mask);
    base = s.base;
    stack = s.stack;
    count_fill = s.count_fill;
    s.count_fill = false;
    s.stack.clear();
  }
  void restore() const {
    State& s = st();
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
  }
};

// Draws every kept clear and batch into the bound target with the batch's own
// drawing state; `flip` for a surface, whose rows run top-down where the window's
// run bottom-up. Shaders' uniform values are put back afterwards.
void draw_kept(bool flip) {
  State& s = st();
  std::vector<int> shaders_used;
  for (const Kept& k : g_kept) {
    if (k.clear) {
      clear_colour(k.colour, k.alpha);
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
    const float sign = flip ? -1.0f : 1.0f;
    s.base.proj[0] = k.proj[0];
    s.base.proj[1] = sign * k.proj[1];
    s.base.proj[2] = k.proj[2];
    s.base.proj[3] = sign * k.proj[3];
    const auto first = g_verts.begin() + static_cast<long>(k.first);
    s.batch.assign(first, first + static_cast<long>(k.count));
    s.batch_tex = k.tex;
    flush();
  }
  for (int shd : shaders_used) shader_load_uniform_values(shd, shader_uniform_values(shd));
}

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
  const DrawState kept;
  const CountersKept counters;

  Target t;
  t.fbo = app->fbo;
  t.vp_w = app->tex.w;
  t.vp_h = app->tex.h;
  s.base = t;
  bind_current_target();
  draw_kept(true);

  kept.restore();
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
  g_defer = st().occlusion && gfx_submits();
  g_ran = false;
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

bool replay_keep_batch() {
  State& s = st();
  if (!g_owed || g_drawing || !s.direct || !s.world_stage || !s.stack.empty() || s.batch.empty()) return false;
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
  return true;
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

// ---- Occlusion: the kept world drawn into the window, hidden pixels rejected by depth.
// Every kept triangle gets a depth from its place in the draw order (later nearer);
// the opaque interiors of normally blended image quads at full alpha are drawn first,
// front to back, into depth only; then the world in its order with the depth test
// LEQUAL, so a fragment behind an interior is not shaded. The test is on only here,
// so every other draw (z = 0) passes as before.
namespace {

// An image's rectangle in a texture and its interior there, texture units.
struct Interior {
  float u0, v0, u1, v1;
  bool opaque;
  float ou0, ov0, ou1, ov1;
};
std::map<GLuint, std::vector<Interior>> g_interiors;  // by texture, made when first needed

void add_interior(std::vector<Interior>& out, const Texture& t, float u0, float v0, float u1, float v1) {
  Interior in{u0, v0, u1, v1, t.opaque, 0, 0, 0, 0};
  const float du = u1 - u0, dv = v1 - v0;
  in.ou0 = u0 + du * t.ox0;
  in.ou1 = u0 + du * t.ox1;
  in.ov0 = v0 + dv * t.oy0;
  in.ov1 = v0 + dv * t.oy1;
  out.push_back(in);
}

const std::vector<Interior>& interiors_of(GLuint tex) {
  auto it = g_interiors.find(tex);
  if (it != g_interiors.end()) return it->second;
  std::vector<Interior> out;
  for (const auto& [h, spr] : st().sprites)
    for (const Texture& t : spr.frames) {
      if (t.own == tex && tex) add_interior(out, t, 0, 0, 1, 1);
      else if (t.id == tex) add_interior(out, t, t.u0, t.v0, t.u1, t.v1);
    }
  return g_interiors[tex] = std::move(out);
}

bool same(const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v; }

// Whether the 6 vertices at q are one quad in push_quad's order (two triangles
// sharing their first and third corners).
bool is_quad(const Vertex* q) { return same(q[0], q[3]) && same(q[2], q[4]); }

// The opaque part of the image quad at q (is_quad) as 6 vertices into out; false
// when it has none (a vertex alpha under 1, partly outside one image, not an affine
// image of its texture rectangle, or under 1024 window pixels).
bool quad_interior(GLuint tex, const Vertex* q, double px_per_unit2, std::vector<Vertex>& out) {
  // A tint keeps an opaque texel opaque; a vertex alpha under 1 does not.
  for (int i = 0; i < 6; ++i)
    if ((q[i].rgba >> 24) != 0xFFu) return false;
  const Vertex &a = q[0], &b = q[1], &c = q[2], &d = q[5];
  // The affine map from texture to drawing units through a, b, c.
  const double du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
  const double det = du1 * dv2 - du2 * dv1;
  if (std::fabs(det) < 1e-12) return false;
  const double dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - a.x, dy2 = c.y - a.y;
  auto map = [&](double u, double v, float& x, float& y) {
    const double pu = u - a.u, pv = v - a.v;
    const double s1 = (pu * dv2 - du2 * pv) / det, s2 = (du1 * pv - pu * dv1) / det;
    x = static_cast<float>(a.x + s1 * dx1 + s2 * dx2);
    y = static_cast<float>(a.y + s1 * dy1 + s2 * dy2);
  };
  float tx, ty;
  map(d.u, d.v, tx, ty);
  if (std::fabs(tx - d.x) > 0.5f || std::fabs(ty - d.y) > 0.5f) return false;
  const float umin = std::min({a.u, b.u, c.u, d.u}), umax = std::max({a.u, b.u, c.u, d.u});
  const float vmin = std::min({a.v, b.v, c.v, d.v}), vmax = std::max({a.v, b.v, c.v, d.v});
  const float cu = (umin + umax) / 2, cv = (vmin + vmax) / 2;
  for (const Interior& f : interiors_of(tex)) {
    if (cu < f.u0 || cu > f.u1 || cv < f.v0 || cv > f.v1) continue;
    if (!f.opaque) return false;
    if (umin < f.u0 - 1e-4f || umax > f.u1 + 1e-4f || vmin < f.v0 - 1e-4f || vmax > f.v1 + 1e-4f) return false;
    const float u0 = std::max(umin, f.ou0), u1 = std::min(umax, f.ou1);
    const float v0 = std::max(vmin, f.ov0), v1 = std::min(vmax, f.ov1);
    if (u1 <= u0 || v1 <= v0) return false;
    Vertex r[4];
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
      map(us[i], vs[i], r[i].x, r[i].y);
      r[i].rgba = 0xFFFFFFFFu;
      r[i].u = r[i].v = 0;
      r[i].z = a.z;
    }
    const double area = std::fabs((r[1].x - r[0].x) * (r[3].y - r[0].y) - (r[1].y - r[0].y) * (r[3].x - r[0].x));
    if (area * px_per_unit2 < 1024) return false;
    const Vertex tri[6] = {r[0], r[1], r[2], r[0], r[2], r[3]};
    out.insert(out.end(), tri, tri + 6);
    return true;
  }
  return false;
}
}  // namespace

void images_changed(GLuint tex) {
  if (tex) g_interiors.erase(tex);
}

bool occlusion_defers() { return g_defer && g_owed; }

void replay_window() {
  State& s = st();
  if (!g_owed || g_drawing || !g_defer) return;
  flush();
  g_defer = false;
  g_drawing = true;
  const DrawState kept;
  const CountersKept counters;

  // No pre-pass when a clear follows a batch (it wipes what is behind it, which the
  // interiors before it must not hide), nor for more triangles than depths to give
  // them; the world is then drawn in its order without the depth test.
  long triangles = 0;
  bool prepass = true;
  for (const Kept& k : g_kept) {
    if (k.clear && triangles > 0) prepass = false;
    if (!k.clear) triangles += static_cast<long>((k.count + 2) / 3);
  }
  if (triangles >= (1 << 21)) prepass = false;
  // Depth from the draw order, later nearer.
  long seq = 0;
  for (const Kept& k : g_kept) {
    if (!prepass || k.clear) continue;
    for (size_t j = 0; j < k.count; j += 3) {
      ++seq;
      const float z = 1.0f - static_cast<float>(seq) * (1.0f / (1 << 21));
      for (size_t m = 0; m < 3 && j + m < k.count; ++m) g_verts[k.first + j + m].z = z;
    }
  }

  Target t;
  t.fbo = 0;
  t.vp_w = window_get_width();
  t.vp_h = window_get_height();
  s.base = t;
  bind_current_target();
  g_ran = false;
  if (prepass) {
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    s.shader = noone;
    std::vector<Vertex> mine;
    for (size_t i = g_kept.size(); i-- > 0;) {
      const Kept& k = g_kept[i];
      if (k.clear || !k.blend_on || k.blend != Blend::normal || k.tex == 0 || k.tex == s.white) continue;
      if (!(k.mask[0] && k.mask[1] && k.mask[2] && k.mask[3])) continue;
      if (k.shader != noone && k.shader != s.default_shader) continue;
      mine.clear();
      const double px_per_unit2 = std::fabs(k.proj[0] * t.vp_w / 2 * k.proj[1] * t.vp_h / 2);
      const Vertex* v = g_verts.data() + k.first;
      for (size_t j = 0; j + 2 < k.count;) {
        const bool quad = j + 5 < k.count && is_quad(v + j);
        if (quad) quad_interior(k.tex, v + j, px_per_unit2, mine);
        j += quad ? 6 : 3;
      }
      if (mine.empty()) continue;
      // Front to back within the batch too; drawn per batch, as projections differ.
      s.batch.clear();
      for (size_t q = mine.size() / 6; q-- > 0;) s.batch.insert(s.batch.end(), mine.begin() + q * 6, mine.begin() + q * 6 + 6);
      std::copy(k.proj, k.proj + 4, s.base.proj);
      s.batch_tex = s.white;
      flush();
      g_ran = true;
    }
    glColorMask(s.mask[0], s.mask[1], s.mask[2], s.mask[3]);
  }
  glDepthMask(GL_FALSE);
  s.blend_on = !kept.blend_on;  // the first kept batch sets the blend state anew
  draw_kept(false);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);

  kept.restore();
  g_drawing = false;
}

}  // namespace gfx

int gfx_app_surface_replays() { return gfx::g_replays; }
bool gfx_occlusion_ran() { return gfx::g_ran; }

}  // namespace rt
