// obj_help.h: the hand hint. A hand that shows the child what to tap or drag, made
// by help_set (help.h) from a HintRequest, in one of three modes:
// - click: the hand fades in at the target, taps it by a script of frames (four
//   quick taps in the tutorial, two slower ones otherwise) and fades out;
// - on-target drag: it fades in at the target, presses and drags to the end point,
//   carrying the target's image, lifts and fades out;
// - fly-in: it fades in below the screen, flies to the target, then drags as above.
// After the fade-out it is gone (destroy 1) or begins again 5 s later. It draws the
// built-in two-frame hand image (frame 0 raised, 1 pressing) and is no touch
// receiver: a tap on it reaches the receiver beneath.
//
// Units: room pixels, frames. Paths: two points, speed factors in percent of a base
// speed of twice the path's length per frame (path.h), so a fly-in (factors 1, 3)
// takes 25 ln 3 = 27 frames and a drag (1, 2) 50 ln 2 = 35 frames at any distance.
// Depends on: help.h, platform (core, fx paths, gfx, values), shell (globals, obj_block).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_help : public rt::Instance {
  RT_OBJECT(obj_help, rt::Instance)

 public:
  enum Event { ev_start_hint = 0, ev_run_hint_action = 1, ev_finish_hint_cycle = 2 };

  ~obj_help() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_path_end() override;
  void on_draw() override;
  void on_user(int n) override;

  // To the start point, visible, frame 0, waiting for the fade-in.
  void start_hint();
  // After each fade-in: the tap script, the drag's timer or the fly-in.
  void run_hint_action();
  // After each fade-out: gone, or the cycle again 5 s later.
  void finish_hint_cycle();

  // Where the cycle starts (room pixels): the target, or below the visible area.
  double start_x() const;
  double start_y() const;

  // ---- the request ----
  double target_x = 0, target_y = 0, end_x = 0, end_y = 0;
  int target_obj = -4;
  int click = 0, on_target = 0, destroy = 0;
  double hold = 0;  // frames left before the fade-in

  // ---- the cycle ----
  int show = 0;         // waiting or fading in
  int hide = 0;         // fading out
  int move_target = 0;  // a drag is under way: the target hidden, drawn at the hand
  int pth = -4;         // the two-point path of the fly-in and the drag
  int act_list = -4;    // the tap script: a list of steps, each a list (frame, n)
  int act_idx = 0, act_cnt = 0, act_counter = 0;

 private:
  bool click_mode() const { return click == 1; }
  // Along pth from one pixel above the hand to (x2, y2), factors f1 and f2.
  void move_along(double x2, double y2, double f1, double f2);
  void set_target_visible(bool on);
  void free_act_list();
};

}  // namespace pc
