// obj_race_robber.h: a robber of the race: its states, how it stands on the ground
// and how it is drawn.
//
// A robber comes into play robbing a cash machine or climbing out of a manhole
// (state 0), runs ahead of the car (1), may throw the obstacle it was handed (4),
// ride a scooter (6) and, after 20 seconds ahead of the car, escape by helicopter
// (2) or down an escape hatch (3). Once the car has chosen it (catched) the
// handcuffs pull it into the car (5); at the station the car sends it flying out
// of the window (7). A full progress bar sends every robber running away (8).
// It stands still more than 512 pixels beyond the view's right edge, and more than
// 256 behind its left edge it asks the controller for a new robber and goes. A
// chosen robber leaves a star for the progress bar when it goes (never when the
// race is cleared). Its sounds are louder the nearer it is to the view's middle.
// It drives its props: the cash machine it robs, the helicopter it escapes in, the
// scooter it throws away and the handcuffs that hold it.
//
// A robber has no physics body. At the start of every step follow_ground (user
// event 1) finds the ground height under its two feet, `width` / 2 left and right
// of x (road pieces, over a gap a bridge's planks, or a platform's decks and
// ramps, and over its jump gap an arch), and keeps them in x1, y1, x2, y2;
// put_on_road then stands the robber on them (y 60 below their mean road line,
// turned from foot to foot). While it climbs out
// of a manhole, drops into one or climbs into a helicopter ("hatch_jump_1",
// "hatch_drop", "exit") the part of the figure inside a rectangle beside it is
// hidden through shd_mask_rectangle, so it seems to come out of the opening.
// The race controller counts robbers (at most four at a time) and clears them. An
// obstacle laid ahead of a robber may be handed to it (byaka) by scr_create_byaka.
// Units: room pixels (y down), degrees counter-clockwise with y down, frames.
// Depends on: obj_race_control.h (pause, cam_x, cam_w, spr_robber, robber_scale,
// preloaded sounds, request_robber), obj_race_ground.h, obj_race_car.h,
// obj_race_luke.h, obj_race_byaka.h, obj_race_progress.h, obj_race_star.h,
// obj_race_bridge.h, obj_race_platform.h, random_insp.h, platform/skeleton,
// platform/gfx (shaders), shell (sprites, sound).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_robber : public rt::Instance {
  RT_OBJECT(obj_race_robber, rt::Instance)

 public:
  enum Event { ev_decide_escape = 0, ev_follow_ground = 1 };

  // The robber's origin stands this far below the road line (pixels).
  static constexpr double road_drop = 60;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;

  // Finds the ground under both feet (nothing while the race is frozen). A foot
  // that meets no road piece keeps last frame's values; the robber is levelled at
  // its right foot's height when the feet differ by more than 100 or the direction
  // from foot to foot points backwards or steeper than 60 degrees. With neither
  // foot on the road, planks under the feet carry them 55 above the planks, each
  // foot halfway between that and the right foot's last height.
  void follow_ground();
  // follow_ground's closed tunnel lid: the nearest lid, closed and under the robber,
  // holds both feet at its y - 10.
  void follow_closed_lid();
  // While a platform piece exists: on a deck or ramp piece within 100 the feet stand
  // on it (on_platform 1, else 0); near the gap's trigger the robber is carried over
  // the gap in an arch, 7 a frame, its escape clock running on.
  void platform_ground();
  // y = mean of y1, y2 + road_drop; the angle from (x - 25, y1) to (x + 25, y2).
  void put_on_road();
  // The rectangle hidden while climbing or sinking (room pixels, axis-aligned);
  // false when the current animation is drawn plainly.
  bool mask_rect(double& left, double& top, double& right, double& bottom) const;

  // ---- states (obj_race_robber_states.cpp) ----
  enum State {
    st_start = 0, st_run = 1, st_copter = 2, st_to_luke = 3, st_throw = 4,
    st_pulled = 5, st_samokat = 6, st_to_house = 7, st_run_away = 8
  };
  // Culling margins behind the view's left edge and beyond its right edge (pixels).
  static constexpr double cull_behind = 256;
  static constexpr double idle_beyond = 512;

  void on_destroy() override;
  void on_animation_end() override;

  // Chooses how to escape: a helicopter or a manhole (user event 0). The choice is
  // made once; far from the nearest road piece's origin it waits two more counted
  // frames instead, which is no choice.
  void decide_escape();
  // What the car's catch looks at: not boarding a helicopter, not flown to the
  // station, not dropping into a hatch and not yet chosen.
  bool can_be_catched() const;
  // The car chose it (catched, perc 1); the handcuffs then pull it in (state 5).
  void set_catched() { catched = 1; perc = 1; }
  void start_pull() { state = st_pulled; }
  // Removed by the race's clear: no star, praise voice or new robber comes of it.
  void clear_quietly() { cleared = 1; }


  double width = 50;  // between the two foot points (pixels)
  // Foot points: x1, x2 are the offsets of the left and right foot from the origin
  // of the road piece under each; y1, y2 the road line's height there (room y).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int on_platform = 0;     // 1 while it runs on an elevated platform

  int robber_lvl = 1;        // 1..4: skin and speeds
  double normal_speed = 7;   // pixels per frame
  double mspeed = 7;         // its running speed, pixels per frame
  double samokat_speed = 12.6;
  double speed_fade = 0.005;  // fall of mspeed a frame while above normal_speed
  double prev_speed = 0;
  int police = -4;            // the car
  int state = st_start;
  int first_start = 0;        // 1 at a cash machine, 0 out of a manhole
  int bankomat = -4;          // its cash machine
  int tutor_wait = 0;
  int escape_timer = 0;       // 20 seconds in frames
  int escape_counter = 0;     // the escape clock (frames)
  int escape_ready = 0;       // 1: waits for an escape hatch
  int escape_decided = 0;     // 1 once decide_escape has chosen
  int to_luke = 0, to_copter = 0;
  int luke = -4;              // its manhole (obj_race_luke), -4 none
  int copter = -4;
  double perc = 0;
  int catched = 0;
  double house_x = 0, house_y = 0;
  int on_samokat = 0, samokat_timer = 0, samokat_counter = 0;
  int samokat = -4;           // the scooter it goes for
  int byaka = -4;             // the obstacle it was handed to throw, -4 none
  int throw_byaka = 0;        // frames until the thrown obstacle pops up
  int cleared = 0;            // 1: removed by the race's clear
  int snd_run = -4, snd_throw = -4, snd_bankomat = -4, snd_samokat_take = -4;
  int snd_samokat = -4, snd_samokat_throw = -4, snd_fly = -4, snd_catch = -4;

 private:
  // Level, speeds, clocks and skin (at creation).
  void init_states();
  // One frame of the current state; false when the robber was destroyed.
  bool step_state();
  bool step_start();
  void step_run();
  void step_copter();
  bool step_to_luke();
  void step_throw();
  bool step_pulled();
  void step_samokat();
  bool step_to_house();
  bool step_run_away();
  // Starts the obstacle throw (both from running and from riding).
  void start_throw(const char* anim);
  double start_x_ = 0, start_y_ = 0;  // where the flight to the station starts
  bool flight_started_ = false;
};

}  // namespace pc
