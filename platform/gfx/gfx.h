// gfx.h: drawing in room (or GUI) units on OpenGL ES 3.0.
//
// Sprites, primitives, vertex buffers, surfaces, shaders, the camera view and the
// GUI layer. Every resource is an integer handle (-4 none); a stale handle draws
// nothing. Colours are 0xBBGGRR (the runtime's manner), alpha 0..1; angles are
// degrees counter-clockwise with y down. Consecutive draws with the same texture,
// shader and blend are batched into one draw call.
// Depends on: display.h, core/view.h, core/instance.h (draw_self).
#pragma once

#include <string>
#include <vector>

namespace rt {

constexpr int c_white = 0xFFFFFF;
constexpr int c_black = 0x000000;
int make_colour_rgb(int r, int g, int b);

// ---- set-up -------------------------------------------------------------------
// Compiles the built-in shaders and makes the built-in sprites; once after display_open.
bool gfx_init();
void gfx_shutdown();
// Start and end of the world's drawing in a frame (draws into the application surface),
// then the GUI layer, then the application surface is shown on the window.
void gfx_begin_frame();
void gfx_begin_gui();
void gfx_end_frame();

// ---- view, port, GUI layer ------------------------------------------------------
void view_set(double x, double y, double w, double h);  // room pixels
void port_set(int x, int y, int w, int h);              // window pixels
void gui_set_size(double w, double h);                   // GUI units across the port, no offset
void application_surface_resize(int w, int h);

// ---- sprites ------------------------------------------------------------------
// A PNG at its pixel size; origin at (xorig, yorig) pixels. -4 when it cannot load.
int sprite_add(const std::string& path, double xorig, double yorig);
int sprite_add_centred(const std::string& path);
// A sprite from RGBA pixels (rows top-down), e.g. a text rendered to a sprite.
int sprite_create_from_pixels(int w, int h, const unsigned char* rgba, double xorig, double yorig);
// A built-in sprite by name (buttons, dialog backgrounds, spinner, clouds, particle
// shapes...); -4 when there is none of that name.
int sprite_builtin(const std::string& name);
void sprite_delete(int spr);
bool sprite_exists(int spr);
int sprite_get_width(int spr);
int sprite_get_height(int spr);
double sprite_get_xoffset(int spr);
double sprite_get_yoffset(int spr);
int sprite_get_number(int spr);  // frames
// Texture UV rectangle of a frame in its texture page: u0, v0, u1, v1.
void sprite_get_uvs(int spr, int frame, float uv[4]);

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
// A textured quad with explicit UVs and a colour per draw.
void draw_texture_quad(int spr, const float uv[8], const double xy[8], int colour, double alpha);

// ---- primitives -----------------------------------------------------------------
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
void draw_clear(int colour);
void draw_clear_alpha(int colour, double alpha);

// ---- blending -----------------------------------------------------------------
enum class Blend { normal, add, subtract, max };
void gpu_set_blendmode(Blend b);
void gpu_set_blendenable(bool on);
void gpu_set_colorwriteenable(bool r, bool g, bool b, bool a);
void gpu_set_texrepeat(bool on);

// ---- vertex buffers (2D position, colour, texture coordinate) ------------------
int vertex_create_buffer();
void vertex_begin(int buf);
void vertex_add(int buf, double x, double y, int colour, double alpha, double u, double v);
void vertex_end(int buf);  // frozen from here on
void vertex_delete_buffer(int buf);
enum class Prim { triangle_strip, triangle_list, triangle_fan };
// Draws with a sprite's texture (frame 0; its UV rectangle is the caller's to use).
void vertex_submit(int buf, Prim prim, int spr);

// ---- surfaces ---------------------------------------------------------------
int surface_create(int w, int h);
void surface_free(int surf);
bool surface_exists(int surf);
int surface_get_width(int surf);
int surface_get_height(int surf);
bool surface_set_target(int surf);  // draws go into the surface (its own pixel space)
void surface_reset_target();
void draw_surface(int surf, double x, double y);
void draw_surface_ext(int surf, double x, double y, double xs, double ys, double angle, int colour,
                      double alpha);
void draw_surface_stretched(int surf, double x, double y, double w, double h);
void surface_copy(int dest, double x, double y, int src);
// A new sprite holding a copy of part of a surface.
int sprite_create_from_surface(int surf, int x, int y, int w, int h, double xorig, double yorig);
// The last drawn frame, as a surface handle that the caller may draw from.
int application_surface();

// ---- shaders ----------------------------------------------------------------
// Built-in shaders by the names the game uses: shd_blur_5, shd_colf, shd_desaturateL,
// shd_emphasizing_circle, shd_mask_rectangle, shd_rectCutOutSmooth, shd_spromo.
int shader_get(const std::string& name);
void shader_set(int shd);
void shader_reset();
int shader_get_uniform(int shd, const std::string& name);
void shader_set_uniform_f(int uniform, float a);
void shader_set_uniform_f2(int uniform, float a, float b);
void shader_set_uniform_f3(int uniform, float a, float b, float c);
void shader_set_uniform_f4(int uniform, float a, float b, float c, float d);

// ---- counters, for tests and benchmarks ----------------------------------------
int gfx_draw_calls_last_frame();

}  // namespace rt
