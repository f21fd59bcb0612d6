// gfx_internal.h: state shared by the drawing layer's files (not for game code).
//
// Everything drawn goes through one batch of triangles: a draw adds vertices and,
// when its texture differs from the batch's, the batch is drawn first. Every other
// state change (shader, blend, colour writes, texture repetition, target, view) goes
// through flush() before it touches GL, so a batch always has one state.
// Coordinates: textures and surfaces keep their top row first (v = 0 at the top); a
// target's projection maps drawing units to clip space so that this holds, and the
// window (whose rows GL counts from the bottom) gets the flipped projection.
// Depends on: GLES 3.0, gfx.h, core/handles.h.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/handles.h"
#include "platform/gfx/gfx.h"

namespace rt::gfx {

// One vertex of the batch and of vertex buffers: 24 bytes.
struct Vertex {
  float x, y;      // drawing units (room, GUI or surface pixels)
  uint32_t rgba;   // bytes r, g, b, a in memory order
  float u, v;      // texture coordinates, v = 0 at the image's top
  float z = 0;     // depth, set only for a world drawn into the window with occlusion
};

// A texture of its own (surfaces, large images) or an image's place in a shared
// page (gfx_pages.cpp): then `id` is the page's texture and u0..v1 the image's
// rectangle in it.
struct Texture {
  GLuint id = 0;
  int w = 0, h = 0;  // pixels of the image as drawn
  // Pixels held, when the image is kept smaller than it is drawn (0: w x h).
  int held_w = 0, held_h = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool paged = false;
  int px = 0, py = 0, pw = 0, ph = 0;  // the place in the page with its padding, pixels
  GLuint own = 0;                      // the image's own copy, made for texture repetition
  // The largest rectangle of fully opaque pixels, 1.5 texels inside, as fractions
  // of the image (images of at least 48 pixels a side made from pixels; else none).
  bool opaque = false;
  float ox0 = 0, oy0 = 0, ox1 = 0, oy1 = 0;
};

struct Sprite {
  std::vector<Texture> frames;  // one place (or texture) per frame
  int w = 0, h = 0;             // pixels of frame 0
  double xorig = 0, yorig = 0;  // pixels from the top-left corner
  std::string builtin;          // the built-in name, "" for others
  // A collision rectangle set by hand (pixels from the top-left corner); without
  // one the mask is the whole image.
  bool mask_set = false;
  double mask_l = 0, mask_t = 0, mask_r = 0, mask_b = 0;
};

struct Surface {
  Texture tex;
  GLuint fbo = 0;
};

// Where draws go and how drawing units map to it.
struct Target {
  GLuint fbo = 0;
  int vp_x = 0, vp_y = 0, vp_w = 1, vp_h = 1;  // viewport, pixels
  float proj[4] = {1, 1, 0, 0};                // clip = position * proj[0..1] + proj[2..3]
  int surface = -4;                            // the surface drawn into, -4 the base
};

struct Shader {
  std::string name;
  GLuint prog = 0;
  GLint loc_proj = -1;
  float proj[4] = {0, 0, 0, 0};  // the projection last given to it
};

// What is bound in GL, so a draw binds only what changed.
struct Bound {
  GLuint prog = 0, tex = 0, sampler = 0, vao = 0;
};

struct State {
  bool ready = false;
  GLuint white = 0;  // 1x1 white texture for untextured draws
  GLuint vao = 0, vbo = 0;
  GLsizeiptr ring_size = 1 << 22, ring_pos = 0;  // bytes of the batch buffer, and used
  GLuint sampler_clamp = 0, sampler_repeat = 0;
  std::vector<Vertex> batch;
  GLuint batch_tex = 0;
  GLuint last_page = 0;  // the page drawn from last: untextured draws go there
  Bound bound;

  // Drawing state set by the API.
  int colour = 0xFFFFFF;
  double alpha = 1;
  int shader = -4;  // current shader handle, -4 the default
  Blend blend = Blend::normal;
  bool blend_on = true;
  bool mask[4] = {true, true, true, true};
  bool repeat = false;

  // Targets: the base (application surface while the world draws, the window
  // otherwise) and the surfaces set on top of it.
  Target base;
  std::vector<Target> stack;

  int app_surface = -4;
  bool in_frame = false;
  // The world's drawing (gfx_begin_frame to gfx_begin_gui) and whether it goes
  // straight into the window this frame (gfx_replay.cpp keeps the application
  // surface's picture owed then).
  bool world_stage = false;
  bool direct = false;
  bool direct_allowed = true;  // gfx_set_direct_world
  bool occlusion = true;       // gfx_set_occlusion
  int calls = 0, calls_last = 0;
  long triangles = 0, triangles_last = 0;
  bool count_fill = false;               // gfx_count_fill
  double fill = 0, fill_last = 0;        // target pixels covered by the batches' triangles
  double fill_blended = 0, fill_blended_last = 0;

  std::map<int, Sprite> sprites;
  std::map<int, Surface> surfaces;
  std::map<int, Shader> shaders;  // by handle
  int default_shader = -4;
};

State& st();

// A handle not held by any of this layer's tables (handles of earlier runs may linger).
int new_handle();

// The frame's counters (draw calls, triangles, fill) put back at the end of a scope:
// for draws that are not the game's (the composite, a kept world drawn again).
class CountersKept {
 public:
  CountersKept();
  ~CountersKept();
  CountersKept(const CountersKept&) = delete;
  CountersKept& operator=(const CountersKept&) = delete;

