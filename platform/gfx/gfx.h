// gfx.h: drawing in room (or GUI) units on OpenGL ES 3.0.
//
// Sprites, primitives, vertex buffers, surfaces, shaders, the camera view and the
// GUI layer. Every resource is an integer handle (-4 none); a stale handle draws
// nothing. Colours are 0xBBGGRR (the runtime's manner), alpha 0..1; angles are
// degrees counter-clockwise with y down. Consecutive draws with the same texture,
// shader and blend are batched into one draw call.
// A frame: gfx_begin_frame (the world draws into the application surface, the
// size of the display, through the camera view), gfx_begin_gui (that picture goes
// into the screen port of the window; the GUI layer draws over it in GUI units),
// gfx_end_frame, then display_present. The desk app starts the frame after end
// step, so until then (and between frames) draws go to the window in GUI units and
// the application surface keeps the last frame. When the composite would copy the
// surface pixel for pixel, the world goes straight into the window instead and the
// surface is given the same picture when something reads it (gfx_set_direct_world).
// Sprite frames share texture pages: sprite_get_uvs gives a frame's rectangle in
// its page, and draw_texture_quad takes coordinates in the page. Vertex buffers take
// the image's own coordinates (0..1 across it) and repeat or clamp beyond them as
// if the image were alone.
// Implemented in gfx_core.cpp, gfx_sprites.cpp, gfx_draw_sprite.cpp,
// gfx_primitives.cpp, gfx_vertex.cpp, gfx_surfaces.cpp, gfx_shaders.cpp, gfx_replay.cpp.
// Depends on: display.h, core/view.h, core/handles.h, core/instance.h (draw_self).
#pragma once

#include <string>
#include <vector>

#include "platform/core/handles.h"

namespace rt {

constexpr int c_white = 0xFFFFFF;
constexpr int c_black = 0x000000;
int make_colour_rgb(int r, int g, int b);

// ---- set-up -------------------------------------------------------------------
// Compiles the built-in shaders, makes the application surface and fills in the
// core's sprite hooks (those still empty); once after display_open.
bool gfx_init();
void gfx_shutdown();
// Start of the world's drawing in a frame (clears the application surface to black
// and draws into it), then the GUI layer (the application surface is put into the
// port first), then the end of the frame's drawing.
void gfx_begin_frame();
void gfx_begin_gui();
void gfx_end_frame();

// ---- view, port, GUI layer ------------------------------------------------------
void view_set(double x, double y, double w, double h);  // room pixels
void port_set(int x, int y, int w, int h);              // window pixels
void gui_set_size(double w, double h);                   // GUI units across the port, no offset
void application_surface_resize(int w, int h);           // pixels

// ---- sprites ------------------------------------------------------------------
// A PNG at its pixel size; origin at (xorig, yorig) pixels. -4 when it cannot load
// (missing, damaged, not a PNG, larger than a texture can be).
int sprite_add(const std::string& path, double xorig, double yorig);
int sprite_add_centred(const std::string& path);
// A PNG kept at `scale` (0 < scale < 1) of its size, area-filtered with premultiplied
// alpha, for an image never drawn larger than that: the sprite has the full image's
// size, origin and mask and draws where and as large as the full image would.
int sprite_add_at_scale(const std::string& path, double scale, double xorig, double yorig);
// As sprite_add, with a texture of its own in place of a place in a shared page: for
// a large image drawn by itself, which would take much of a page and push the images
// drawn with it onto another.
int sprite_add_alone(const std::string& path, double xorig, double yorig);
// A sprite from RGBA pixels (rows top-down), e.g. a text rendered to a sprite.
int sprite_create_from_pixels(int w, int h, const unsigned char* rgba, double xorig, double yorig);
// A built-in sprite by name (buttons, dialog backgrounds, spinner, clouds, particle
// shapes...); -4 when there is none of that name. Read on first use from the data
// folder: builtin/<name>.png, else the frames builtin/<name>_0.png, _1.png, ...;
// origin at the centre. The same handle comes back until it is deleted.
int sprite_builtin(const std::string& name);
void sprite_delete(int spr);
bool sprite_exists(int spr);
int sprite_get_width(int spr);
int sprite_get_height(int spr);
double sprite_get_xoffset(int spr);
double sprite_get_yoffset(int spr);
int sprite_get_number(int spr);  // frames
void sprite_set_offset(int spr, double xorig, double yorig);  // pixels
// Sets the sprite's collision rectangle by hand, in image pixels from its top-left
// corner (it may reach beyond the image); instances using the sprite as their mask
// are hit within it. Without a call the rectangle is the whole image.
void sprite_collision_mask(int spr, double left, double top, double right, double bottom);
// Texture UV rectangle of a frame in its texture page: u0, v0, u1, v1.
void sprite_get_uvs(int spr, int frame, float uv[4]);

// Frames wrap (frame mod count). Forms without a colour draw untinted at the
// current draw alpha. Stretched and part forms ignore the origin: (x, y) is the
// drawn top-left corner.
void draw_sprite(int spr, int frame, double x, double y);
void draw_sprite_ext(int spr, int frame, double x, double y, double xscale, double yscale,
                     double angle, int colour, double alpha);
void draw_sprite_stretched(int spr, int frame, double x, double y, double w, double h);
void draw_sprite_stretched_ext(int spr, int frame, double x, double y, double w, double h,
                               int colour, double alpha);
void draw_sprite_part(int spr, int frame, double left, double top, double w, double h, double x,
                      double y);
void draw_sprite_part_ext(int spr, int frame, double left, double top, double w, double h,
                          double x, double y, double xscale, double yscale, int colour, double alpha);
// Four corners (top-left, top-right, bottom-right, bottom-left) of a textured quad,
// e.g. one attachment of a skeleton.
void draw_sprite_pos(int spr, int frame, const double xy[8], double alpha);
// A textured quad with explicit UVs (same corner order) and a colour per draw; frame 0.
void draw_texture_quad(int spr, const float uv[8], const double xy[8], int colour, double alpha);

// ---- primitives -----------------------------------------------------------------
// In the draw colour and alpha; outlines are one unit wide inside the edge.
// draw_rectangle_colour's corners: top-left, top-right, bottom-right, bottom-left.
void draw_set_colour(int colour);
int draw_get_colour();
void draw_set_alpha(double alpha);
double draw_get_alpha();
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_rectangle_colour(double x1, double y1, double x2, double y2, int c1, int c2, int c3,
                           int c4, bool outline);
void draw_roundrect_ext(double x1, double y1, double x2, double y2, double rx, double ry, bool outline);
void draw_circle(double x, double y, double r, bool outline);
void draw_line_width(double x1, double y1, double x2, double y2, double w);
void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3,
                          int c1, int c2, int c3, double a1, double a2, double a3);
