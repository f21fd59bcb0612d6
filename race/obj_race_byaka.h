// obj_race_byaka.h: an obstacle on the road (a cone, box, rock, bin, bottle, lighter,
// tyre stack, post box, or a fence), laid by scr_create_byaka on a new road piece.
//
// It lies below the road without a body until it pops up: at once for a fence and
// in the tutorial, otherwise when the robber it was handed throws it (pop_up). At
// the end of the pop-up it gets its body, falls onto the road and glows; a tap on it
// or the car's chassis running into it bursts it into dust and debris pieces
// (obj_race_byaka_part). A hit damages and slows the car, or ends its boost.
// Destroyed 512 pixels behind the view's left edge and by clear_race.
// Its hint (help.h): when the car comes near a live obstacle, timer 0 shows the hand
// with its voice while the kind is new; the tutorial's first obstacle freezes the
// race until it is tapped.
//
// Units: room pixels, frames, degrees counter-clockwise (y down).
// Depends on: obj_race_control.h, obj_race_byaka_part.h, obj_race_car.h,
// obj_race_btn_repair.h, obj_race_ground.h, help.h, obj_help.h, obj_race_robber.h, shell (mtObj, sound,
// sprites, globals), platform (physics, fx, gfx, skeleton, view, random).
#pragma once

#include <string>
#include <vector>

#include "shell/mtObj.h"

namespace pc {

// One debris piece of a kind: its image name, its offset from the obstacle's centre
// before scaling, and its collision box (0 in either: the image's size less 4).
struct ByakaPiece {
  const char* name;
  double dx, dy, w, h;
};

class obj_race_byaka : public mtObj {
  RT_OBJECT(obj_race_byaka, mtObj)

 public:
  // User events.
  enum Event { ev_set_obstacle_kind = 0, ev_build_body = 1 };

  // The eight kinds drawn at random, in order; "fence" is laid only on request.
  static const std::vector<std::string>& random_kinds();
  // The debris list of a kind (empty for an unknown one).
  static const std::vector<ByakaPiece>& pieces_of(const std::string& kind);

  static constexpr double scale = 1.2;
  // How far behind the view's left edge it may fall before it goes (pixels).
  static constexpr double behind = 512;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_room_start() override;
  void on_user(int n) override;
  void on_alarm(int n) override;
  void on_collision(rt::Instance& other) override;
  void on_mt_press() override;
  bool point_in_mask(double px, double py) const override;
  bool bbox(Box& out) const override;

  // Loads the image of `type` and takes its debris list.
  void set_obstacle_kind();
  // The physics body at the end of the pop-up.
  void build_body();
  // Places it on the road piece nearest to it (foot points, height, angle).
  void place_on_road();
  // What a throwing robber does: the pop-up starts, ending 60 pixels higher.
  void pop_up();
  // Lying and never popped: the only state in which a robber may be handed it.
  bool can_be_thrown() const { return move == 0 && perc == -1; }
  // Popped up and with its body: glows, takes taps, breaks on the car.
  bool live() const { return move == 0 && perc == 0; }

  std::string type;              // the kind
  std::vector<ByakaPiece> arr;   // its debris list
  int move = 0;                  // 1 while a pop-up is due or running
  double perc = -1;              // -1 never popped; 0..1 popping; 0 with move 0: live
  double need_x = 0, need_y = 0; // the pop-up's end point
  double alph = 1, alph_step = -0.1;  // the glow pulse
  int car = -4;                  // the first obj_race_car
  int helped = 0;                // its hint has been triggered
  int help = -4;                 // its hint (obj_help), -4 none
  int help_voice = -4;           // its hint voice, -4 none
  int fix_grnd_id = -1;          // its bound fixture, -1 none
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // foot points
  int part_type = -4, emitter = -4;       // dust, in the controller's race_byaka_ps

 private:
  // The body's box fixture (build_body step 1); returns its handle.
  int bind_box();
  // Dust and debris; `tap`: pushed down, short-lived, else pushed forward.
  void burst(bool tap);
  void play_break_sound();
  // The car's chassis ran into it.
  void hit_car();

  bool broken_ = false;  // burst already: later contacts and taps do nothing
};

}  // namespace pc
