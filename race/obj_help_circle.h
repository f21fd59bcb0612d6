// obj_help_circle.h: the spotlight of a frozen tutorial race: the whole visible area
// darkened except a circle round the hinted point. At most one exists. It narrows
// in while its darkness rises (about 34 frames), then pulses by the curve
// "curves/anc_help_pulse.json" (a 50-frame loop), and fades out when the freeze ends
// (10 frames). Drawn over everything at the end of the GUI drawing, through
// shd_emphasizing_circle over the blank sprite surface_sprite_draw, stretched over the area.
// Made only through set_help_circle (help.h).
//
// Units: circle_position in view (GUI) units; radii as fractions of the visible
// area's height; alpha 0..1; frames.
// Depends on: platform (core, fx curves, gfx shaders), shell (globals).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_help_circle : public rt::Instance {
  RT_OBJECT(obj_help_circle, rt::Instance)

 public:
  enum class State { nothing, circle_narrow_down, idle_circle, destroying };

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui_end() override;

  void set_start_parameters(double px, double py, double alpha, double min_r);

  // The spotlight's pulse curve, loaded on first use (-4 when it cannot be read).
  static int pulse_curve();

  int sprite = -4;  // the overlay: surface_sprite_draw
  double circle_position_x = 0, circle_position_y = 0;
  double circle_radius = 0, circle_radius_start = 0, min_radius = 0;
  double alpha = 0;         // darkness now
  double alpha_draw_c = 0;  // darkness aimed at
  int curv = -4;            // the pulse curve
  int curv_idle_channel = -1;
  double curv_pos = 0, curv_pos_start = 0;
  State state = State::nothing;
  int shader = -4;
  int u_resolution = -4, u_sprite_uvs = -4, u_shift_uv = -4, u_radius = -4, u_alpha_draw = -4;

 private:
  void run_pulse();
};

}  // namespace pc