// Fills the whole current target (every channel, whatever colour writes are set).
void draw_clear(int colour);
void draw_clear_alpha(int colour, double alpha);

// ---- blending -----------------------------------------------------------------
// Colour: normal (src alpha, 1 - src alpha), add (src alpha, 1), subtract (0,
// 1 - src colour), max (src alpha, 1 - src colour); alpha always adds as coverage.
enum class Blend { normal, add, subtract, max };
void gpu_set_blendmode(Blend b);
void gpu_set_blendenable(bool on);
void gpu_set_colorwriteenable(bool r, bool g, bool b, bool a);
void gpu_set_texrepeat(bool on);  // texture coordinates outside 0..1 wrap

// ---- vertex buffers (2D position, colour, texture coordinate) ------------------
int vertex_create_buffer();
void vertex_begin(int buf);
void vertex_add(int buf, double x, double y, int colour, double alpha, double u, double v);
void vertex_end(int buf);  // frozen from here on
void vertex_delete_buffer(int buf);
enum class Prim { triangle_strip, triangle_list, triangle_fan };
// Draws with a sprite's image (frame 0; coordinates 0..1 across the image, beyond
// them repeated or clamped by gpu_set_texrepeat), untextured (white) when spr is
// negative; a stale sprite draws nothing. Colours come from the vertices alone.
// Batched with the draws around it (a buffer whose coordinates stay within the
// image batches with the image's page); nothing before vertex_end.
void vertex_submit(int buf, Prim prim, int spr);

// ---- surfaces ---------------------------------------------------------------
// Pixels; made cleared to transparent black. -4 when it cannot be made.
int surface_create(int w, int h);
void surface_free(int surf);
bool surface_exists(int surf);
int surface_get_width(int surf);
int surface_get_height(int surf);
// A new size, cleared (the old pixels are gone); false while it is a target.
bool surface_resize(int surf, int w, int h);
// Draws go into the surface (its own pixel space) until reset; targets stack.
bool surface_set_target(int surf);
void surface_reset_target();
// Draws at the top-left corner (x, y); a surface is never drawn into itself.
void draw_surface(int surf, double x, double y);
void draw_surface_ext(int surf, double x, double y, double xs, double ys, double angle, int colour,
                      double alpha);
void draw_surface_stretched(int surf, double x, double y, double w, double h);
void surface_copy(int dest, double x, double y, int src);  // pixels, no blending
// Its RGBA pixels, top row first (tests, screenshots of a surface).
bool surface_get_pixels(int surf, std::vector<unsigned char>& rgba);
// A new sprite holding a copy of part of a surface.
int sprite_create_from_surface(int surf, int x, int y, int w, int h, double xorig, double yorig);
// The last drawn frame, as a surface handle that the caller may draw from (-4
// before gfx_init). It has the size of application_surface_resize.
int application_surface();