 private:
  int calls_;
  long triangles_;
  double fill_, fill_blended_;
};

// ---- batch (gfx_core.cpp) ----
// Whether frame work goes to GL (gfx_set_submit); state changes always do.
bool submitting();
void flush();
void push_triangles(GLuint tex, const Vertex* v, size_t n);
// Corners in order top-left, top-right, bottom-right, bottom-left.
void push_quad(GLuint tex, const Vertex q[4]);
uint32_t pack_colour(int bgr, double alpha);
const Target& current_target();
// Binds the current target's frame buffer and viewport again (after a helper bound another).
void bind_current_target();
void use_program(GLuint prog);
// Binds the current shader's program with the target's projection, the texture on
// unit 0 with the sampler of the current repetition, and the vertex array.
void bind_for_draw(GLuint tex, GLuint vao);
void count_draw_call();
void apply_blend();
// Attribute layout of Vertex in the bound vertex array and array buffer.
void vertex_layout();
// Clears the bound target's colour (alpha 0..1), every channel; colour writes stay.
void clear_colour(int colour, double alpha);
// The port's top-left corner, window pixels.
void port_origin(int& x, int& y);

// ---- frame recorder (gfx_record.cpp), off unless a bench turns it on ----
extern bool g_record_on;
void record(GLuint tex, const Vertex* v, size_t n);  // before the batch takes them

// ---- the world drawn straight into the window (gfx_replay.cpp) ----
// Each batch and clear of the world in a direct frame is kept; the application
// surface gets that picture (the batches drawn again into it) when something first
// reads it, or before anything a kept batch read from changes.
void replay_begin();  // a direct world starts: what was kept goes
void replay_drop();   // the application surface gets its picture another way
// Keeps the batch now in st().batch, before it is drawn; true when kept.
bool replay_keep_batch();
// With occlusion on: draws the kept direct world into the window (at the GUI's start).
void replay_window();
bool occlusion_defers();  // kept batches wait for replay_window
// The opaque interior of w x h pixels (rows top-down) into t (none under 48 a side).
void find_opaque_interior(int w, int h, const unsigned char* rgba, Texture& t);
void images_changed(GLuint tex);  // an image in texture tex was made or freed
void replay_keep_clear(int colour, double alpha);
// Gives the application surface its owed picture (at most once a frame); in the
// middle of a direct world, the rest of that world goes to the surface.
void app_surface_settle();
// Called before a texture's pixels change (a surface drawn or copied into).
void texture_will_change(GLuint id);
// A shared page's place freed, and a rectangle of a page about to be written: the
// owed picture is drawn first when that rectangle meets a place freed since the
// kept world read the page (no kept batch reads a page's unused space).
void place_freed(GLuint page, int x, int y, int w, int h);
void place_will_change(GLuint page, int x, int y, int w, int h);
// Instead of deleting a texture that the owed picture reads: it goes once that
// picture is drawn or no longer owed. True when taken.
bool delete_later(GLuint id);
void replay_reset();
// The world's target again (gfx_core.cpp), when the world stage is on.
void rebase_world();
// The surface for a read of its pixels: the application surface settled first.
const Surface* surface_for_read(int surf);
// Whether drawing from the surface now would read the target being drawn into.
bool draws_into(int surf);

// Uniform values set through the API, per shader, so a kept batch draws again with
// the values it had (gfx_shaders.cpp).
struct UniformValue {
  GLint loc = -1;
  int n = 0;
  float v[4] = {0, 0, 0, 0};
};
const std::vector<UniformValue>& shader_uniform_values(int shd);
void shader_load_uniform_values(int shd, const std::vector<UniformValue>& values);

// ---- resources ----
Texture texture_create(int w, int h, const unsigned char* rgba);  // rows top-down; null: blank
// An image's texture: a place in a shared page when it fits one and is not to stand
// alone, else its own; with the image's opaque interior found.
Texture texture_for_image(int w, int h, const unsigned char* rgba, bool alone = false);
void texture_delete(Texture& t);  // frees a page place or deletes the texture

// ---- shared pages (gfx_pages.cpp) ----
bool page_place(int w, int h, const unsigned char* rgba, Texture& out);
void page_release(Texture& t);
// The image alone in a texture (copied out of its page once), for texture repetition.
GLuint own_texture(Texture& t);
// Texture coordinates that read white in every page and in the white texture.
void white_uv(float& u, float& v);
bool is_page(GLuint id);
int page_count();
long page_bytes();  // of every page's texture
void pages_shutdown();
const Texture* sprite_texture(int spr, int frame);  // null when none
const Surface* surface_find(int surf);
// (Re)makes a surface's texture and frame buffer at a size, cleared transparent.
bool surface_alloc(Surface& s, int w, int h);
void surface_release(Surface& s);

// ---- per-module set-up, run by gfx_init / gfx_shutdown ----
bool shaders_init();
void shaders_shutdown();
void sprites_shutdown();
void surfaces_shutdown();
void vertex_buffers_shutdown();
void install_sprite_hooks();

}  // namespace rt::gfx
