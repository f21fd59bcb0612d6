// gfx_shaders.cpp: the built-in shaders (GLSL ES 3.00 sources), shader selection
// and named uniforms.
//
// Every shader shares one vertex stage; its fragment stage sees the draw colour
// (v_vColour), the texture coordinate (v_vTexcoord, v = 0 at the image's top), the
// drawing-space position (v_vPosition: room units in the world, GUI units in the
// GUI layer, pixels in a surface) and the texture (gm_BaseTexture).
// Depends on: gfx_internal.h, core/debug.h.
#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/debug.h"
#include "platform/gfx/gfx_internal.h"

namespace rt {
namespace gfx {
namespace {

const char* k_vertex = R"(#version 300 es
layout(location = 0) in vec2 in_Position;
layout(location = 1) in vec4 in_Colour;
layout(location = 2) in vec2 in_TextureCoord;
layout(location = 3) in float in_Z;
uniform vec4 u_proj;  // clip = position * u_proj.xy + u_proj.zw
out vec4 v_vColour;
out highp vec2 v_vTexcoord;
out highp vec2 v_vPosition;
void main() {
  gl_Position = vec4(in_Position * u_proj.xy + u_proj.zw, in_Z, 1.0);
  v_vColour = in_Colour;
  v_vTexcoord = in_TextureCoord;
  v_vPosition = in_Position;
}
)";

const char* k_fragment_head = R"(#version 300 es
precision mediump float;
in vec4 v_vColour;
in highp vec2 v_vTexcoord;
in highp vec2 v_vPosition;
uniform sampler2D gm_BaseTexture;
out vec4 fragColour;
)";

struct Source {
  const char* name;
  const char* fragment;  // after k_fragment_head
};

const Source k_shaders[] = {
    {"shd_default", R"(
void main() { fragColour = texture(gm_BaseTexture, v_vTexcoord) * v_vColour; }
)"},

    // A one-dimensional blur along v_ps (the step between taps, in texture units),
    // binomial weights 1 4 6 4 1.
    {"shd_blur_5", R"(
uniform vec2 v_ps;
void main() {
  highp vec2 uv = v_vTexcoord;
  vec4 c = texture(gm_BaseTexture, uv) * 6.0;
  c += (texture(gm_BaseTexture, uv - v_ps) + texture(gm_BaseTexture, uv + v_ps)) * 4.0;
  c += texture(gm_BaseTexture, uv - 2.0 * v_ps) + texture(gm_BaseTexture, uv + 2.0 * v_ps);
  fragColour = c / 16.0 * v_vColour;
}
)"},

    // Every visible pixel in the draw colour; the image's own alpha kept.
    {"shd_colf", R"(
void main() {
  float a = texture(gm_BaseTexture, v_vTexcoord).a;
  fragColour = vec4(v_vColour.rgb, a * v_vColour.a);
}
)"},

    // Grey by luminance (Rec. 601 weights) of the tinted picture.
    {"shd_desaturateL", R"(
void main() {
  vec4 c = texture(gm_BaseTexture, v_vTexcoord) * v_vColour;
  float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColour = vec4(vec3(l), c.a);
}
)"},

    // Darkens by alpha_draw everything outside a soft circle. The drawn image's
    // own picture is not used: it only spans the area. sprite_uvs is the image's
    // texture rectangle (left, top, width, height), iResolution the area's size in
    // units, shift_uv the circle's centre as a fraction of the area (0..1 across
    // and down), radius the circle's radius as a fraction of the area's height.
    {"shd_emphasizing_circle", R"(
uniform vec2 iResolution;
uniform vec4 sprite_uvs;
uniform vec2 shift_uv;
uniform float radius;
uniform float alpha_draw;
void main() {
  highp vec2 f = (v_vTexcoord - sprite_uvs.xy) / max(sprite_uvs.zw, vec2(1e-6));
  highp vec2 d = (f - shift_uv) * iResolution / max(iResolution.y, 1.0);
  float edge = 0.025;  // soft rim, fraction of the height
  float outside = smoothstep(radius - edge, radius + edge, length(d));
  fragColour = vec4(0.0, 0.0, 0.0, alpha_draw * outside * v_vColour.a);
}
)"},

    // Hides what falls inside the rectangle v_rect (left, top, right, bottom, each
    // in thousandths: the value times 1000 is in drawing units), so a figure can
    // sink into an opening or vanish through a door.
    {"shd_mask_rectangle", R"(
uniform highp vec4 v_rect;
void main() {
  highp vec4 r = v_rect * 1000.0;
  highp vec2 p = v_vPosition;
  if (p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w) discard;
  fragColour = texture(gm_BaseTexture, v_vTexcoord) * v_vColour;
}
)"},

    // Shows only what falls inside the rectangle v_rect (left, top, right, bottom,
    // drawing units), fading to nothing over v_border units inside its edges.
    {"shd_rectCutOutSmooth", R"(
uniform highp vec4 v_rect;
uniform float v_border;
void main() {
  highp vec2 p = v_vPosition;
  highp float inside = min(min(p.x - v_rect.x, v_rect.z - p.x), min(p.y - v_rect.y, v_rect.w - p.y));
  float k = v_border > 0.0 ? clamp(float(inside) / v_border, 0.0, 1.0) : step(0.0, float(inside));
  vec4 c = texture(gm_BaseTexture, v_vTexcoord) * v_vColour;
  fragColour = vec4(c.rgb, c.a * k);
}
)"},

    // Rounded clipping for promotion icons (drawing units throughout):
    //   box      (x, y, w, h)  the strip's box: nothing shows outside it;
    //   rect     (x, y, w, h)  the icon's own rectangle;
    //   radius   (icon, box)   corner radii of the icon's rectangle and of the box;
    //   softness               width of the anti-aliased rim;
    //   bol      1: clipped to the rounded icon rectangle and the box (the icon),
    //            0: clipped to the box only (its outline, which lies on the rim).
    {"shd_spromo", R"(
uniform highp vec4 box;
uniform highp vec4 rect;
uniform vec2 radius;
uniform float softness;
uniform float bol;
highp float rounded(highp vec2 p, highp vec4 r, float rad) {
  highp vec2 half_size = r.zw * 0.5;
  highp vec2 q = abs(p - (r.xy + half_size)) - half_size + vec2(rad);
  return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - rad;
}
void main() {
  highp vec2 p = v_vPosition;
  float s = max(softness, 0.001);
  highp float d = rounded(p, box, radius.y);
  if (bol > 0.5) d = max(d, rounded(p, rect, radius.x));
  float k = clamp(0.5 - float(d) / s, 0.0, 1.0);
  vec4 c = texture(gm_BaseTexture, v_vTexcoord) * v_vColour;
  fragColour = vec4(c.rgb, c.a * k);
}
)"},
};

struct Uniform {
  int shader;
  GLint loc;
};
std::map<int, Uniform> g_uniforms;                    // by uniform handle
std::map<std::pair<int, std::string>, int> g_by_name;  // (shader, name) -> handle
int g_next_uniform = 0;  // never reset: a handle from an earlier set-up stays stale
std::map<int, std::vector<UniformValue>> g_values;     // by shader: the values last set

// Sets a value on the program in use.
void load_value(const UniformValue& v) {
  switch (v.n) {
    case 1: glUniform1f(v.loc, v.v[0]); break;
    case 2: glUniform2f(v.loc, v.v[0], v.v[1]); break;
    case 3: glUniform3f(v.loc, v.v[0], v.v[1], v.v[2]); break;
    default: glUniform4f(v.loc, v.v[0], v.v[1], v.v[2], v.v[3]); break;
  }
}

GLuint compile(GLenum type, const std::string& src, const char* name) {
  GLuint sh = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(sh, 1, &p, nullptr);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(sh, sizeof log, nullptr, log);
    debug_message(std::string("gfx: shader ") + name + " does not compile: " + log);
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}

GLuint link(GLuint vs, const Source& src) {
  GLuint fs = compile(GL_FRAGMENT_SHADER, std::string(k_fragment_head) + src.fragment, src.name);
  if (!fs) return 0;
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(prog, sizeof log, nullptr, log);
    debug_message(std::string("gfx: shader ") + src.name + " does not link: " + log);
    glDeleteProgram(prog);
    return 0;
  }
  return prog;
}
}  // namespace

