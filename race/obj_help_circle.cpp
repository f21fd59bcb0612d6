// obj_help_circle.cpp: the spotlight's states and its drawing.
// Depends on: obj_help_circle.h and the headers it lists.
#include "race/obj_help_circle.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/fx/animcurve.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "shell/globals.h"

namespace pc {

namespace {

constexpr double narrow_step = 0.03;  // curv_pos_start a frame: about 34 frames in
constexpr double pulse_step = 0.02;   // curv_pos a frame: a 50-frame pulse
constexpr double fade_step = 0.05;    // alpha a frame when going
constexpr double overlay_scale = 1.01;  // a hair over the visible area: no bright rim
const char* const pulse_path = "curves/anc_help_pulse.json";

}  // namespace

int obj_help_circle::pulse_curve() {
  // Kept for the run; an app restart frees every curve, and it is read again.
  static int curve = rt::noone;
  if (!rt::animcurve_exists(curve)) curve = rt::animcurve_load(rt::data_path(pulse_path));
  return curve;
}

void obj_help_circle::on_create() {
  if (rt::world().count<obj_help_circle>() > 1) {
    rt::world().destroy(this);
    return;
  }
  sprite = surface_sprite_draw;
  state = State::nothing;
  circle_radius = 0;
  alpha = 0;
  alpha_draw_c = 0.5;
  curv = pulse_curve();
  curv_idle_channel = rt::animcurve_channel_index(curv, "idle");
  shader = rt::shader_get("shd_emphasizing_circle");
  u_resolution = rt::shader_get_uniform(shader, "iResolution");
  u_sprite_uvs = rt::shader_get_uniform(shader, "sprite_uvs");
  u_shift_uv = rt::shader_get_uniform(shader, "shift_uv");
  u_radius = rt::shader_get_uniform(shader, "radius");
  u_alpha_draw = rt::shader_get_uniform(shader, "alpha_draw");
}

void obj_help_circle::set_start_parameters(double px, double py, double a, double min_r) {
  state = State::circle_narrow_down;
  circle_position_x = px;
  circle_position_y = py;
  min_radius = min_r;
  alpha_draw_c = a;
  circle_radius = circle_radius_start = min_r;
}

void obj_help_circle::run_pulse() {
  circle_radius = circle_radius_start + rt::animcurve_channel_evaluate(curv, curv_idle_channel, curv_pos) / 5;
  curv_pos += pulse_step;
  if (curv_pos > 1) curv_pos -= 1;
}

void obj_help_circle::on_step() {
  switch (state) {
    case State::nothing: break;
    case State::circle_narrow_down:
      run_pulse();
      curv_pos_start = std::min(1.0, curv_pos_start + narrow_step);
      alpha = alpha_draw_c * curv_pos_start;
      if (curv_pos_start >= 1) state = State::idle_circle;
      break;
    case State::idle_circle: run_pulse(); break;
    case State::destroying:
      alpha -= fade_step;
      if (alpha <= 1e-9) rt::world().destroy(this);
      break;
  }
}

void obj_help_circle::on_draw_gui_end() {
  if (state == State::nothing || !rt::sprite_exists(sprite)) return;
  const double sw = rt::sprite_get_width(sprite), sh = rt::sprite_get_height(sprite);
  if (sw <= 0 || sh <= 0) return;
  // The overlay, whatever its own size, stretched to the visible area as it is now:
  // the whole screen darkens on any display.
  const double xs = overlay_scale * game_w / sw, ys = overlay_scale * game_h / sh;
  float uv[4];
  rt::sprite_get_uvs(sprite, 0, uv);
  rt::shader_set(shader);
  rt::shader_set_uniform_f2(u_resolution, static_cast<float>(game_w), static_cast<float>(game_h));
  rt::shader_set_uniform_f4(u_sprite_uvs, uv[0], uv[1], uv[2] - uv[0], uv[3] - uv[1]);
  // As fractions of the drawn overlay, so the circle sits on the point itself.
  rt::shader_set_uniform_f2(u_shift_uv, static_cast<float>(circle_position_x / (sw * xs)),
                            static_cast<float>(circle_position_y / (sh * ys)));
  rt::shader_set_uniform_f(u_radius, static_cast<float>(circle_radius));
  rt::shader_set_uniform_f(u_alpha_draw, static_cast<float>(alpha));
  rt::draw_sprite_ext(sprite, 0, 0, 0, xs, ys, 0, rt::c_white, 1);
  rt::shader_reset();
}

}  // namespace pc
