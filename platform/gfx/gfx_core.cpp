// gfx_core.cpp: set-up, the frame (application surface, GUI layer), view and port,
// targets, blending and the triangle batch that every draw goes through.
// Depends on: gfx_internal.h, display.h, core/view.h, core/handles.h, core/debug.h.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/debug.h"
#include "platform/core/handles.h"
#include "platform/core/view.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx_internal.h"

namespace rt {
namespace gfx {

namespace {
int g_port_x = 0, g_port_y = 0;  // window pixels; view.h keeps the port's size only
bool g_submit = true;            // gfx_set_submit; kept across set-ups

// clip = p * s + o for a rectangle of drawing units shown over a target;
// `top_first` targets (frame buffer textures) keep their top row at clip y = -1.
void ortho(float proj[4], double x, double y, double w, double h, bool top_first) {
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  proj[0] = static_cast<float>(2.0 / w);
  proj[2] = static_cast<float>(-1.0 - 2.0 * x / w);
  double sy = top_first ? 2.0 / h : -2.0 / h;
  proj[1] = static_cast<float>(sy);
  proj[3] = static_cast<float>(top_first ? -1.0 - sy * y : 1.0 - sy * y);
}

// The world's target: the application surface (or in a direct frame the window)
// through the camera view.
Target world_target() {
  Target t;
  const Surface* s = st().direct ? nullptr : surface_find(st().app_surface);
  const ViewState& v = view_state();
  if (s) {
    t.fbo = s->fbo;
    t.vp_w = s->tex.w;
    t.vp_h = s->tex.h;
  } else {
    t.vp_w = window_get_width();
    t.vp_h = window_get_height();
  }
  ortho(t.proj, v.view_x, v.view_y, v.view_w, v.view_h, s != nullptr);
  return t;
}

// The GUI layer: GUI units scaled over the port's size, drawn from the window's
// top-left corner (no offset).
Target gui_target() {
  Target t;
  const ViewState& v = view_state();
  t.vp_w = window_get_width();
  t.vp_h = window_get_height();
  double sx = v.gui_w > 0 ? v.port_w / v.gui_w : 1, sy = v.gui_h > 0 ? v.port_h / v.gui_h : 1;
  ortho(t.proj, 0, 0, t.vp_w / sx, t.vp_h / sy, false);
  return t;
}

// Pixels of the current target covered by a triangle (drawing units through the
// target's projection), clipped to the target: the triangle cut by each edge of
// the target in turn (Sutherland-Hodgman), then the polygon's area.
double covered_pixels(const Vertex* v) {
  const Target& t = current_target();
  struct P {
    double x, y;
  };
  P poly[9], next[9];
  int n = 3;
  for (int i = 0; i < 3; ++i)  // into target pixels
    poly[i] = {(v[i].x * t.proj[0] + t.proj[2] + 1) * 0.5 * t.vp_w, (v[i].y * t.proj[1] + t.proj[3] + 1) * 0.5 * t.vp_h};
  for (int edge = 0; edge < 4 && n > 0; ++edge) {
    auto inside = [&](const P& p) {
      switch (edge) {
        case 0: return p.x >= 0;
        case 1: return p.x <= t.vp_w;
        case 2: return p.y >= 0;
        default: return p.y <= t.vp_h;
      }
    };
    auto cut = [&](const P& a, const P& b) {
      double k = edge == 0   ? (0 - a.x) / (b.x - a.x)
                 : edge == 1 ? (t.vp_w - a.x) / (b.x - a.x)
                 : edge == 2 ? (0 - a.y) / (b.y - a.y)
                             : (t.vp_h - a.y) / (b.y - a.y);
      return P{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const P& a = poly[i];
      const P& b = poly[(i + 1) % n];
      if (inside(a)) {
        next[m++] = a;
        if (!inside(b)) next[m++] = cut(a, b);
      } else if (inside(b)) {
        next[m++] = cut(a, b);
      }
    }
    n = m;
    std::copy(next, next + m, poly);
  }
  double area = 0;
  for (int i = 0; i < n; ++i) area += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
  return std::abs(area) / 2;
}

void set_base(const Target& t) {
  flush();
  st().base = t;
  if (st().stack.empty()) bind_current_target();
}

// Whether the composite would copy the application surface into the window pixel
// for pixel: then the world may go straight into the window.
bool world_fits_window() {
  const Surface* app = surface_find(st().app_surface);
  const ViewState& v = view_state();
  const int ww = window_get_width(), wh = window_get_height();
  return app && app->tex.w == ww && app->tex.h == wh && g_port_x == 0 && g_port_y == 0 && v.port_w == ww &&
         v.port_h == wh;
}

void make_white() {
  const unsigned char px[4] = {255, 255, 255, 255};
  st().white = texture_create(1, 1, px).id;
}
}  // namespace

bool draws_into(int surf) {
  const State& s = st();
  const Surface* sf = surface_find(surf);
  if (!sf) return false;
  // In a direct world the application surface is the world's target all the same.
  return sf->fbo == current_target().fbo || (surf == s.app_surface && s.world_stage && s.stack.empty());
}

CountersKept::CountersKept()
    : calls_(st().calls), triangles_(st().triangles), fill_(st().fill), fill_blended_(st().fill_blended) {}

CountersKept::~CountersKept() {
  State& s = st();
  s.calls = calls_;
  s.triangles = triangles_;
  s.fill = fill_;
  s.fill_blended = fill_blended_;
}

void rebase_world() {
  if (st().world_stage) set_base(world_target());
}

State& st() {
  static State s;
  return s;
}

bool submitting() { return g_submit; }

int new_handle() {
  State& s = st();
  for (;;) {
    int h = next_resource_handle();
    if (!s.sprites.count(h) && !s.surfaces.count(h) && !s.shaders.count(h)) return h;
  }
}

uint32_t pack_colour(int bgr, double alpha) {
  double a = std::clamp(alpha, 0.0, 1.0);
  uint32_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
  uint32_t ab = static_cast<uint32_t>(std::lround(a * 255));
  // Memory order r, g, b, a on a little-endian machine.
  return r | (g << 8) | (b << 16) | (ab << 24);
}

const Target& current_target() { return st().stack.empty() ? st().base : st().stack.back(); }

void bind_current_target() {
  const Target& t = current_target();
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(t.vp_x, t.vp_y, t.vp_w, t.vp_h);
}

void use_program(GLuint prog) {
  if (st().bound.prog == prog) return;
  glUseProgram(prog);
  st().bound.prog = prog;
}

void bind_for_draw(GLuint tex, GLuint vao) {
  State& s = st();
  auto it = s.shaders.find(s.shader);
  if (it == s.shaders.end()) it = s.shaders.find(s.default_shader);
  Shader& sh = it->second;
  use_program(sh.prog);
  const Target& t = current_target();
  if (!std::equal(t.proj, t.proj + 4, sh.proj)) {
    glUniform4f(sh.loc_proj, t.proj[0], t.proj[1], t.proj[2], t.proj[3]);
    std::copy(t.proj, t.proj + 4, sh.proj);
  }
  if (s.bound.tex != tex) {
    glBindTexture(GL_TEXTURE_2D, tex);  // unit 0 is the only one in use
    s.bound.tex = tex;
  }
  GLuint smp = s.repeat ? s.sampler_repeat : s.sampler_clamp;
  if (s.bound.sampler != smp) {
    glBindSampler(0, smp);
    s.bound.sampler = smp;
  }
  if (s.bound.vao != vao) {
    glBindVertexArray(vao);
    s.bound.vao = vao;
  }
}

void count_draw_call() { ++st().calls; }

void apply_blend() {
  State& s = st();
  if (!s.blend_on) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // The alpha channel always adds up as coverage, so surfaces drawn into from
  // transparent keep a sensible alpha.
  switch (s.blend) {
    case Blend::normal:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::add:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::subtract:
      glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::max:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

void flush() {
  State& s = st();
  if (s.batch.empty()) return;
  s.triangles += static_cast<long>(s.batch.size() / 3);
  if (s.count_fill) {
    double px = 0;
    for (size_t i = 0; i + 2 < s.batch.size(); i += 3) px += covered_pixels(&s.batch[i]);
    s.fill += px;
    if (s.blend_on) s.fill_blended += px;
  }
  if (!g_submit) {  // the batch is drawn in name only: counted, then dropped
    count_draw_call();
    s.batch.clear();
    return;
  }
  if (replay_keep_batch() && occlusion_defers()) {
    count_draw_call();
    s.batch.clear();
    return;
  }
  bind_for_draw(s.batch_tex, s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  // Batches go one after another into one buffer, written unsynchronised (no draw
  // still to come reads the part written); when it is full, a fresh store.
  auto bytes = static_cast<GLsizeiptr>(s.batch.size() * sizeof(Vertex));
  if (bytes > s.ring_size) {
    while (s.ring_size < bytes) s.ring_size *= 2;
    s.ring_pos = s.ring_size;
  }
  if (s.ring_pos + bytes > s.ring_size) {
    glBufferData(GL_ARRAY_BUFFER, s.ring_size, nullptr, GL_STREAM_DRAW);
    s.ring_pos = 0;
  }
  void* dst = glMapBufferRange(GL_ARRAY_BUFFER, s.ring_pos, bytes,
                               GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (dst) {
    std::memcpy(dst, s.batch.data(), static_cast<size_t>(bytes));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(s.ring_pos / static_cast<GLsizeiptr>(sizeof(Vertex))),
                 static_cast<GLsizei>(s.batch.size()));
    count_draw_call();
  }
  s.ring_pos += bytes;
  s.batch.clear();
}

void push_triangles(GLuint tex, const Vertex* v, size_t n) {
  State& s = st();
  if (!s.ready || n == 0) return;
  if (g_record_on) record(tex, v, n);
  // Untextured draws read white at white_uv(): the batch's page has it, as has the
  // white texture.
  if (tex == 0) {
    if (!s.batch.empty() && (s.batch_tex == s.white || is_page(s.batch_tex)))
      tex = s.batch_tex;
    else
      tex = s.last_page ? s.last_page : s.white;
  }
  if (!s.batch.empty() && tex != s.batch_tex) flush();
  s.batch_tex = tex;
  s.batch.insert(s.batch.end(), v, v + n);
}

void push_quad(GLuint tex, const Vertex q[4]) {
  const Vertex tri[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
  push_triangles(tex, tri, 6);
}

// Sets up the vertex layout of a vertex array over a buffer of Vertex.
void vertex_layout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(20));
}

}  // namespace gfx

using namespace gfx;

int make_colour_rgb(int r, int g, int b) {
  return std::clamp(r, 0, 255) | (std::clamp(g, 0, 255) << 8) | (std::clamp(b, 0, 255) << 16);
}

// ---- set-up -------------------------------------------------------------------------

bool gfx_init() {
  State& s = st();
  static int generation = 0;
  if (s.ready && generation == display_generation()) return true;
  // Made under a display that has been closed since: those GL names are gone, and
  // deleting them in the fresh context touches nothing made there yet.
  if (s.ready) gfx_shutdown();
  generation = display_generation();
  if (!display_is_open()) {
    debug_message("gfx: no display");
    return false;
  }
  const bool direct_allowed = s.direct_allowed;
  s = State{};
  s.direct_allowed = direct_allowed;
  replay_reset();
  s.ready = true;  // texture_create and the batch need it
  g_port_x = g_port_y = 0;
  make_white();
  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vbo);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, s.ring_size, nullptr, GL_STREAM_DRAW);
  vertex_layout();
  glBindVertexArray(0);
  glGenSamplers(1, &s.sampler_clamp);
  glGenSamplers(1, &s.sampler_repeat);
  for (GLuint smp : {s.sampler_clamp, s.sampler_repeat}) {
    GLint wrap = smp == s.sampler_repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(smp, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(smp, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(smp, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(smp, GL_TEXTURE_WRAP_T, wrap);
  }
  if (!shaders_init()) {
    gfx_shutdown();
    return false;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  apply_blend();
  s.app_surface = surface_create(window_get_width(), window_get_height());
  if (s.app_surface == noone) {
    debug_message("gfx: no application surface");
    gfx_shutdown();
    return false;
  }
  s.base = gui_target();
  bind_current_target();
  install_sprite_hooks();
  return true;
}

void gfx_shutdown() {
  State& s = st();
  if (!s.ready) return;
  s.batch.clear();
  replay_reset();
  vertex_buffers_shutdown();
  surfaces_shutdown();
  sprites_shutdown();
  pages_shutdown();
  shaders_shutdown();
  if (s.white) glDeleteTextures(1, &s.white);
  if (s.vbo) glDeleteBuffers(1, &s.vbo);
  if (s.vao) glDeleteVertexArrays(1, &s.vao);
  if (s.sampler_clamp) glDeleteSamplers(1, &s.sampler_clamp);
  if (s.sampler_repeat) glDeleteSamplers(1, &s.sampler_repeat);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const bool direct_allowed = s.direct_allowed;
  s = State{};
  s.direct_allowed = direct_allowed;
}

void gfx_begin_frame() {
  State& s = st();
  if (!s.ready) return;
  flush();
  if (!s.stack.empty()) {
    debug_message("gfx: a surface target was left set; reset at the frame's start");
    s.stack.clear();
  }
  s.calls = 0;
  s.triangles = 0;
  s.fill = s.fill_blended = 0;
  s.in_frame = true;
  s.world_stage = true;
  s.direct = s.direct_allowed && g_submit && world_fits_window();
  if (s.direct)
    replay_begin();
  else if (g_submit)
    replay_drop();  // this world is drawn into the surface itself
  set_base(world_target());
  draw_clear(c_black);
}

void gfx_begin_gui() {
  State& s = st();
  if (!s.ready) return;
  flush();
  s.stack.clear();
  if (s.direct && !world_fits_window()) {
    // The port or the window changed while the world was drawn: the surface gets the
    // world, and the composite puts it where the port is now.
    s.world_stage = false;
    app_surface_settle();
    s.direct = false;
  }
  if (s.direct && occlusion_defers()) replay_window();
  s.world_stage = false;
  // The world's picture goes into the port, untouched by the game's blend state
  // (in a direct frame it is there already).
  const Surface* app = g_submit && !s.direct ? surface_find(s.app_surface) : nullptr;
  if (g_submit) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_get_width(), window_get_height());
    // The composite below (or a direct world, with its own clear) writes every pixel
    // of the port: the window needs a clear only where the port leaves it bare.
    const ViewState& v = view_state();
    const bool covered = (app || s.direct) && g_port_x <= 0 && g_port_y <= 0 &&
                         g_port_x + v.port_w >= window_get_width() &&
                         g_port_y + v.port_h >= window_get_height();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!covered) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
  if (app) {
    int ww = window_get_width(), wh = window_get_height();
    Target win;
    win.vp_w = ww;
    win.vp_h = wh;
    ortho(win.proj, 0, 0, ww, wh, false);
    s.base = win;
    int saved_shader = s.shader;
    bool saved_repeat = s.repeat;
    s.shader = noone;
    s.repeat = false;
    glDisable(GL_BLEND);
    uint32_t c = pack_colour(c_white, 1);
    float x0 = static_cast<float>(g_port_x), y0 = static_cast<float>(g_port_y);
    float x1 = x0 + view_state().port_w, y1 = y0 + view_state().port_h;
    Vertex q[4] = {{x0, y0, c, 0, 0}, {x1, y0, c, 1, 0}, {x1, y1, c, 1, 1}, {x0, y1, c, 0, 1}};
    {
      CountersKept kept;  // the composite is not the game's draw
      push_quad(app->tex.id, q);
      flush();
    }
    s.shader = saved_shader;
    s.repeat = saved_repeat;
  }
  apply_blend();
  glColorMask(s.mask[0], s.mask[1], s.mask[2], s.mask[3]);
  set_base(gui_target());
}

void gfx_end_frame() {
  State& s = st();
  if (!s.ready) return;
  flush();
  s.stack.clear();
  s.world_stage = false;
  s.calls_last = s.calls;
  s.triangles_last = s.triangles;
  s.fill_last = s.fill;
  s.fill_blended_last = s.fill_blended;
  s.in_frame = false;
  // Between frames draws go to the window, so the application surface keeps the frame.
  set_base(gui_target());
}

void gfx_set_submit(bool on) {
  if (on == g_submit) return;
  flush();  // what was batched goes the way it was drawn
  if (!on) app_surface_settle();  // the surface keeps the last submitted world
  g_submit = on;
}
bool gfx_submits() { return g_submit; }

void gfx_set_direct_world(bool on) { st().direct_allowed = on; }
// Taken up when a direct world starts (replay_begin), so a switch mid-world waits.
void gfx_set_occlusion(bool on) { st().occlusion = on; }
bool gfx_occlusion() { return st().occlusion; }
bool gfx_world_direct() { return st().direct; }

int gfx_draw_calls_last_frame() { return st().calls_last; }
long gfx_triangles_last_frame() { return st().triangles_last; }
void gfx_count_fill(bool on) { st().count_fill = on; }
double gfx_fill_last_frame(bool blended_only) {
  return blended_only ? st().fill_blended_last : st().fill_last;
}
int gfx_sprite_count() { return static_cast<int>(st().sprites.size()); }
int gfx_surface_count() { return static_cast<int>(st().surfaces.size()); }
int gfx_texture_page_count() { return page_count(); }

long gfx_texture_bytes() {
  const State& s = st();
  long n = page_bytes();
  for (const auto& [h, spr] : s.sprites)
    for (const Texture& t : spr.frames)
      n += 4L * (t.held_w ? t.held_w : t.w) * (t.held_h ? t.held_h : t.h) * ((t.paged ? 0 : 1) + (t.own ? 1 : 0));
  for (const auto& [h, surf] : s.surfaces) n += 4L * surf.tex.w * surf.tex.h;
  return n;
}

// ---- view, port, GUI layer ----------------------------------------------------------

void view_set(double x, double y, double w, double h) {
  ViewState& v = view_state();
  v.view_x = x;
  v.view_y = y;
  v.view_w = w > 0 ? w : 1;
  v.view_h = h > 0 ? h : 1;
  State& s = st();
  if (s.ready && s.in_frame && s.world_stage) set_base(world_target());
}

void gfx::port_origin(int& x, int& y) { x = g_port_x, y = g_port_y; }

void port_set(int x, int y, int w, int h) {
  g_port_x = x;
  g_port_y = y;
  view_state().port_w = w > 0 ? w : 1;
  view_state().port_h = h > 0 ? h : 1;
}

void gui_set_size(double w, double h) {
  ViewState& v = view_state();
  v.gui_w = w > 0 ? w : 1;
  v.gui_h = h > 0 ? h : 1;
  State& s = st();
  if (s.ready && !s.world_stage) set_base(gui_target());
}

void application_surface_resize(int w, int h) {
  State& s = st();
  if (!s.ready || w <= 0 || h <= 0) return;
  app_surface_settle();  // mid-world: the rest of the world goes to the surface
  surface_resize(s.app_surface, w, h);
  if (s.in_frame && s.world_stage) set_base(world_target());
}

int application_surface() { return st().ready ? st().app_surface : noone; }

// ---- blending -------------------------------------------------------------------------

void gpu_set_blendmode(Blend b) {
  State& s = st();
  if (s.blend == b) return;
  flush();
  s.blend = b;
  if (s.ready) apply_blend();
}

void gpu_set_blendenable(bool on) {
  State& s = st();
  if (s.blend_on == on) return;
  flush();
  s.blend_on = on;
  if (s.ready) apply_blend();
}

void gpu_set_colorwriteenable(bool r, bool g, bool b, bool a) {
  State& s = st();
  bool m[4] = {r, g, b, a};
  if (std::equal(m, m + 4, s.mask)) return;
  flush();
  std::copy(m, m + 4, s.mask);
  if (s.ready) glColorMask(r, g, b, a);
}

void gpu_set_texrepeat(bool on) {
  State& s = st();
  if (s.repeat == on) return;
  flush();
  s.repeat = on;
}

// ---- drawing state --------------------------------------------------------------------

void draw_set_colour(int colour) { st().colour = colour & 0xFFFFFF; }
int draw_get_colour() { return st().colour; }
void draw_set_alpha(double alpha) { st().alpha = std::clamp(alpha, 0.0, 1.0); }
double draw_get_alpha() { return st().alpha; }

void draw_clear(int colour) { draw_clear_alpha(colour, 1); }

void draw_clear_alpha(int colour, double alpha) {
  State& s = st();
  if (!s.ready) return;
  flush();
  if (!g_submit) return;
  alpha = std::clamp(alpha, 0.0, 1.0);
  replay_keep_clear(colour, alpha);
  clear_colour(colour, alpha);
}

void gfx::clear_colour(int colour, double alpha) {
  // A clear fills every channel, whatever colour writes are set.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor((colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f,
               static_cast<float>(alpha));
  glClear(GL_COLOR_BUFFER_BIT);
  const bool* m = st().mask;
  glColorMask(m[0], m[1], m[2], m[3]);
}

// ---- surfaces as targets --------------------------------------------------------------

bool surface_set_target(int surf) {
  State& s = st();
  const Surface* sf = surface_find(surf);
  if (!s.ready || !sf || surf == s.app_surface) return false;
  flush();
  texture_will_change(sf->tex.id);
  Target t;
  t.fbo = sf->fbo;
  t.vp_w = sf->tex.w;
  t.vp_h = sf->tex.h;
  t.surface = surf;
  ortho(t.proj, 0, 0, sf->tex.w, sf->tex.h, true);
  s.stack.push_back(t);
  bind_current_target();
  return true;
}

void surface_reset_target() {
  State& s = st();
  if (s.stack.empty()) return;
  flush();
  s.stack.pop_back();
  bind_current_target();
}

}  // namespace rt