bool shaders_init() {
  State& s = st();
  GLuint vs = compile(GL_VERTEX_SHADER, k_vertex, "vertex stage");
  if (!vs) return false;
  bool ok = true;
  for (const Source& src : k_shaders) {
    GLuint prog = link(vs, src);
    if (!prog) {
      ok = false;
      break;
    }
    Shader sh;
    sh.name = src.name;
    sh.prog = prog;
    sh.loc_proj = glGetUniformLocation(prog, "u_proj");
    use_program(prog);
    glUniform1i(glGetUniformLocation(prog, "gm_BaseTexture"), 0);
    int h = new_handle();
    s.shaders[h] = sh;
    if (sh.name == "shd_default") s.default_shader = h;
  }
  glDeleteShader(vs);
  return ok;
}

void shaders_shutdown() {
  State& s = st();
  for (auto& [h, sh] : s.shaders) glDeleteProgram(sh.prog);
  s.shaders.clear();
  g_uniforms.clear();
  g_values.clear();
  g_by_name.clear();
}

}  // namespace gfx

using namespace gfx;

int shader_get(const std::string& name) {
  if (name == "shd_default") return noone;  // the default is not the game's to pick
  for (const auto& [h, sh] : st().shaders)
    if (sh.name == name) return h;
  return noone;
}