// ---- shaders ----------------------------------------------------------------
// Built-in shaders by the names the game uses (-4 for another name). Positions in
// uniforms are in drawing units: room units in the world, GUI units in the GUI layer,
// pixels in a surface.
//   shd_blur_5               5-tap blur along "v_ps" (vec2: the step between taps
//                            in texture units; (1/w, 0) is one pixel across a
//                            surface: images in shared pages have neighbours).
//   shd_colf                 every visible pixel in the draw colour, alpha kept.
//   shd_desaturateL          grey by luminance.
//   shd_emphasizing_circle   the drawn area black at "alpha_draw" (float) outside a
//                            soft circle; "sprite_uvs" (vec4: the image's texture
//                            left, top, width, height), "iResolution" (vec2: the
//                            area's size in units), "shift_uv" (vec2: the centre as a
//                            fraction 0..1 of the area), "radius" (float: a fraction of
//                            the area's height). The image's own picture is unused.
//   shd_mask_rectangle       hides what falls inside "v_rect" (vec4: left, top,
//                            right, bottom, each in thousandths of units).
//   shd_rectCutOutSmooth     shows only what falls inside "v_rect" (vec4: left, top,
//                            right, bottom, units), fading out over "v_border"
//                            (float, units) inside its edges.
//   shd_spromo               rounded clipping: "box" (vec4 x, y, w, h: nothing shows
//                            outside it), "rect" (vec4 x, y, w, h: the icon),
//                            "radius" (vec2: corner radius of rect, of box),
//                            "softness" (float: width of the smoothed rim, units),
//                            "bol" (float: 1 clips to rect and box, 0 to box only).
int shader_get(const std::string& name);
void shader_set(int shd);  // a stale handle resets to the default
void shader_reset();
int shader_current();      // -4 for the default
// -4 when the shader has no such uniform; setting -4 does nothing.
int shader_get_uniform(int shd, const std::string& name);
void shader_set_uniform_f(int uniform, float a);
void shader_set_uniform_f2(int uniform, float a, float b);
void shader_set_uniform_f3(int uniform, float a, float b, float c);
void shader_set_uniform_f4(int uniform, float a, float b, float c, float d);

// ---- submission ---------------------------------------------------------------
// Off: every draw call of the game still runs through the same state (targets and
// their stack, view, port, blend, colour writes, shader, uniforms, batching and the
// draw-call count) and every resource (sprite, surface, shader, vertex buffer) is
// made and freed in GL as before, but no frame work reaches GL: no draws, clears,
// blits or batch uploads (and the app neither clears nor presents the window). For
// long runs that need no pixels (soaks, logic benchmarks); pixels read back then
// hold only what a surface was made with. On by default; switchable at any time.
void gfx_set_submit(bool on);
bool gfx_submits();
// On by default: when the application surface has the window's size and the port
// covers the window from its corner, the world is drawn straight into the window
// and not composited; the application surface still reads as the last world (its
// picture is drawn when first read). Off: the world always goes through the surface.
void gfx_set_direct_world(bool on);
bool gfx_world_direct();  // whether the current (or last) frame's world went to the window
// On by default: a direct world is drawn into the window at the GUI's start, after
// a depth pre-pass of the opaque interiors of its large images, so pixels hidden
// behind them are not shaded. Off: each batch is drawn as it comes.
void gfx_set_occlusion(bool on);
bool gfx_occlusion();
// Whether the last direct world into the window had its depth pre-pass.
bool gfx_occlusion_ran();
// Times the application surface was given a direct world's picture since start.
int gfx_app_surface_replays();

// ---- counters, for tests and benchmarks ----------------------------------------
// GL draw calls of the last frame's world and GUI drawing (the application
// surface's own composite not counted); without submission, those it would make.
int gfx_draw_calls_last_frame();
// Triangles those draw calls held (or would hold).
long gfx_triangles_last_frame();
// Off by default (it costs a little per triangle): with it on, the pixels of their
// targets that the last frame's triangles covered, clipped to the targets, counted
// once per triangle (overdraw adds up); all of them or those drawn with blending.
void gfx_count_fill(bool on);
double gfx_fill_last_frame(bool blended_only);
// Sprites, surfaces (the application surface counted) and vertex buffers that exist now.
int gfx_sprite_count();
int gfx_surface_count();
int gfx_vertex_buffer_count();
// Shared texture pages that exist now, and the bytes of every texture (pages, images
// of their own, surfaces) at four bytes a pixel.
int gfx_texture_page_count();
long gfx_texture_bytes();

}  // namespace rt