void shader_set(int shd) {
  State& s = st();
  int want = s.shaders.count(shd) ? shd : noone;
  if (want == s.default_shader) want = noone;
  if (want == s.shader) return;
  flush();
  s.shader = want;
}

void shader_reset() { shader_set(noone); }

int shader_current() { return st().shader; }

int shader_get_uniform(int shd, const std::string& name) {
  State& s = st();
  auto it = s.shaders.find(shd);
  if (it == s.shaders.end() || shd == s.default_shader) return noone;
  auto key = std::make_pair(shd, name);
  auto found = g_by_name.find(key);
  if (found != g_by_name.end()) return found->second;
  GLint loc = glGetUniformLocation(it->second.prog, name.c_str());
  if (loc < 0) return noone;
  int h = ++g_next_uniform;
  g_uniforms[h] = Uniform{shd, loc};
  g_by_name[key] = h;
  return h;
}

namespace {
// Pending draws were made with the old value: draw them, then set it on the
// uniform's own program (a program keeps its values while another is in use).
const Uniform* uniform_for_set(int u) {
  auto it = g_uniforms.find(u);
  if (it == g_uniforms.end()) return nullptr;
  auto sh = st().shaders.find(it->second.shader);
  if (sh == st().shaders.end()) return nullptr;
  flush();
  use_program(sh->second.prog);
  return &it->second;
}

void set_uniform(int uniform, int n, float a, float b, float c, float d) {
  const Uniform* u = uniform_for_set(uniform);
  if (!u) return;
  std::vector<UniformValue>& vals = g_values[u->shader];
  auto v = std::find_if(vals.begin(), vals.end(), [u](const UniformValue& x) { return x.loc == u->loc; });
  if (v == vals.end()) v = vals.insert(vals.end(), UniformValue{u->loc});
  v->n = n;
  v->v[0] = a, v->v[1] = b, v->v[2] = c, v->v[3] = d;
  load_value(*v);
}
}  // namespace

void shader_set_uniform_f(int uniform, float a) { set_uniform(uniform, 1, a, 0, 0, 0); }
void shader_set_uniform_f2(int uniform, float a, float b) { set_uniform(uniform, 2, a, b, 0, 0); }
void shader_set_uniform_f3(int uniform, float a, float b, float c) { set_uniform(uniform, 3, a, b, c, 0); }
void shader_set_uniform_f4(int uniform, float a, float b, float c, float d) {
  set_uniform(uniform, 4, a, b, c, d);
}

namespace gfx {
const std::vector<UniformValue>& shader_uniform_values(int shd) {
  static const std::vector<UniformValue> none;
  auto it = g_values.find(shd);
  return it == g_values.end() ? none : it->second;
}

void shader_load_uniform_values(int shd, const std::vector<UniformValue>& values) {
  auto sh = st().shaders.find(shd);
  if (sh == st().shaders.end() || values.empty()) return;
  use_program(sh->second.prog);
  for (const UniformValue& v : values) load_value(v);
}
}  // namespace gfx

}  // namespace rt
